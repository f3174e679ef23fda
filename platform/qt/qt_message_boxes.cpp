#include "platform/qt/qt_message_boxes.h"

#include "platform/qt/qt_error_box.h"
#include "platform/qt/qt_message_view.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <string_view>
#include <vector>

namespace {

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The quotes of outside text in UTF-16 positions of the converted text.
std::vector<QtMessageView::Span> QuotesInUtf16(const TBoxText& text)
{
    std::vector<QtMessageView::Span> quotes;
    for (const TTextSpan& quote : text.outsideText) {
        if (quote.start > text.text.size() || quote.length > text.text.size() - quote.start) {
            continue;
        }
        const std::string_view whole = text.text;
        const int start = int(FromUtf8(whole.substr(0, quote.start)).size());
        quotes.push_back({start, int(FromUtf8(whole.substr(quote.start, quote.length)).size())});
    }
    return quotes;
}

void RunBox(QWidget* owner, const std::string& caption, const TBoxText& text)
{
    // No pressed button or drag may stay in force while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // Every byte of the text reaches the box, a NUL or a carriage return among them.
    QtErrorBox box(owner, FromUtf8(caption), FromUtf8(text.text), QuotesInUtf16(text));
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
