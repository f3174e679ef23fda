/*
 * Keeps a top-level window's state in ordinary fields and passes it on to a native window once
 * there is one, so a form can be filled in, reordered and scaled before anything native exists.
 * Reading a description sets the fields through ReadProperty; Loaded then settles the tab order,
 * scales the layout and makes the window. Controls stand in two lists, one in placement order and
 * one in tab order, and the tab order drives key navigation, focus notices and scaling. Focus
 * changes from code, keys and the native side meet in FocusMoved, which keeps m_activeControl
 * current. Closing and minimizing depend on whether the host calls this form the main one.
 */
#include "platform/form.h"

#include "platform/control.h"
#include "platform/property_reader.h"
#include "rtl/exceptions.h"
#include "rtl/read_error_texts.h"
#include "rtl/resource_strings.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

// a * b / c, rounded to the nearest integer, halves away from zero; in 64 bits, where the
// product of two ints always fits, so that the caller can see whether the result fits an int.
long long MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    // c must be positive, since half is pushed away from zero by the sign of the product alone.
    // For -11 * 120 / 96 the product is -1320, less 48 is -1368, and the truncating division gives
    // -14 for the exact -13.75.
    const long long half = c / 2;
    return product >= 0 ? (product + half) / c : (product - half) / c;
}

bool FitsInt(long long value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

TFormBorderStyle BorderStyleNamed(const TPropertyValue& value)
{
    const std::string& name = value.AsIdentifier();
    static const std::pair<const char*, TFormBorderStyle> kStyles[] = {
        {"bsNone", TFormBorderStyle::bsNone},
        {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable},
        {"bsDialog", TFormBorderStyle::bsDialog},
        {"bsToolWindow", TFormBorderStyle::bsToolWindow},
        {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin},
    };
    for (const auto& [styleName, style] : kStyles) {
        if (name == styleName) {
            return style;
        }
    }
    // Fail has to leave by an exception: there is no style to return for an unknown name.
    value.Fail(resource_strings::Format(read_error_texts::kUnknownBorderStyle, {name}));
}

TBorderIcons BorderIconsNamed(const TPropertyValue& value)
{
    // The set replaces the default icons rather than adding to them, so everything starts off and
    // an empty set leaves no icon at all.
    TBorderIcons icons{false, false, false, false};
    for (const std::string& item : value.AsSet()) {
        if (item == "biSystemMenu") {
            icons.systemMenu = true;
        } else if (item == "biMinimize") {
            icons.minimize = true;
        } else if (item == "biMaximize") {
            icons.maximize = true;
        } else if (item == "biHelp") {
            icons.help = true;
        } else {
            value.Fail(resource_strings::Format(read_error_texts::kUnknownBorderIcon, {item}));
        }
    }
    return icons;
}

// Works on the caller's copy of the font, so an unknown style found halfway through the set leaves
// the form's own font untouched. Styles not listed are switched off.
void ReadFontStyle(TFont& font, const TPropertyValue& value)
{
    font.bold = font.italic = font.underline = font.strikeOut = false;
    for (const std::string& item : value.AsSet()) {
        if (item == "fsBold") {
            font.bold = true;
        } else if (item == "fsItalic") {
            font.italic = true;
        } else if (item == "fsUnderline") {
            font.underline = true;
        } else if (item == "fsStrikeOut") {
            font.strikeOut = true;
        } else {
            value.Fail(resource_strings::Format(read_error_texts::kUnknownFontStyle, {item}));
        }
    }
}

// The search starts with the owner itself and goes outwards, so the nearest host wins. The form
// keeps the result as a reference for its whole life, which is why finding none is an exception
// and not a null.
TFormHost& HostAmongOwners(TComponent* owner)
{
    for (TComponent* each = owner; each; each = each->Owner()) {
        if (auto* host = dynamic_cast<TFormHost*>(each)) {
            return *host;
        }
    }
    throw std::logic_error("a form must be owned by the application object");
}

} // namespace

TForm::TForm(TComponent* owner) : TComponent(owner), m_host(HostAmongOwners(owner)) {}

