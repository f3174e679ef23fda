// The window's font on Qt.
#pragma once

#include "platform/types.h"

#include <QFont>

QFont ToQFont(const TFont& font);

// Makes the window's font known to Qt when the system's fonts lack it but the packaged copy is
// installed; without either, Qt's substitute stands in and the layout scales to it.
void LoadWindowFont();
