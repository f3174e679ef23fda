#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

namespace radix_qt {

namespace {

// Whether the key types a character on the user's layout: a letter of any script, a digit, a
// punctuation mark or symbol, a keypad digit. Qt names such a key by the character's own code
// (below its range of special keys), and gives the character as the event's text; with Ctrl
// held the text is a control code or nothing, so the name is asked too.
bool TypesACharacter(const QKeyEvent& event)
{
    const QString text = event.text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        return true;
    }
    const int key = event.key();
    return key > 0 && key < Qt::Key_Escape && QChar::isPrint(static_cast<char32_t>(key));
}

TKey KeyOf(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TKey::Enter;
    case Qt::Key_Escape:
        return TKey::Escape;
    case Qt::Key_Space:
        return TKey::Space;
    case Qt::Key_Left:
        return TKey::Left;
    case Qt::Key_Right:
        return TKey::Right;
    case Qt::Key_Up:
        return TKey::Up;
    case Qt::Key_Down:
        return TKey::Down;
    case Qt::Key_F1:
        return TKey::F1;
    default:
        return TypesACharacter(event) ? TKey::Character : TKey::Other;
    }
}

} // namespace

TKeyPress TranslateKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    TKeyPress press;
    press.key = KeyOf(event);
    // Qt reports Shift+Tab as Backtab, with or without the modifier.
    press.shift.shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    press.shift.ctrl = modifiers.testFlag(Qt::ControlModifier);
    // AltGr (the layout's third level, Qt's group switch) chooses what a key types; it is not
    // Alt, even where the system reports the Alt modifier along with it.
    press.shift.alt =
        modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::GroupSwitchModifier);
    press.autoRepeat = event.isAutoRepeat();
    return press;
}

} // namespace radix_qt