TForm::~TForm()
{
    // The native children go before the native window that holds them.
    DestroyComponents();
    // What is still listed outlived DestroyComponents. A control destroyed there must already have
    // left through RemoveControl, or this loop would call a dead object; and DetachFromParent must
    // not call RemoveControl, which would erase from the list being walked.
    for (TControl* control : m_tabOrder) {
        control->DetachFromParent();
    }
    m_tabOrder.clear();
    m_placed.clear();
}

NativeForm& TForm::NativeWindow()
{
    // Later calls return the window already made. The first builds it from the current fields,
    // which is why the setters may skip the native side until then.
    if (!m_native) {
        m_native = Backend().CreateForm(
            {
                .className = m_className,
                .name = Name(),
                .bounds = {m_left, m_top, m_clientWidth, m_clientHeight},
                .caption = m_caption,
                .font = m_font,
                .frame = m_frame,
            },
            *this);
        // m_native is set by now, so a control can reach its parent window through
        // NativeWindowIfMade. Walking m_placed keeps the creation order independent of any tab
        // order applied earlier.
        for (TControl* control : m_placed) {
            control->MakeNative();
        }
    }
    return *m_native;
}

void TForm::SetCaption(std::string caption)
{
    m_caption = std::move(caption);
    if (m_native) {
        m_native->SetText(m_caption);
    }
}

void TForm::SetClientSize(int width, int height)
{
    m_clientWidth = width;
    m_clientHeight = height;
    ApplyBounds();
}

void TForm::ApplyBounds()
{
    if (m_native) {
        m_native->SetBounds({m_left, m_top, m_clientWidth, m_clientHeight});
    }
}

void TForm::SetFont(const TFont& font)
{
    m_font = font;
    if (m_native) {
        m_native->SetFont(m_font);
    }
    // Told last, because a control may read the new font back from its parent, as TEdit does to
    // work out its height. That needs only the backend, so it works before the window is made.
    for (TControl* control : m_tabOrder) {
        control->ParentFontChanged();
    }
}

void TForm::Show()
{
    // m_windowState holds the last state reported by the native side or set by code, so a form
    // hidden while maximized is shown maximized again.
    m_visible = true;
    NativeWindow().Show(m_windowState);
}

void TForm::Hide()
{
    m_visible = false;
    // Hiding does not make a window that was never needed.
    if (m_native) {
        m_native->Hide();
    }
}

void TForm::Close()
{
    if (m_host.IsMainForm(*this)) {
        m_host.Terminate();
    } else {
        // A secondary form is only hidden: its controls and native window stay, and Show brings it
        // back.
        Hide();
    }
}

void TForm::NativeCloseRequested()
{
    GuardNativeCallback(m_host.FailureSink(), [&] { Close(); });
}

void TForm::NativeActivated()
{
    GuardNativeCallback(m_host.FailureSink(), [&] {
        // Back in the window, the focus returns to the control that last had it, selection and
        // all; the first time, it goes to the first control of the tab order.
        TControl* target = m_activeControl && m_activeControl->CanFocus()
                               ? m_activeControl
                               : FindNextControl(nullptr, true, true);
        // If the target is still the active control, FocusControl only hands it the native focus
        // and FocusMoved does not run, so an edit box is not selected anew. With no control able
        // to take the focus, nothing happens.
        if (target) {
            FocusControl(*target);
        }
    });
}

bool TForm::NativeMinimizeRequested()
{
    bool dealtWith = false;
    GuardNativeCallback(m_host.FailureSink(), [&] {
        // The main window stands for the whole program: minimizing it minimizes the application.
        if (m_host.IsMainForm(*this)) {
            // The flag is set only after Minimize returns, so a failure in it is not reported as a
            // request dealt with.
            m_host.Minimize();
            dealtWith = true;
        }
    });
    return dealtWith;
}

void TForm::NativeWindowStateChanged(TWindowState state)
{
    m_windowState = state;
}

