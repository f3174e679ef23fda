// Whether the buttons' captions are readable and whole, read from the screen: each caption's ink
// lies inside its button, clear of the 3-D edge, and is as wide (within a few pixels) as the
// same text drawn in the font the window gives it. That font is the window's own where its
// face has the caption's letters; otherwise the window's font asked for in the caption's
// character set (RUSSIAN_CHARSET), one pixel smaller at a time while the caption is wider than
// its button's room. A caption in a font without its letters is drawn as bars, a third of the
// width; a clipped one is narrower or touches the edge.
#pragma once

#include <string>
#include <string_view>
#include <windows.h>

struct Context;
struct Run;

void CheckCaptionsReadable(Context& context, const Run& run);
