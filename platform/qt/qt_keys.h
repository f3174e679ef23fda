// The one translation of Qt's keys into the portable ones.
#pragma once

#include "platform/types.h"

class QKeyEvent;

namespace radix_qt {

TKeyPress TranslateKey(const QKeyEvent& event);

} // namespace radix_qt
