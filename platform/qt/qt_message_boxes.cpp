#include "platform/qt/qt_message_boxes.h"

#include "platform/qt/qt_error_box.h"
#include "platform/qt/qt_message_view.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string_view>
#include <vector>

namespace radix_qt {

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void RunBox(QWidget* owner, const std::string& caption, const TBoxText& text)
{
    // No pressed button or drag may stay in force while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // Every byte of the text reaches the box, a NUL or a carriage return among them.
    QtErrorBox box(owner, FromUtf8(caption), text);
    box.exec();
    // The window that was active before is active again, and with it the control that had
    // the focus; window managers mostly do this themselves, but not all of them.
    if (previouslyActive) {
        previouslyActive->activateWindow();
    }
}

} // namespace

void ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    RunBox(QApplication::activeWindow(), caption, text);
}

void ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    // The box breaks its lines at CR LF itself; a break after the last line would only show as
    // an empty line.
    RunBox(nullptr, caption, {text.substr(0, text.find_last_not_of("\r\n") + 1), {}});
}

} // namespace radix_qt
