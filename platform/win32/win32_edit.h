// An edit box: a TEdit window over the system's EDIT control, one line, no length limit of its
// own.
//
// Its name for screen readers is a label: a STATIC window that is never shown, with the name as
// its text, just before the box in the z-order, where the system's accessibility proxies (MSAA's
// edit proxy, and UI Automation through it) look for the label of an edit box. The label takes no
// focus and no key, so the tab order and every key stay the portable layer's. It is made when an
// accessibility client first asks the box for its object (WM_GETOBJECT, which every proxy sends
// before it reads the box), not while the program starts. Since the box's
// class is not the system's, it tells the proxies what it is, as the system's edit procedure does
// (WM_GETOBJECT with OBJID_QUERYCLASSNAMEIDX).
//
// A right press gives the box the focus before the system builds its context menu, so that the
// whole text that auto-select then selects is what the menu's Cut, Copy and Delete act on.
#pragma once

#include "platform/win32/win32_control.h"

namespace radix_win32 {

class Win32Edit final : public Win32Control<NativeEdit>
{
public:
    Win32Edit(const TNativeControlDescription& description, NativeControlEvents& events,
              FontCache& fonts, HWND parent);
    ~Win32Edit() override;

    void SetFont(const TFont& font) override;
    void SelectAll() override;
    void SetAccessibleName(const std::string& name) override;

private:
    void KeepNoMargins() noexcept;
    bool OwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) noexcept override;
    void MakeLabel() noexcept;

    std::string m_accessibleName;
    HWND m_label = nullptr;
};

} // namespace radix_win32
