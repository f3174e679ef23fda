// The error box on Qt: the system's error icon, the message, one OK button. A fixed-size dialog
// that asks its window manager for a title, a border, a window menu and a close box only, no
// minimize, maximize or resize; where a window manager minimizes it all the same (openbox
// offers that for every dialog), the box and its owner come straight back, so that minimizing
// never hides the program's windows behind a box that blocks them.
#pragma once

#include "platform/qt/qt_message_view.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <vector>

namespace radix_qt {

class QtErrorBox final : public QDialog
{
public:
    // `owner` is the window the box stands over, or none.
    QtErrorBox(QWidget* owner, const QString& caption, const TBoxText& message);

    const QString& Message() const { return m_message; }
    QtMessageView& View() const { return *m_view; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitTextToScreen();
    void ComeBackFromMinimized();

    QString m_message;
    QtMessageView* m_view = nullptr;
    QPointer<QWidget> m_owner;
};

} // namespace radix_qt
