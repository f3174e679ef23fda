// What screen readers are told of the program's windows on Qt (over AT-SPI on Linux), where
// Qt's defaults would say less or say it wrong:
//   - a form is a frame (Qt makes a plain top-level widget a "filler"), resizable only when
//     its border style lets the user resize it;
//   - the error box is an alert, whose text is its message, as the toolkit's own message
//     boxes are; the message in it is a static text that can be read and selected whole.
// The controls' accessible names come from the portable layer (NativeControl::
// SetAccessibleName); Qt's line edits and buttons report them as they are.
#pragma once

namespace radix_qt {

// Makes Qt ask these rules first for every accessible object it creates; once per process.
void InstallAccessibility();

} // namespace radix_qt
