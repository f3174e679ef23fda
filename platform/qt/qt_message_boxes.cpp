#include "platform/qt/qt_message_boxes.h"

#include "platform/qt/qt_error_box.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

void RunBox(QWidget* owner, const std::string& caption, const std::string& text)
{
    // No pressed button or drag may stay in force while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // Every byte of the text reaches the box, a NUL or a carriage return among them.
    QtErrorBox box(owner, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                   QString::fromUtf8(text.data(), qsizetype(text.size())));
    box.exec();
    // The window that was active before is active again, and with it the control that had
    // the focus; window managers mostly do this themselves, but not all of them.
    if (previouslyActive) {
        previouslyActive->activateWindow();
    }
}

} // namespace

void ShowErrorBox(const std::string& caption, const std::string& text)
{
    RunBox(QApplication::activeWindow(), caption, text);
}

void ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    std::string shown = text;
    for (auto at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at)) {
        shown.erase(at, 1);
    }
    while (!shown.empty() && shown.back() == '\n') {
        shown.pop_back();
    }
    RunBox(nullptr, caption, shown);
}
