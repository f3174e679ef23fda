// The conformance driver of the headless null backend: the program itself (the portable layer
// and ui/), run in this process on platform/null, acted on only through the null backend's
// simulation of a user and read back from what the backend recorded.
//
// The backend's event loop runs a script; here the script is the runner's requests, one at a
// time. An error box returns only when the user closes it, so while one is up the requests are
// served from inside the box until one of them closes it.
#include "driver_protocol.h"
#include "main_form_description.h"
#include "platform/application.h"
#include "platform/null/null_backend.h"
#include "platform/null/null_widgets.h"
#include "platform/run_time.h"
#include "ui/Unit1.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

using namespace conformance;

namespace {

// The keys the portable layer knows by name; any other key reaches it as Other.
std::optional<TKey> PortableKey(const std::string& name)
{
    static const std::pair<const char*, TKey> kKeys[] = {
        {"Tab", TKey::Tab},     {"Enter", TKey::Enter}, {"Escape", TKey::Escape},
        {"Space", TKey::Space}, {"Left", TKey::Left},   {"Right", TKey::Right},
        {"Up", TKey::Up},       {"Down", TKey::Down},   {"F1", TKey::F1},
    };
    for (const auto& [known, key] : kKeys) {
        if (name == known) {
            return key;
        }
    }
    return std::nullopt;
}

// The character a key types without Ctrl or Alt, or nothing.
std::optional<std::string> TypedBy(const Chord& chord)
{
    const std::string& key = chord.key;
    if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
        return std::string(1, chord.shift ? key[0] : static_cast<char>(key[0] - 'A' + 'a'));
    }
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        return key;
    }
    if (key.size() == 7 && key.starts_with("Numpad") && key[6] >= '0' && key[6] <= '9') {
        return key.substr(6);
    }
    return std::nullopt;
}

bool IsKeyName(const std::string& key)
{
    static const char* const kOthers[] = {"Home", "End", "Backspace", "Delete"};
    for (const char* other : kOthers) {
        if (key == other) {
            return true;
        }
    }
    if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
        const int number = std::stoi(key.substr(1));
        return number >= 1 && number <= 12 && key == "F" + std::to_string(number);
    }
    return PortableKey(key) || TypedBy(Chord{.key = key});
}

class NullDriver
{
public:
    explicit NullDriver(NullBackend& backend) : m_backend(backend)
    {
        m_backend.whileErrorBoxIsUp = [this](const NullErrorBox& box) { ServeWhileBoxIsUp(box); };
    }

    // One step of the event loop: one request; the loop runs again until the program ends.
    void Step()
    {
        if (!m_announced) {
            m_announced = true;
            Ready("null", {});
        }
        if (m_quitting) {
            m_backend.CloseBox(*Form1);
        } else if (const auto line = NextLine()) {
            Serve(*line);
        } else {
            m_quitting = true; // the runner went away: end as if it had said quit
            m_backend.CloseBox(*Form1);
        }
        m_backend.script.push_back([this] { Step(); });
    }

    // The requests after the program ended: only its state and the quit.
    static void ServeAfterTheEnd(int exitCode, bool quitting)
    {
        if (quitting) {
            return;
        }
        while (const auto line = NextLine()) {
            if (AnswerAfterTheEnd(*line, exitCode)) {
                return;
            }
        }
    }

    bool Quitting() const { return m_quitting; }

private:
    void Serve(const std::string& line)
    {
        // An action that brings up the error box is answered once the box is up (the program
        // waits inside the box then); its key's fate is not settled at that moment.
        bool answered = false;
        bool* const outer = m_unanswered;
        m_unanswered = &answered;
        try {
            Act(line, answered);
        } catch (const std::exception& error) {
            if (!answered) {
                Refuse(error.what());
            }
        }
        m_unanswered = outer;
    }

    void AnswerOnce(bool& answered, const Fields& fields)
    {
        if (!answered) {
            answered = true;
            Answer(fields);
        }
    }

    void Act(const std::string& line, bool& answered)
    {
        {
            const Request request = ParseRequest(line);
            const std::string& verb = request.Verb();
            if (verb == "state") {
                AnswerState();
                answered = true;
            } else if (verb == "quit") {
                AnswerOnce(answered, {});
                m_quitting = true;
                if (!m_box) {
                    m_backend.CloseBox(*Form1);
                }
            } else if (verb == "keys") {
                const std::string fate = Keys(ParseChord(request.Text(1)), 0);
                AnswerOnce(answered, {{"key", Quote(fate)}});
            } else if (verb == "hold") {
                const std::string fate =
                    Keys(ParseChord(request.Text(1)), static_cast<int>(request.Number(2)));
                AnswerOnce(answered, {{"key", Quote(fate)}});
            } else if (verb == "type") {
                TypeText(request.Text(1));
                AnswerOnce(answered, {});
            } else if (verb == "click") {
                Click(request.Text(1));
                AnswerOnce(answered, {});
            } else if (verb == "set_text") {
                SetText(request.Text(1), request.Text(2));
                AnswerOnce(answered, {});
            } else if (verb == "window") {
                Window(request.Text(1));
                AnswerOnce(answered, {});
            } else {
                throw std::runtime_error("no verb is named " + verb);
            }
        }
    }

