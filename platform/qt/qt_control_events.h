// What every Qt control widget reports to its portable control.
#pragma once

#include "platform/native.h"

class QEvent;
class QFocusEvent;

namespace radix_qt {

// Hands a key press to the portable layer before Qt's own handling (its focus chain among
// it) can see it; true when the portable layer took the key and Qt must not act on it.
bool OfferKeyPress(NativeControlEvents& control, QEvent& event);

// Reports a focus change; a focus that came with the left mouse button held places the caret
// rather than selecting.
void ReportFocusIn(NativeControlEvents& control, const QFocusEvent& event);

} // namespace radix_qt
