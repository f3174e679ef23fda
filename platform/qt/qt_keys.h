// The one translation of Qt's keys into the portable ones.
#pragma once

#include "platform/types.h"

class QKeyEvent;

TKeyPress TranslateKey(const QKeyEvent& event);
