// The conformance driver of the Qt backend, in process: the program itself on the real Qt
// widgets, acted on with QTest's key and mouse events as the window system would deliver them,
// and read back from the widgets. Runs on Qt's offscreen platform, and on Wayland under a
// headless weston, where it says what a compositor without a seat cannot show.
//
// The requests arrive on a thread of their own, which only reads lines; each is carried out on
// the GUI thread by the event loop, the nested loop of the error box included, so that the box
// can be answered while the program waits inside it. Built under the name `radix`, so that the
// application title, which comes from the executable's name, is the program's own.
#include "driver_protocol.h"
#include "platform/application.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

using namespace conformance;

namespace {

// The request lines, read on a thread of their own; the GUI thread is told of each new one.
class LineQueue
{
public:
    void Start()
    {
        m_reader = std::thread([this] {
            while (const auto line = NextLine()) {
                Push(*line);
            }
            Push(std::nullopt);
        });
    }
    ~LineQueue() { Join(); }
    // Once the runner has closed the input.
    void Join()
    {
        if (m_reader.joinable()) {
            m_reader.join();
        }
    }
    void SetWake(std::function<void()> wake)
    {
        std::lock_guard lock(m_mutex);
        m_wake = std::move(wake);
    }
    // The next line if one is there (or the end of the input), without waiting.
    std::optional<std::optional<std::string>> TryPop()
    {
        std::lock_guard lock(m_mutex);
        if (m_lines.empty()) {
            return std::nullopt;
        }
        auto line = std::move(m_lines.front());
        m_lines.pop_front();
        return line;
    }
    std::optional<std::string> Pop()
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait(lock, [this] { return !m_lines.empty(); });
        auto line = std::move(m_lines.front());
        m_lines.pop_front();
        return line;
    }

private:
    void Push(std::optional<std::string> line)
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
        m_arrived.notify_one();
        if (m_wake) {
            m_wake();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::optional<std::string>> m_lines;
    std::function<void()> m_wake;
    std::thread m_reader;
};

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Code points in the first `utf16` positions of the text.
std::size_t CodePointsBefore(const QString& text, int utf16)
{
    return CodePoints(Utf8(text.left(utf16)));
}

struct QtKey
{
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

QtKey Translate(const Chord& chord)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, chord.shift);
    modifiers.setFlag(Qt::ControlModifier, chord.ctrl);
    modifiers.setFlag(Qt::AltModifier, chord.alt);
    const std::string& name = chord.key;
    struct Named
    {
        const char* name;
        int key;
        const char* text;
    };
    static const Named kNamed[] = {
        {"Tab", Qt::Key_Tab, "\t"},
        {"Enter", Qt::Key_Return, "\r"},
        {"Escape", Qt::Key_Escape, "\x1b"},
        {"Space", Qt::Key_Space, " "},
        {"Left", Qt::Key_Left, ""},
        {"Right", Qt::Key_Right, ""},
        {"Up", Qt::Key_Up, ""},
        {"Down", Qt::Key_Down, ""},
        {"Home", Qt::Key_Home, ""},
        {"End", Qt::Key_End, ""},
        {"Backspace", Qt::Key_Backspace, "\b"},
        {"Delete", Qt::Key_Delete, "\x7f"},
    };
    for (const Named& named : kNamed) {
        if (name == named.name) {
            // Shift+Tab comes from a window system as Backtab.
            if (named.key == Qt::Key_Tab && chord.shift) {
                return {Qt::Key_Backtab, modifiers, QString()};
            }
            return {named.key, modifiers, chord.ctrl ? QString() : QString::fromLatin1(named.text)};
        }
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int number = std::stoi(name.substr(1));
        if (number >= 1 && number <= 12 && name == "F" + std::to_string(number)) {
            return {Qt::Key_F1 + number - 1, modifiers, QString()};
        }
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        const QChar letter(chord.shift ? name[0] : name[0] - 'A' + 'a');
        return {Qt::Key_A + (name[0] - 'A'), modifiers, chord.ctrl ? QString() : QString(letter)};
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return {Qt::Key_0 + (name[0] - '0'), modifiers,
                chord.ctrl ? QString() : QString(QChar(name[0]))};
    }
    if (name.size() == 7 && name.starts_with("Numpad") && name[6] >= '0' && name[6] <= '9') {
        return {Qt::Key_0 + (name[6] - '0'), modifiers | Qt::KeypadModifier,
                chord.ctrl ? QString() : QString(QChar(name[6]))};
    }
    throw std::runtime_error("no key is named " + name);
}

