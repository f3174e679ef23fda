// The program's windows as a screen reader reads them through MSAA: AccessibleObjectFromWindow
// on each control, then its name and role, as Narrator or NVDA would announce them.
#pragma once

struct Context;
struct Run;

void CheckAccessibleNames(Context& context, const Run& run);
