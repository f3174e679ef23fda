#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The text sits in a read-only text view rather than a label: it is never read as markup, it
// breaks inside a long word when it must, and it scrolls when the text would not fit on the
// screen, so that the OK button always stays in reach.
class ErrorBox final : public QDialog
{
public:
    ErrorBox(QWidget* owner, const QString& caption, const QString& text) : QDialog(owner)
    {
        setWindowTitle(caption);
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);

        auto* icon = new QLabel(this);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()
                            ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                            .pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop);

        m_text = new QTextEdit(this);
        m_text->setObjectName(QStringLiteral("message"));
        m_text->setReadOnly(true);
        m_text->setAcceptRichText(false);
        m_text->setPlainText(text);
        m_text->setFrameShape(QFrame::NoFrame);
        m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_text->setFocusPolicy(Qt::NoFocus);
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        m_text->setPalette(palette);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        buttons->setCenterButtons(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        buttons->button(QDialogButtonBox::Ok)->setDefault(true);
        buttons->button(QDialogButtonBox::Ok)->setFocus();

        auto* row = new QHBoxLayout;
        row->addWidget(icon);
        row->addSpacing(8);
        row->addWidget(m_text, 1);
        auto* column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(buttons);
        column->setSizeConstraint(QLayout::SetFixedSize);

        FitTextToScreen(text);
    }

private:
    // The view's own document takes the view's width only once it is laid out, so the height
    // is measured on a copy at the width chosen here.
    void FitTextToScreen(const QString& text)
    {
        const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        const QFontMetrics metrics(m_text->font());

        QTextDocument probe;
        probe.setDefaultFont(m_text->font());
        probe.setDocumentMargin(m_text->document()->documentMargin());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        probe.setDefaultTextOption(wrapping);
        probe.setPlainText(text);
        const int margins = 2 * static_cast<int>(probe.documentMargin());

        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int width = std::clamp(widest + margins + 2, 160, available.width() * 2 / 3);
        probe.setTextWidth(width);
        const int textHeight = static_cast<int>(std::ceil(probe.size().height()));
        const int height = std::min(textHeight, available.height() / 2);
        const bool scrolls = textHeight > height;
        const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        m_text->setFixedSize(width + scrollBar, height);
        m_text->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
        m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    QTextEdit* m_text = nullptr;
};

void RunBox(QWidget* owner, const std::string& caption, const std::string& text)
{
    // No pressed button or drag may stay in force while the box is up.
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    ErrorBox box(owner, QString::fromStdString(caption), QString::fromStdString(text));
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