    // The box is up until a request closes it; the program waits for the box meanwhile.
    void ServeWhileBoxIsUp(const NullErrorBox& box)
    {
        if (m_unanswered) {
            AnswerOnce(*m_unanswered, {});
        }
        m_box = &box;
        m_boxClosed = false;
        while (!m_boxClosed && !m_quitting) {
            const auto line = NextLine();
            if (!line) {
                m_quitting = true;
                break;
            }
            Serve(*line);
        }
        m_box = nullptr;
    }

    TControl& Control(const std::string& name) const
    {
        auto* control = dynamic_cast<TControl*>(Form1->FindComponent(name));
        if (!control) {
            throw std::runtime_error("the window has no control " + name);
        }
        return *control;
    }

    // "taken" or "left": whether the portable layer took the last key.
    std::string Keys(const Chord& chord, int repeats)
    {
        if (!IsKeyName(chord.key)) {
            throw std::runtime_error("no key is named " + chord.key);
        }
        if (m_box) {
            // The box's OK button has the focus: Enter, Space and Escape close it; the rest
            // changes nothing the protocol reads.
            if (chord.key == "Enter" || chord.key == "Space" || chord.key == "Escape") {
                m_boxClosed = true;
            }
            return "left";
        }
        bool taken = false;
        for (int press = 0; press <= repeats && !m_box; ++press) {
            taken = PressOnce(chord, press > 0);
        }
        return taken ? "taken" : "left";
    }

    bool PressOnce(const Chord& chord, bool autoRepeat)
    {
        const TShiftState shift{chord.shift, chord.ctrl, chord.alt};
        const std::optional<TKey> portable = PortableKey(chord.key);
        const std::optional<std::string> typed = TypedBy(chord);
        const TKey key = portable ? *portable : typed ? TKey::Character : TKey::Other;
        if (m_backend.PressKey(key, shift, autoRepeat)) {
            return true;
        }
        // What the edit box itself does with the keys the null backend leaves to it.
        auto* edit = dynamic_cast<NullEdit*>(m_backend.FocusedWidget());
        if (!edit || chord.ctrl || chord.alt) {
            return false;
        }
        if (typed) {
            m_backend.Type(*typed);
        } else if (chord.key == "Home" && !chord.shift) {
            edit->PlaceCaret(0);
        } else if (chord.key == "End" && !chord.shift) {
            edit->PlaceCaret(edit->text.size());
        } else if ((chord.key == "Backspace" || chord.key == "Delete") && !chord.shift) {
            if (edit->selectionLength == 0) {
                const std::size_t caret = edit->caret;
                if (chord.key == "Backspace" && caret > 0) {
                    std::size_t from = caret - 1;
                    while (from > 0 &&
                           (static_cast<unsigned char>(edit->text[from]) & 0xC0) == 0x80) {
                        --from;
                    }
                    edit->text.erase(from, caret - from);
                    edit->PlaceCaret(from);
                } else if (chord.key == "Delete" && caret < edit->text.size()) {
                    std::size_t to = caret + 1;
                    while (to < edit->text.size() &&
                           (static_cast<unsigned char>(edit->text[to]) & 0xC0) == 0x80) {
                        ++to;
                    }
                    edit->text.erase(caret, to - caret);
                }
            } else {
                m_backend.Type("");
            }
        }
        return false;
    }