void TForm::InsertControl(TControl& control)
{
    m_placed.push_back(&control);
    m_tabOrder.push_back(&control);
}

void TForm::RemoveControl(TControl& control)
{
    std::erase(m_placed, &control);
    std::erase(m_tabOrder, &control);
    // Cleared so that no pointer to a departed control remains; the next activation then starts
    // from the first tab stop.
    if (m_activeControl == &control) {
        m_activeControl = nullptr;
    }
}

int TForm::TabPosition(const TControl& control) const
{
    const auto found = std::find(m_tabOrder.begin(), m_tabOrder.end(), &control);
    return found == m_tabOrder.end() ? -1 : static_cast<int>(found - m_tabOrder.begin());
}

void TForm::MoveInTabOrder(TControl& control, int position)
{
    const int current = TabPosition(control);
    if (current < 0) {
        return;
    }
    const int last = static_cast<int>(m_tabOrder.size()) - 1;
    // The position is the place in the finished list. Moving A to 2 in A, B, C, D first leaves B,
    // C, D and then gives B, C, A, D. After the erase the list has `last` entries, so inserting at
    // `last` appends and is still valid.
    const int target = std::clamp(position, 0, last);
    m_tabOrder.erase(m_tabOrder.begin() + current);
    m_tabOrder.insert(m_tabOrder.begin() + target, &control);
}

TControl* TForm::FindNextControl(const TControl* from, bool forward, bool tabStopsOnly) const
{
    const int count = static_cast<int>(m_tabOrder.size());
    if (count == 0) {
        return nullptr;
    }
    // Without a starting control the search begins one step outside the wanted end: forward from
    // count - 1, so that step 1 lands on 0, and backward from 0, so that it lands on count - 1.
    const int start = from ? TabPosition(*from) : (forward ? count - 1 : 0);
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second round. Going
        // back from 0 among 4 controls gives -1, then 3, then 3.
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        TControl* candidate = m_tabOrder[index];
        // Back at the start after a full turn: the starting control is never its own successor.
        if (candidate == from) {
            break;
        }
        if (candidate->CanFocus() && (!tabStopsOnly || candidate->TabStop())) {
            return candidate;
        }
    }
    return nullptr;
}

void TForm::FocusControl(TControl& control)
{
    if (!control.CanFocus() || control.Parent() != this) {
        return;
    }
    // The form's record is updated before the native focus moves. When the native side then
    // reports the focus through ControlFocused, the control is already the active one and is not
    // entered a second time.
    if (&control != m_activeControl) {
        FocusMoved(control, false);
    }
    // Before the widget exists the choice is only remembered, and NativeActivated acts on it
    // later.
    if (control.Native()) {
        control.Native()->SetFocus();
    }
}

void TForm::ControlFocused(TControl& control, bool byLeftMouse)
{
    // The focus coming back to the control that had it (the window was inactive, or a box was
    // up) leaves everything as it was, the selection included.
    if (&control != m_activeControl) {
        FocusMoved(control, byLeftMouse);
    }
}

void TForm::FocusMoved(TControl& control, bool byLeftMouse)
{
    // Set before the notices go out, so that a control asking for ActiveControl meanwhile gets the
    // new one. Every control is told, not just the two involved, and FocusEntered comes last, when
    // all of them know of the change. FocusChanged must not alter the tab order, which is being
    // walked here.
    m_activeControl = &control;
    for (TControl* each : m_tabOrder) {
        each->FocusChanged(&control);
    }
    control.FocusEntered(byLeftMouse);
}

