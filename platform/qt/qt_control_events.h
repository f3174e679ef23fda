// What every Qt control widget reports to its portable control.
#pragma once

class QEvent;
class QFocusEvent;
class TControl;

// Hands a key press to the portable layer before Qt's own handling (its focus chain among
// it) can see it; true when the portable layer took the key and Qt must not act on it.
bool OfferKeyPress(TControl& control, QEvent& event);

// Reports a focus change; a focus that came with the left mouse button held places the caret
// rather than selecting.
void ReportFocusIn(TControl& control, const QFocusEvent& event);
