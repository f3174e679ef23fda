// An edit box: the system's EDIT control, one line, no length limit of its own.
#pragma once

#include "platform/win32/win32_control.h"

class TEdit;

class Win32Edit final : public Win32Control<NativeEdit>
{
public:
    Win32Edit(TEdit& edit, FontCache& fonts, HWND parent);

    void SetFont(const TFont& font) override;
    void SelectAll() override;
};