class QtDriver : public QObject
{
public:
    explicit QtDriver(LineQueue& lines) : m_lines(lines)
    {
        m_boxPoll.setInterval(5);
        QObject::connect(&m_boxPoll, &QTimer::timeout, this, [this] { AnswerIfBoxIsUp(); });
    }

    // Once the main window is shown and active with the focus in it, the runner is told.
    void Start()
    {
        const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
        if (wayland) {
            // A headless weston has no seat: no window is ever active, nothing has the focus,
            // and no key or pointer reaches a client but through Qt's own delivery here.
            const std::string why = "the headless compositor has no seat: no window is ever "
                                    "active and nothing has the keyboard focus";
            m_cannot = {{"focus", why},
                        {"selection", why},
                        {"default", why + ", so no button has the focus that gives the look"},
                        {"keys", why + ", so keys cannot go where the focus is"},
                        {"hold", why + ", so keys cannot go where the focus is"},
                        {"type", why + ", so typing cannot go where the focus is"},
                        {"window minimize", "Wayland tells a client nothing of minimizing"},
                        {"window restore", "Wayland tells a client nothing of minimizing, "
                                           "which a restore undoes"}};
        } else {
            m_cannot = {{"key_fate", "Qt tells only whether a key event was accepted, which "
                                     "the portable layer and the widget itself both do"}};
        }
        m_cannot["box.shown"] = "the box draws the control pictures and the isolated quote "
                                "while it paints the exact text; no string holds what it draws";
        m_wayland = wayland;
        WaitUntil([] { return Window() != nullptr; });
        QWidget* window = Window();
        if (!m_wayland) {
            window->activateWindow();
            WaitUntil([window] {
                return QApplication::activeWindow() == window && QApplication::focusWidget();
            });
        }
        Ready(m_wayland ? "qt-wayland" : "qt-offscreen", m_cannot);
        m_lines.SetWake([this] {
            QMetaObject::invokeMethod(
                this, [this] { ServeWaitingLines(); }, Qt::QueuedConnection);
        });
        ServeWaitingLines();
    }

    void Stop() { m_lines.SetWake({}); }
    bool Quitting() const { return m_quitting; }
    bool CloseAnswerWaits() const { return m_closeAnswerWaits; }

    // The requests after the program ended: only its state and the quit.
    static void ServeAfterTheEnd(LineQueue& lines, int exitCode)
    {
        while (const auto line = lines.Pop()) {
            if (AnswerAfterTheEnd(*line, exitCode)) {
                return;
            }
        }
    }

private:
    template <class Condition>
    static void WaitUntil(Condition condition)
    {
        if (!QTest::qWaitFor(condition, 10000)) {
            throw std::runtime_error("the window never settled");
        }
    }

