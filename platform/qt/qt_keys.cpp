#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

namespace {

TKey KeyOf(int key)
{
    switch (key) {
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
        return key >= Qt::Key_A && key <= Qt::Key_Z ? TKey::Character : TKey::Other;
    }
}

} // namespace

TKeyPress TranslateKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    TKeyPress press;
    press.key = KeyOf(event.key());
    // Qt reports Shift+Tab as Backtab, with or without the modifier.
    press.shift.shift = modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    press.shift.ctrl = modifiers.testFlag(Qt::ControlModifier);
    press.shift.alt = modifiers.testFlag(Qt::AltModifier);
    press.autoRepeat = event.isAutoRepeat();
    return press;
}
