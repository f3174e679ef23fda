#include "platform/null/null_widgets.h"

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/null/null_backend.h"

NullControlBase::NullControlBase(NullBackend& backend, TControl* control, NullControlBase* parent)
    : m_backend(backend), m_control(control), m_parent(parent)
{
    m_backend.m_widgets.push_back(this);
}

NullControlBase::~NullControlBase()
{
    m_backend.Forget(*this);
}

void NullControlBase::RequestFocus()
{
    m_backend.Focus(*this, false);
}

NullEdit::NullEdit(NullBackend& backend, TEdit& edit, NullControlBase& parent)
    : NullControlBase(backend, &edit, &parent)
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
    caret = std::min(position, text.size());
    selectionStart = caret;
    selectionLength = 0;
}

void NullEdit::TypeText(const std::string& typed)
{
    text.replace(selectionStart, selectionLength, typed);
    PlaceCaret(selectionStart + typed.size());
}

NullButton::NullButton(NullBackend& backend, TButton& button, NullControlBase& parent)
    : NullControlBase(backend, &button, &parent)
{
}

NullForm::NullForm(NullBackend& backend, TForm& form)
    : NullControlBase(backend, nullptr, nullptr), form(form)
{
}

void NullForm::Show(TWindowState state)
{
    visible = true;
    ++showCount;
    shownState = state;
    if (state != TWindowState::wsMinimized) {
        m_backend.Activate(form);
    }
}

void NullForm::Hide()
{
    visible = false;
    m_backend.Deactivate(form);
}
