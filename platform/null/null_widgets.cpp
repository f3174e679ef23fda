/*
 * Keeps what a headless widget has been told in plain fields and hands focus and window activation
 * to the shared window system. A widget registers while its base part is built and is forgotten
 * while that part is destroyed, so the system's list follows its lifetime. Setting or typing text
 * in an edit box ends in PlaceCaret, which keeps caret and selection within the new text.
 */
#include "platform/null/null_widgets.h"

NullControlBase::NullControlBase(NullWindowSystem& system, NativeControlEvents* events,
                                 NullControlBase* parent)
    : m_system(system), m_events(events), m_parent(parent)
{
    // Only the base part exists at this point, so the system may store the pointer but not use it
    // as an edit, button or form yet.
    m_system.Register(*this);
}

NullControlBase::~NullControlBase()
{
    m_system.Forget(*this);
}

void NullControlBase::RequestFocus()
{
    m_system.Focus(*this, false);
}

void NullControlBase::Take(const TNativeControlDescription& description)
{
    name = description.name;
    bounds = description.bounds;
    text = description.text;
    font = description.font;
    accessibleName = description.accessibleName;
}

NullEdit::NullEdit(NullWindowSystem& system, const TNativeControlDescription& description,
                   NativeControlEvents& events, NullControlBase& parent)
    : NullControlBase(system, &events, &parent)
{
    Take(description);
}

void NullEdit::SetText(const std::string& t)
{
    text = t;
    // Offsets into the old text could lie past the end of the new one.
    PlaceCaret(0);
}

void NullEdit::SelectAll()
{
    selectionStart = 0;
    selectionLength = text.size();
    caret = text.size();
}

void NullEdit::PlaceCaret(std::size_t position)
{
    caret = std::min(position, text.size());
    selectionStart = caret;
    selectionLength = 0;
}

void NullEdit::TypeText(const std::string& typed)
{
    text.replace(selectionStart, selectionLength, typed);
    // The argument is computed before PlaceCaret overwrites selectionStart: typing "X" over start
    // 1, length 2 of "abcd" gives "aXd" with the caret at 2.
    PlaceCaret(selectionStart + typed.size());
}

NullButton::NullButton(NullWindowSystem& system, const TNativeControlDescription& description,
                       NativeButtonEvents& events, NullControlBase& parent)
    : NullControlBase(system, &events, &parent), buttonEvents(events),
      defaultLook(description.defaultLook)
{
    Take(description);
}

NullForm::NullForm(NullWindowSystem& system, const TNativeFormDescription& description,
                   NativeFormEvents& events)
    : NullControlBase(system, nullptr, nullptr), formEvents(events),
      className(description.className), frame(description.frame)
{
    name = description.name;
    bounds = description.bounds;
    text = description.caption;
    font = description.font;
}

void NullForm::Show(TWindowState state)
{
    visible = true;
    ++showCount;
    shownState = state;
    // A form shown minimized counts as visible but does not ask for activation.
    if (state != TWindowState::wsMinimized) {
        m_system.ActivateWindow(*this);
    }
}

void NullForm::Hide()
{
    visible = false;
    m_system.DeactivateWindow(*this);
}
