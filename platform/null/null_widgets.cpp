/*
 * Implements the widgets' state changes and passes focus and activation on to the window system
 * that made them. The base constructor and destructor register and forget the widget, while the
 * edit box routes text changes through PlaceCaret to keep its selection inside the text.
 */
#include "platform/null/null_widgets.h"

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"

NullControlBase::NullControlBase(NullWindowSystem& system, TControl* control,
                                 NullControlBase* parent)
    : m_system(system), m_control(control), m_parent(parent)
{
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

NullEdit::NullEdit(NullWindowSystem& system, TEdit& edit, NullControlBase& parent)
    : NullControlBase(system, &edit, &parent)
{
}

void NullEdit::SetText(const std::string& t)
{
    text = t;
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
    // The clamp keeps selectionStart within the text, which the replace in TypeText needs in order
    // not to throw.
    caret = std::min(position, text.size());
    selectionStart = caret;
    selectionLength = 0;
}

void NullEdit::TypeText(const std::string& typed)
{
    text.replace(selectionStart, selectionLength, typed);
    // With "hello", start 1 and length 3, typing "ey" gives "heyo" and puts the caret at 3.
    PlaceCaret(selectionStart + typed.size());
}

NullButton::NullButton(NullWindowSystem& system, TButton& button, NullControlBase& parent)
    : NullControlBase(system, &button, &parent)
{
}

NullForm::NullForm(NullWindowSystem& system, TForm& form)
    : NullControlBase(system, nullptr, nullptr), form(form)
{
}

void NullForm::Show(TWindowState state)
{
    visible = true;
    ++showCount;
    shownState = state;
    // A form shown minimized is not activated, so its controls cannot take the focus yet.
    if (state != TWindowState::wsMinimized) {
        m_system.Activate(form);
    }
}

void NullForm::Hide()
{
    visible = false;
    m_system.Deactivate(form);
}
