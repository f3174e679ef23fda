/*
 * Checks which display a request and the environment lead to, and which message explains why none
 * can be used. The fixture gives each test an empty runtime folder and clears the two display
 * variables, and listening Unix sockets take the place of compositors. The table's test sets the
 * variables, starts the sockets and only then asks ChooseDisplay, comparing the problem it
 * returns. Two tests at the end cover an absolute socket path and the default socket name.
 */
#include "platform/linux/display.h"
#include "rtl/resource_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace radix_linux;

namespace {

// A display number that no X server can have: such a display cannot be reached. A reachable one
// needs a server, which the black-box tests start (tests/blackbox/command_line_test.sh).
constexpr const char* kNoXServer = ":65000";

// Built from the same resource string as the message under test, so the table pins down which
// display is named and not the wording around it.
std::string CannotOpen(const std::string& display)
{
    return resource_strings::FormatWithText(resource_strings::kCannotOpenDisplay, display);
}

// A Unix socket that listens: as far as a client's connect can tell, a Wayland compositor.
class ListeningSocket
{
public:
    explicit ListeningSocket(const std::string& path)
    {
        // Zero-filled, and the copy below stops one byte short of the array, so the path stays
        // null-terminated. A path too long for sun_path would be cut without an error.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Stops at the first call that fails, so bind never sees a bad descriptor. Nothing here
        // calls accept: the backlog alone lets a client's connect succeed.
        m_listening =
            m_socket >= 0 &&
            ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 4) == 0;
    }
    // Closing leaves the socket's file in the folder; the fixture unlinks it.
    ~ListeningSocket()
    {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    // A copy would close the same descriptor twice.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    bool Listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
};

// The environment of each case: a runtime folder of its own, and DISPLAY and WAYLAND_DISPLAY
// unset unless the case sets them. Everything is put back afterwards.
class DisplayEnvironment : public testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, since mkdtemp puts the folder's real name over the X's.
        char folder[] = "/tmp/radix-display-test-XXXXXX";
        // On failure SetUp returns here with m_saved still empty, so TearDown, which runs all the
        // same, leaves the environment alone.
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_runtime = folder;
        for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"}) {
            // Copied into a string at once, because the pointer from getenv may not survive the
            // setenv and unsetenv calls below. A null pointer is kept as nullopt, apart from a
            // variable that is set but empty.
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override
    {
        // Close the sockets, then unlink their files, then remove the folder: rmdir only takes an
        // empty one.
        m_compositors.clear();
        for (const std::string& socket : m_sockets) {
            ::unlink(socket.c_str());
        }
        ::rmdir(m_runtime.c_str());
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // A compositor listening at `name` in the runtime folder.
    void StartCompositor(const std::string& name)
    {
        const std::string path = m_runtime + "/" + name;
        m_compositors.push_back(std::make_unique<ListeningSocket>(path));
        // Recorded before the check, so the file is unlinked even if listening failed after bind.
        // A failed ASSERT only leaves this function; the calling test goes on.
        m_sockets.push_back(path);
        ASSERT_TRUE(m_compositors.back()->Listening()) << path;
    }

    std::string m_runtime;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::vector<std::unique_ptr<ListeningSocket>> m_compositors;
    std::vector<std::string> m_sockets;
};

struct DisplayCase
{
    // Also the name gtest gives the case, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    // nullopt leaves the variable unset, while "" sets it to an empty value; the first two cases
    // expect the same answer for both.
    std::optional<std::string> display;        // DISPLAY
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::vector<std::string> compositors;      // sockets that listen in XDG_RUNTIME_DIR
    DisplayRequest request;
    // nullopt expects success: it equals no text, not even an empty one.
    std::optional<std::string> problem;
};

void PrintTo(const DisplayCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChooseDisplayTable : public DisplayEnvironment,
                           public testing::WithParamInterface<DisplayCase>
{
};

TEST_P(ChooseDisplayTable, SaysWhyNoWindowCanBeShown)
{
    const DisplayCase& c = GetParam();
    if (c.display) {
        ::setenv("DISPLAY", c.display->c_str(), 1);
    }
    if (c.waylandDisplay) {
        ::setenv("WAYLAND_DISPLAY", c.waylandDisplay->c_str(), 1);
    }
    for (const std::string& compositor : c.compositors) {
        StartCompositor(compositor);
    }
    const DisplayChoice choice = ChooseDisplay(c.request);
    EXPECT_EQ(choice.problem, c.problem);
    // Only a reachable X display is ever to be used instead of Wayland; no case here has one.
    EXPECT_FALSE(choice.useX11);
}

const std::string kNoDisplay(resource_strings::kNoDisplay);
using enum DisplayServer;

// Who gets named depends on the request. With no server chosen, a dead compositor and DISPLAY at
// :65000 blame :65000. With X11 and then Wayland chosen, the same DISPLAY fails first, Wayland
// falls back to wayland-0, and that last name is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseDisplayTable,
    testing::Values(
        DisplayCase{"nothing_set", {}, {}, {}, {}, kNoDisplay},
        DisplayCase{"display_set_empty", "", "", {}, {}, kNoDisplay},
        DisplayCase{"compositor_listens", {}, "wl", {"wl"}, {}, std::nullopt},
        DisplayCase{"compositor_gone", {}, "gone", {"wl"}, {}, CannotOpen("gone")},
        DisplayCase{"compositor_gone_and_x_unreachable",
                    kNoXServer,
                    "gone",
                    {},
                    {},
                    CannotOpen(kNoXServer)},
        DisplayCase{"named_x_display_outranks_the_compositor",
                    {},
                    "wl",
                    {"wl"},
                    {kNoXServer, {}},
                    CannotOpen(kNoXServer)},
        DisplayCase{"wayland_chosen_takes_wayland_0_when_unset",
                    {},
                    {},
                    {"wayland-0"},
                    {{}, {Wayland}},
                    std::nullopt},
        DisplayCase{"wayland_chosen_and_wayland_0_gone",
                    {},
                    {},
                    {},
                    {{}, {Wayland}},
                    CannotOpen("wayland-0")},
        DisplayCase{"x11_chosen_in_a_wayland_session", {}, "wl", {"wl"}, {{}, {X11}}, kNoDisplay},
        DisplayCase{"the_first_of_the_chosen_that_answers",
                    {},
                    "wl",
                    {"wl"},
                    {{}, {X11, Wayland}},
                    std::nullopt},
        DisplayCase{"the_last_of_the_chosen_says_why",
                    kNoXServer,
                    {},
                    {},
                    {{}, {X11, Wayland}},
                    CannotOpen("wayland-0")},
        DisplayCase{"another_platform_is_the_toolkits", {}, {}, {}, {{}, {Other}}, std::nullopt}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST_F(DisplayEnvironment, AnAbsoluteWaylandDisplayIsThePathOfTheSocket)
{
    // Started while m_runtime is still the runtime folder; the variable then points elsewhere, so
    // only the absolute path can lead to the socket. TearDown uses m_runtime and still finds the
    // file.
    StartCompositor("elsewhere");
    ::setenv("WAYLAND_DISPLAY", (m_runtime + "/elsewhere").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    EXPECT_EQ(ChooseDisplay({}).problem, std::nullopt);
}

TEST_F(DisplayEnvironment, WaylandDisplayNameIsLibwaylandsDefaultWhenUnset)
{
    EXPECT_EQ(WaylandDisplayName(), "wayland-0");
    ::setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    EXPECT_EQ(WaylandDisplayName(), "wayland-7");
}

} // namespace
