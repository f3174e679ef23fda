// The screen as the program sees it.
#pragma once

class NativeBackend;

class TScreen
{
public:
    explicit TScreen(NativeBackend& backend) : m_backend(backend) {}
    int PixelsPerInch() const;

private:
    NativeBackend& m_backend;
};

extern TScreen* Screen;