bool TForm::KeyDown(TControl& focused, const TKeyPress& press)
{
    switch (press.key) {
    case TKey::Tab:
        // No control claims Tab. Ctrl+Tab is not navigation; it is swallowed all the same.
        if (!press.shift.ctrl && !press.shift.alt) {
            // With no other tab stop the focus stays where it is, and the key still counts as
            // taken.
            if (TControl* next = FindNextControl(&focused, !press.shift.shift, true)) {
                FocusControl(*next);
            }
        }
        return true;
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down:
        // Asked before Alt is looked at, so an edit box gets its arrow keys with any modifier.
        if (focused.WantsArrowKeys()) {
            return false;
        }
        if (!press.shift.alt) {
            const bool forward = press.key == TKey::Right || press.key == TKey::Down;
            // Unlike Tab, the arrows also reach controls that are not tab stops.
            if (TControl* next = FindNextControl(&focused, forward, false)) {
                FocusControl(*next);
            }
        }
        return true;
    case TKey::Enter:
    case TKey::Escape:
        // Offered in tab order until one control takes the key; returning at once means the list
        // is not walked further after that control has acted.
        for (TControl* control : m_tabOrder) {
            if (control->DialogKey(press)) {
                return true;
            }
        }
        return false;
    case TKey::F1:
        return true; // no help is attached to the window or any control
    case TKey::Character:
        return press.shift.alt; // no caption has a mnemonic
    case TKey::Space:
    case TKey::Other:
        return false;
    }
    return false;
}

bool TForm::ReadProperty(const std::string& name, const TPropertyValue& value)
{
    // Changes are made to copies, so that a value that fails its check does not reach the form's
    // font or bounds.
    TFont font = m_font;
    TRect bounds{m_left, m_top, m_clientWidth, m_clientHeight};
    if (name == "Left" || name == "Top" || name == "ClientWidth" || name == "ClientHeight") {
        int& part = name == "Left"          ? bounds.left
                    : name == "Top"         ? bounds.top
                    : name == "ClientWidth" ? bounds.width
                                            : bounds.height;
        part = value.AsInteger();
        // The whole rectangle is checked, because a left edge that is fine alone may overflow once
        // the width is added.
        value.RequireEdgesFit(bounds);
        m_left = bounds.left;
        m_top = bounds.top;
        SetClientSize(bounds.width, bounds.height);
    } else if (name == "Caption") {
        SetCaption(value.AsString());
    } else if (name == "BorderStyle") {
        SetFrame({BorderStyleNamed(value), m_frame.icons});
    } else if (name == "BorderIcons") {
        SetFrame({m_frame.borderStyle, BorderIconsNamed(value)});
    } else if (name == "Color") {
        m_color = value.AsIdentifier();
    } else if (name == "Font.Charset") {
        font.charset = value.AsIdentifier();
    } else if (name == "Font.Color") {
        font.color = value.AsIdentifier();
    } else if (name == "Font.Height") {
        font.height = value.AsInteger();
    } else if (name == "Font.Name") {
        font.name = value.AsString();
    } else if (name == "Font.Style") {
        ReadFontStyle(font, value);
    } else if (name == "OldCreateOrder") {
        m_oldCreateOrder = value.AsBoolean();
    } else if (name == "PixelsPerInch") {
        m_pixelsPerInch = value.AsInteger();
        // Must be positive because ScaleToScreen divides by it; m_textHeight, checked below, is
        // the divisor in ScaleLayout.
        if (m_pixelsPerInch <= 0) {
            value.Fail(std::string(read_error_texts::kPixelsPerInchNotPositive));
        }
    } else if (name == "TextHeight") {
        m_textHeight = value.AsInteger();
        if (m_textHeight <= 0) {
            value.Fail(std::string(read_error_texts::kTextHeightNotPositive));
        }
    } else {
        return TComponent::ReadProperty(name, value);
    }
    // Only the Font branches alter the copy, so other properties do not trigger a round of font
    // notices.
    if (!(font == m_font)) {
        SetFont(font);
    }
    return true;
}

void TForm::Loaded()
{
    // Both steps need only the fields and the backend, so they run before the window exists and it
    // is made once, at its final size.
    ApplyStoredTabOrders();
    ScaleToScreen(Backend().ScreenPixelsPerInch());
    // The description is complete: the window and its controls are made with all of it.
    NativeWindow();
}

void TForm::SetFrame(const TFormFrame& frame)
{
    m_frame = frame;
    if (m_native) {
        m_native->SetFrame(m_frame);
    }
}