    // Lets everything the last action set off happen: what is posted, and what that posts.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    static QWidget* Window()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->findChild<QLineEdit*>(QStringLiteral("Edit1"),
                                              Qt::FindDirectChildrenOnly)) {
                return widget;
            }
        }
        return nullptr;
    }

    static QWidget* Control(const std::string& name)
    {
        QWidget* window = Window();
        QWidget* control = window ? window->findChild<QWidget*>(FromUtf8(name)) : nullptr;
        if (!control) {
            throw std::runtime_error("the window has no control " + name);
        }
        return control;
    }

    // The error box once it is up as the user meets it: shown, active, the focus inside it.
    // Without a seat nothing is ever active: there it is up once the compositor shows it.
    QWidget* Box() const
    {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) {
            return nullptr;
        }
        if (m_wayland) {
            return box->windowHandle() && box->windowHandle()->isExposed() ? box : nullptr;
        }
        if (QApplication::activeWindow() != box ||
            !box->isAncestorOf(QApplication::focusWidget())) {
            return nullptr;
        }
        return box;
    }

    void ServeWaitingLines()
    {
        // One request at a time: another is taken only when none is in hand, or when the one in
        // hand is answered and the program waits inside the error box it brought up.
        if (m_serving && !(m_inAction && !m_pending)) {
            return;
        }
        while (!m_quitting) {
            const auto line = m_lines.TryPop();
            if (!line) {
                return;
            }
            if (!*line) {
                Quit(); // the runner went away
                return;
            }
            Serve(**line);
        }
    }

    void Serve(const std::string& line)
    {
        const bool wasServing = m_serving;
        const bool insideBox = m_inAction;
        m_serving = true;
        try {
            const Request request = ParseRequest(line);
            const std::string& verb = request.Verb();
            if (verb == "state") {
                AnswerState();
            } else if (verb == "quit") {
                Answer({});
                Quit();
            } else {
                Act(request, insideBox);
            }
        } catch (const std::exception& error) {
            m_boxPoll.stop();
            m_pending.reset();
            m_inAction = insideBox;
            Refuse(error.what());
        }
        m_serving = wasServing;
    }

    // Carries out a user's action. If it brings up the box, the answer goes out once the box is
    // up; an action inside the box that closes it is answered once the program has gone on
    // from the box, so that the next request sees the window as the program left it.
    void Act(const Request& request, bool insideBox)
    {
        m_pending = Fields{};
        m_inAction = true;
        m_boxPoll.start();
        Perform(request);
        m_boxPoll.stop();
        m_inAction = insideBox;
        if (m_closeAnswerWaits) {
            m_pending.reset();
            return;
        }
        if (m_pending && insideBox && !Box()) {
            m_deferred = *m_pending;
            m_pending.reset();
            return;
        }
        if (!insideBox && (m_pending || m_deferred)) {
            Settle();
            Answer(m_pending ? *m_pending : *m_deferred);
        } else if (m_pending) {
            Settle();
            Answer(*m_pending);
        }
        m_pending.reset();
        if (!insideBox) {
            m_deferred.reset();
        }
    }

    void AnswerIfBoxIsUp()
    {
        if (m_pending && Box()) {
            m_boxPoll.stop();
            Answer({}); // the key that pressed the button has no settled fate yet
            m_pending.reset();
        }
    }

    void Perform(const Request& request)
    {
        const std::string& verb = request.Verb();
        if (verb == "keys") {
            Press(Translate(ParseChord(request.Text(1))), 0);
        } else if (verb == "hold") {
            Press(Translate(ParseChord(request.Text(1))), static_cast<int>(request.Number(2)));
        } else if (verb == "type") {
            TypeText(FromUtf8(request.Text(1)));
        } else if (verb == "click") {
            Click(request.Text(1));
        } else if (verb == "set_text") {
            SetText(request.Text(1), FromUtf8(request.Text(2)));
        } else if (verb == "window") {
            WindowAction(request.Text(1));
        } else {
            throw std::runtime_error("no verb is named " + verb);
        }
    }

    static QWidget* Focused()
    {
        QWidget* focused = QApplication::focusWidget();
        if (!focused) {
            throw std::runtime_error("nothing has the keyboard focus");
        }
        return focused;
    }

    static void Press(const QtKey& key, int repeats)
    {
        for (int press = 0; press <= repeats; ++press) {
            QKeyEvent down(QEvent::KeyPress, key.key, key.modifiers, key.text, press > 0);
            QApplication::sendEvent(Focused(), &down);
        }
        if (QWidget* focused = QApplication::focusWidget()) {
            QKeyEvent up(QEvent::KeyRelease, key.key, key.modifiers, key.text, false);
            QApplication::sendEvent(focused, &up);
        }
    }

    static void TypeText(const QString& text)
    {
        for (const uint c : text.toUcs4()) {
            const QString character = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            const QString upper = character.toUpper();
            const int key = c == ' '            ? Qt::Key_Space
                            : upper.size() == 1 ? upper.at(0).unicode()
                                                : 0;
            Press({key, Qt::NoModifier, character}, 0);
        }
    }

    void Click(const std::string& name) const
    {
        if (name == "box_ok") {
            QWidget* box = Box();
            auto* buttons = box ? box->findChild<QDialogButtonBox*>() : nullptr;
            if (!buttons || buttons->buttons().isEmpty()) {
                throw std::runtime_error("no box with an OK button is up");
            }
            QTest::mouseClick(buttons->buttons().value(0), Qt::LeftButton);
            return;
        }
        QTest::mouseClick(Control(name), Qt::LeftButton);
    }

    void SetText(const std::string& name, const QString& text) const
    {
        auto* edit = qobject_cast<QLineEdit*>(Control(name));
        if (!edit) {
            throw std::runtime_error(name + " is no edit box");
        }
        // Without a seat, a click in an edit box ends Qt's Wayland platform in its input method
        // (QWaylandInputDevice::textInput on no device, seen with Qt 6.4): there the text is
        // set without the click, which gives a focus that nothing there can read anyway.
        if (!m_wayland) {
            QTest::mouseClick(edit, Qt::LeftButton);
        }
        edit->setText(text);
        edit->end(false);
    }

    void WindowAction(const std::string& action)
    {
        QWidget* window = Window();
        if (action == "minimize") {
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            WaitUntil([window] { return window->isMinimized() || !window->isVisible(); });
        } else if (action == "maximize") {
            if (window->isMaximized()) {
                return;
            }
            // Qt takes the state at once, and the compositor's answer comes after: a configure
            // of the size before, still on its way, would put the state back to normal (seen
            // under Debian 13's weston). Maximized is when the window also has the new size the
            // compositor gave it.
            const QSize before = window->size();
            window->setWindowState(Qt::WindowMaximized);
            WaitUntil(
                [window, before] { return window->isMaximized() && window->size() != before; });
        } else if (action == "restore") {
            if (window->isMinimized() || !window->isVisible()) {
                // As a taskbar entry restores a window: shown again and activated.
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
                window->show();
                window->activateWindow();
                WaitUntil([window] { return QApplication::activeWindow() == window; });
            } else {
                window->setWindowState(Qt::WindowNoState);
                WaitUntil([window] { return window->windowState() == Qt::WindowNoState; });
            }
        } else if (action == "close") {
            // Closed, the program ends its event loop (the window stays on the screen until the
            // run time hides it); the answer waits for that end, so that the next request sees
            // the program ended. A close that ends nothing is answered at once.
            window->close();
            m_closeAnswerWaits = Application->Terminated();
        } else {
            throw std::runtime_error("no window action is named " + action);
        }
    }

    void Quit()
    {
        m_quitting = true;
        // Whatever is up is closed the way the user closes it, the box first, then the window.
        QTimer::singleShot(0, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
            }
            if (QWidget* window = Window()) {
                window->close();
            }
        });
    }

    void AnswerState() const
    {
        QWidget* window = Window();
        if (!window) {
            throw std::runtime_error("the main window is gone");
        }
        QWidget* focused = QApplication::focusWidget();
        std::string focus = "null", selection = "null";
        if (focused && focused->parentWidget() == window) {
            focus = Quote(Utf8(focused->objectName()));
            if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
                const QString text = edit->text();
                const int start =
                    edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
                selection = "[" + std::to_string(CodePointsBefore(text, start)) + "," +
                            std::to_string(CodePointsBefore(text, end)) + "]";
            }
        }
        Fields texts;
        for (const char* name : kEdits) {
            texts.emplace_back(name, Quote(Utf8(qobject_cast<QLineEdit*>(Control(name))->text())));
        }
        std::string look = "null";
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            if (qobject_cast<QPushButton*>(Control(name))->isDefault()) {
                look = look == "null" ? Quote(name) : "\"more than one\"";
            }
        }
        const char* state = window->isMinimized() || !window->isVisible() ? "minimized"
                            : window->isMaximized()                       ? "maximized"
                                                                          : "normal";
        std::string box = "null";
        if (QWidget* up = Box()) {
            // The message as a screen reader is told it, which is what a copy gives.
            QAccessibleInterface* alert = QAccessible::queryAccessibleInterface(up);
            const QString text = alert ? alert->text(QAccessible::Value) : QString();
            box =
                Object({{"caption", Quote(Utf8(up->windowTitle()))}, {"text", Quote(Utf8(text))}});
        }
        Answer({{"focus", focus},
                {"selection", selection},
                {"texts", Object(texts)},
                {"default", look},
                {"window", Quote(state)},
                {"title", Quote(Utf8(window->windowTitle()))},
                {"box", box},
                {"ended", "null"}});
    }

    LineQueue& m_lines;
    std::map<std::string, std::string> m_cannot;
    bool m_wayland = false;
    bool m_serving = false;
    bool m_inAction = false;
    bool m_quitting = false;
    bool m_closeAnswerWaits = false;
    std::optional<Fields> m_pending;
    std::optional<Fields> m_deferred;
    QTimer m_boxPoll;
};

} // namespace