    // One key press a character: the portable layer sees each as a character key.
    void TypeText(const std::string& text)
    {
        for (std::size_t at = 0; at < text.size();) {
            std::size_t next = at + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
                ++next;
            }
            if (m_box) {
                break; // the box takes the keys, and types nothing the protocol reads
            }
            const std::string character = text.substr(at, next - at);
            if (character == " ") {
                m_backend.PressKey(TKey::Space);
            } else if (!m_backend.PressKey(TKey::Character)) {
                m_backend.Type(character);
            }
            at = next;
        }
    }

    void Click(const std::string& name)
    {
        if (name == "box_ok") {
            if (!m_box) {
                throw std::runtime_error("no box is up");
            }
            m_boxClosed = true;
            return;
        }
        if (m_box) {
            return; // the box is modal: a click on the window does nothing
        }
        TControl& control = Control(name);
        if (auto* button = dynamic_cast<TButton*>(&control)) {
            m_backend.LeftClick(*button);
        } else {
            // A click in the middle of a short text lands after it.
            auto& edit = dynamic_cast<TEdit&>(control);
            m_backend.LeftClick(edit, m_backend.Edit(edit)->text.size());
        }
    }

    // As a paste leaves it: the box clicked into, its whole text replaced, the caret at the end.
    void SetText(const std::string& name, const std::string& text)
    {
        auto* edit = dynamic_cast<TEdit*>(&Control(name));
        if (!edit) {
            throw std::runtime_error(name + " is no edit box");
        }
        if (m_box) {
            throw std::runtime_error("the error box is up");
        }
        Click(name);
        NullEdit& widget = *m_backend.Edit(*edit);
        widget.selectionStart = 0;
        widget.selectionLength = widget.text.size();
        m_backend.Type(text);
    }

    void Window(const std::string& action)
    {
        if (m_box) {
            throw std::runtime_error("the error box is up");
        }
        if (action == "minimize") {
            m_backend.MinimizeBox(*Form1);
        } else if (action == "maximize") {
            m_backend.ChangeWindowState(*Form1, TWindowState::wsMaximized);
        } else if (action == "restore") {
            if (m_backend.applicationMinimized) {
                m_backend.RestoreApplication();
            } else {
                m_backend.ChangeWindowState(*Form1, TWindowState::wsNormal);
            }
        } else if (action == "close") {
            m_backend.CloseBox(*Form1);
        } else {
            throw std::runtime_error("no window action is named " + action);
        }
    }

    void AnswerState() const
    {
        std::string focus = "null", selection = "null";
        if (!m_box) {
            for (const char* name : kControls) {
                auto& control = Control(name);
                NullControlBase* widget = nullptr;
                if (auto* edit = dynamic_cast<TEdit*>(&control)) {
                    widget = m_backend.Edit(*edit);
                } else {
                    widget = m_backend.Button(static_cast<TButton&>(control));
                }
                if (widget && widget == m_backend.FocusedWidget()) {
                    focus = Quote(name);
                }
            }
            if (auto* edit = dynamic_cast<NullEdit*>(m_backend.FocusedWidget())) {
                const std::size_t start = CodePoints(edit->text.substr(0, edit->selectionStart));
                const std::size_t length = CodePoints(edit->SelectedText());
                selection =
                    "[" + std::to_string(start) + "," + std::to_string(start + length) + "]";
            }
        }
        Fields texts;
        for (const char* name : kEdits) {
            texts.emplace_back(name,
                               Quote(m_backend.Edit(static_cast<TEdit&>(Control(name)))->text));
        }
        std::string look = "null";
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            if (m_backend.Button(static_cast<TButton&>(Control(name)))->defaultLook) {
                look = look == "null" ? Quote(name) : "\"more than one\"";
            }
        }
        const NullForm& window = *m_backend.Form(*Form1);
        const char* state = m_backend.applicationMinimized || !window.visible   ? "minimized"
                            : Form1->WindowState() == TWindowState::wsMaximized ? "maximized"
                                                                                : "normal";
        std::string box = "null";
        if (m_box) {
            box = Object({{"caption", Quote(m_box->caption)},
                          {"text", Quote(m_box->text)},
                          {"shown", Quote(m_box->shown)}});
        }
        Answer({{"focus", focus},
                {"selection", selection},
                {"texts", Object(texts)},
                {"default", look},
                {"window", Quote(state)},
                {"title", Quote(window.text)},
                {"box", box},
                {"ended", "null"}});
    }

    NullBackend& m_backend;
    bool m_announced = false;
    bool m_quitting = false;
    const NullErrorBox* m_box = nullptr;
    bool* m_unanswered = nullptr;
    bool m_boxClosed = false;
};

} // namespace

int main()
{
    std::unique_ptr<NullDriver> driver;
    const int exitCode = TRunTime::Execute(
        [] {
            Application->Initialize();
            Application->CreateForm(Form1);
            Application->Run();
        },
        [&] {
            auto backend = std::make_unique<NullBackend>();
            backend->resources["TFORM1"] = kMainFormDescription;
            driver = std::make_unique<NullDriver>(*backend);
            backend->script.push_back([&driver] { driver->Step(); });
            return backend;
        });
    NullDriver::ServeAfterTheEnd(exitCode, driver && driver->Quitting());
    return 0;
}