void TForm::ApplyStoredTabOrders()
{
    // Lowest first, so that every place already given stays where it is; equal ones in the
    // order the controls were read.
    std::vector<std::pair<TControl*, int>> stored;
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(&Component(i));
        if (control && control->Parent() == this && control->StoredTabOrder()) {
            stored.emplace_back(control, *control->StoredTabOrder());
        }
    }
    std::stable_sort(stored.begin(), stored.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // Stored places 2, 0 and 1 for A, B and C are handled as B, C, A.
    for (const auto& [control, tabOrder] : stored) {
        control->SetTabOrder(tabOrder);
    }
}

void TForm::ScaleToScreen(int screenPixelsPerInch)
{
    TFont font = m_font;
    if (screenPixelsPerInch != m_pixelsPerInch) {
        const long long height = MulDiv(font.height, screenPixelsPerInch, m_pixelsPerInch);
        if (!FitsInt(height)) {
            throw EReadError(resource_strings::Format(read_error_texts::kScaledFontOutOfRange,
                                                      {std::to_string(font.height),
                                                       std::to_string(m_pixelsPerInch),
                                                       std::to_string(screenPixelsPerInch)}));
        }
        font.height = static_cast<int>(height);
        // Recorded as the new base, so that a second call with the same screen value leaves the
        // font alone.
        m_pixelsPerInch = screenPixelsPerInch;
    }
    // Not done through SetFont, which would tell the controls at once; their font-dependent
    // heights would then be scaled again below.
    m_font = font;
    if (m_native) {
        m_native->SetFont(m_font);
    }

    const int textHeight = Backend().TextHeight(m_font);
    if (textHeight != m_textHeight) {
        ScaleLayout(textHeight, m_textHeight);
        m_textHeight = textHeight;
    }
    // After the layout, so that heights set by the font win. With text going from 13 to 16, an
    // edit box 21 high at the top edge is scaled to 26 and then set to 16 + 8 = 24.
    for (TControl* control : m_tabOrder) {
        control->ParentFontChanged();
    }
}

void TForm::ScaleLayout(int numerator, int denominator)
{
    // Edges are scaled, not sizes, so that edges that lined up before still line up. Every new
    // place is worked out before any is taken, so that a layout that cannot be scaled is left
    // as it was.
    bool fits = true;
    const auto scaled = [&](int edge) {
        const long long value = MulDiv(edge, numerator, denominator);
        fits = fits && FitsInt(value);
        return value;
    };
    const auto rect = [&](const TRect& old) {
        const long long left = scaled(old.left), top = scaled(old.top);
        // Sizes come from the scaled edges. At 16/13, left 3 and width 3 become left 4 and right
        // 7, so width 3; scaling the width by itself would give 4 and push the right edge to 8.
        const long long width = scaled(old.Right()) - left, height = scaled(old.Bottom()) - top;
        fits = fits && FitsInt(width) && FitsInt(height) && FitsInt(left + width) &&
               FitsInt(top + height);
        // The narrowed numbers may be meaningless when something did not fit, but they are used
        // only after the check of `fits` below.
        return TRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                     static_cast<int>(height)};
    };
    std::vector<TRect> places;
    for (const TControl* control : m_tabOrder) {
        places.push_back(rect(control->BoundsRect()));
    }
    // The window's own place is not scaled, only its client area.
    const TRect client = rect({0, 0, m_clientWidth, m_clientHeight});
    fits = fits && FitsInt(static_cast<long long>(m_left) + client.width) &&
           FitsInt(static_cast<long long>(m_top) + client.height);
    if (!fits) {
        throw EReadError(
            resource_strings::Format(read_error_texts::kScaledLayoutOutOfRange,
                                     {std::to_string(numerator), std::to_string(denominator)}));
    }
    // Places are matched to controls by index, so the tab order must not change between the two
    // loops.
    for (std::size_t i = 0; i < m_tabOrder.size(); ++i) {
        m_tabOrder[i]->SetBounds(places[i]);
    }
    SetClientSize(client.width, client.height);
}