// Qt 6.4's Wayland display can deadlock in its destructor: it waits for its event thread, which
// waits in wl_display_read_events for a read the main thread prepared (seen about once in twenty
// ends under a loaded headless weston, in ~QWaylandDisplay). So on Wayland the driver makes the
// application object itself, as tests/wayland/wayland_window_test.cpp does, and the program's run
// time, which then leaves it alone, ends whole; only the toolkit's own teardown is skipped, at the
// very end. The offscreen run goes through every teardown, with the sanitizers' leak check.
bool OnWayland()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    return platform.startsWith("wayland") ||
           (platform.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
            !qEnvironmentVariableIsSet("DISPLAY"));
}

int main(int argc, char** argv)
{
    std::unique_ptr<QApplication> waylandApplication;
    if (OnWayland()) {
        // As the backend has it: the layout scales itself, Qt must not scale it again.
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        waylandApplication = std::make_unique<QApplication>(argc, argv);
    }
    LineQueue lines;
    lines.Start();
    std::unique_ptr<QtDriver> driver;
    bool quitting = false;
    bool closeAnswerWaits = false;
    const int exitCode = TRunTime::Execute([&] {
        Application->Initialize();
        Application->CreateForm(Form1);
        driver = std::make_unique<QtDriver>(lines);
        QTimer::singleShot(0, driver.get(), [&driver] {
            try {
                driver->Start();
            } catch (const std::exception& error) {
                std::cerr << "the driver could not start: " << error.what() << '\n';
                std::exit(2);
            }
        });
        Application->Run();
        driver->Stop();
        quitting = driver->Quitting();
        closeAnswerWaits = driver->CloseAnswerWaits();
        driver.reset();
    });
    if (closeAnswerWaits) {
        Answer({});
    }
    if (!quitting) {
        QtDriver::ServeAfterTheEnd(lines, exitCode);
    }
    if (waylandApplication) {
        lines.Join();
        std::cout.flush();
        std::_Exit(0);
    }
    return 0;
}
