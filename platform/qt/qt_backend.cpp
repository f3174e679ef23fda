#include "platform/qt/qt_backend.h"

#include "platform/qt/qt_accessibility.h"
#include "platform/qt/qt_button.h"
#include "platform/qt/qt_command_line.h"
#include "platform/qt/qt_display.h"
#include "platform/qt/qt_edit.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/wayland_connection.h"
#include "platform/qt/x11_connection.h"
#include "rtl/exceptions.h"
#include "rtl/resource_strings.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace radix_qt {

using namespace radix_linux;

namespace {

// The window's icon: the application icon's 16 and 32 pixel renderings. Qt decodes every size
// it is given and hands them all to the window manager at start-up, so the larger renderings
// are left to the installed icon theme, where launchers and taskbars look for them. Without the
// renderings (a build that carries only MAINICON) the icon resource itself stands in.
// The renderings are read as the PNG files they are: a reader left to find the format itself
// first loads every image-format plugin installed, to ask each whether it reads the file.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 32}) {
        QImageReader reader(QStringLiteral(":/radix/icon-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage rendering = reader.read();
        if (!rendering.isNull()) {
            icon.addPixmap(QPixmap::fromImage(rendering), QIcon::Normal, QIcon::Off);
        }
    }
    if (icon.isNull()) {
        icon.addFile(QStringLiteral(":/radix/MAINICON"));
    }
    return icon;
}

} // namespace

std::unique_ptr<NativeBackend> CreateBackend()
{
    // A test may have started Qt already, on a platform of its choosing: the command line is
    // the test's, and the display is there.
    if (QCoreApplication::instance()) {
        return std::make_unique<QtBackend>();
    }
    std::vector<std::string> options = ProcessArguments();
    if (!options.empty()) {
        options.erase(options.begin());
    }
    const LinuxCommandLine commandLine = ReadCommandLine(options, QtOptions());
    if (commandLine.request != LinuxCommandLine::Request::Run) {
        // Answered before anything has started that would need ending: no Qt, no window, no
        // session.
        std::exit(AnswerRequest(commandLine.request, QtOptions()));
    }
    if (const auto problem = MissingDisplay(commandLine)) {
        throw std::runtime_error(*problem);
    }
    return std::make_unique<QtBackend>(options);
}

QtBackend::QtBackend(const std::vector<std::string>& options)
{
    if (!QCoreApplication::instance()) {
        // The layout scales itself by the screen's pixels per inch and the font's height;
        // Qt's own scaling on top of that would count the screen twice.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        // Qt takes its own options and leaves the rest, which nothing reads. The program's name
        // stays "radix" whatever the file is called, as the window class the desktop entry
        // expects is made from it.
        m_arguments.push_back("radix");
        m_arguments.insert(m_arguments.end(), options.begin(), options.end());
        for (std::string& argument : m_arguments) {
            m_argv.push_back(argument.data());
        }
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        m_application = std::make_unique<QApplication>(m_argc, m_argv.data());
    }
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        ReportALostX11ConnectionInOneLine();
    }
    ReportALostWaylandConnectionInOneLine();
    m_sessionEnd = std::make_unique<QtSessionEndWatch>([this] { m_program.SessionEnded(); });
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(RADIX_APP_ID));

    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(classic);
        QApplication::setPalette(classic->standardPalette());
    }
    LoadWindowFont();
    InstallAccessibility();
    QApplication::setWindowIcon(ApplicationIcon());
}

QtBackend::~QtBackend() = default;

std::unique_ptr<NativeForm> QtBackend::CreateForm(const TNativeFormDescription& description,
                                                  NativeFormEvents& events)
{
    return std::make_unique<QtForm>(description, events, m_program);
}

std::unique_ptr<NativeEdit> QtBackend::CreateEdit(NativeForm& parent,
                                                  const TNativeControlDescription& description,
                                                  NativeControlEvents& events)
{
    return std::make_unique<QtEdit>(static_cast<QtForm&>(parent).Widget(), description, events);
}

std::unique_ptr<NativeButton> QtBackend::CreateButton(NativeForm& parent,
                                                      const TNativeControlDescription& description,
                                                      NativeButtonEvents& events)
{
    return std::make_unique<QtButton>(static_cast<QtForm&>(parent).Widget(), description, events);
}

int QtBackend::ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

int QtBackend::TextHeight(const TFont& font)
{
    return QFontMetrics(ToQFont(font)).height();
}

std::string QtBackend::ExecutablePath()
{
    return QCoreApplication::applicationFilePath().toStdString();
}

std::string QtBackend::LowerCase(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

TStartupShow QtBackend::StartupShow()
{
    // Linux starters pass no way of showing; the window opens normally.
    return TStartupShow::Default;
}

void QtBackend::SetApplicationTitle(const std::string& title)
{
    m_program.SetTitle(title);
    QCoreApplication::setApplicationName(QString::fromStdString(title));
}

std::string QtBackend::LoadTextResource(std::string_view name)
{
    QFile file(QStringLiteral(":/radix/") + QString::fromUtf8(name.data(), name.size()));
    if (!file.open(QIODevice::ReadOnly)) {
        throw EResNotFound(
            resource_strings::FormatWithText(resource_strings::kResourceNotFound, name));
    }
    return file.readAll().toStdString();
}

void QtBackend::MinimizeApplication(NativeForm& mainWindow)
{
    // Linux has no window of the application's own: the main window is the program's one
    // taskbar entry, so minimizing it minimizes the application.
    m_program.SetMinimized();
    auto& form = static_cast<QtForm&>(mainWindow);
    if (!(form.Widget().windowState() & Qt::WindowMinimized) || !form.Widget().isVisible()) {
        form.PrepareNativeWindow();
        form.Widget().showMinimized();
    }
}

void QtBackend::ShowErrorBox(const std::string& caption, const TBoxText& text)
{
    radix_qt::ShowErrorBox(caption, text);
}

void QtBackend::ShowFatalErrorBox(const std::string& caption, const std::string& text)
{
    radix_qt::ShowFatalErrorBox(caption, text);
}

void QtBackend::RunEventLoop()
{
    if (!m_quitRequested) {
        QApplication::exec();
    }
}

void QtBackend::QuitEventLoop()
{
    m_quitRequested = true;
    QCoreApplication::exit(0);
}

} // namespace radix_qt

std::unique_ptr<NativeBackend> CreateNativeBackend()
{
    return radix_qt::CreateBackend();
}
