/*
 * Holds the global screen object's pointer and takes its resolution from the backend.
 */
#include "platform/screen.h"

#include "platform/native.h"

TScreen* Screen = nullptr;

int TScreen::PixelsPerInch() const
{
    return m_backend.ScreenPixelsPerInch();
}
