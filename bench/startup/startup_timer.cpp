// Times programs from exec until their main window is mapped and painted, and takes their peak
// memory (VmHWM) at that moment, on the X display in DISPLAY, which a window manager manages.
//
//   startup_timer [--runs N] [--warmup N] [--baseline NAME] --probe X,Y,RRGGBB ...
//                 NAME=PROGRAM ...
//
// The programs run one at a time, in turns, each round in the opposite order of the last, so
// that a drift of the machine's speed falls on all of them alike. "Mapped" is when the window
// manager lists a window of the new process and it is viewable; "painted" is when every probe
// (a point in the window's client area and the colour the finished window has there) shows
// its colour on the screen. The report gives medians per program and each program's ratios
// to the baseline. It measures; it judges nothing.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Bounds two waits separately: in Measure from the launch to the painted window, and in Stop from
// the end of the process to an empty client list.
constexpr auto kRunDeadline = 30s;
// The pause between two looks at the screen. A time is read after a look succeeds, so it can be
// late by about this much plus the look's own round trips to the X server.
constexpr auto kPollInterval = 500us;

// The point counts from the window's client origin, not from the screen's; Painted adds the
// origin. The colour is 0xRRGGBB with the top byte zero, because it is compared for equality with
// what ScreenColour returns.
struct Probe
{
    int x = 0;
    int y = 0;
    std::uint32_t colour = 0;
};

struct Program
{
    std::string name;
    std::string path;
};

// Both times count from the same instant just before the fork, so paintedMs includes mappedMs. A
// peakKiB of -1 means that no peak could be read.
struct Sample
{
    double mappedMs = 0;
    double paintedMs = 0;
    long peakKiB = 0;
};

struct Options
{
    int runs = 20;
    int warmup = 2;
    // Empty means not given; ParseOptions then puts the last program's name here.
    std::string baseline;
    std::vector<Probe> probes;
    std::vector<Program> programs;
};

// Exits with 2, while a failure during measuring makes main return 1. Since it does not return,
// the callers need no value or branch for bad input after calling it.
[[noreturn]] void Usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "startup_timer: %s\nusage: startup_timer [--runs N] [--warmup N] "
                 "[--baseline NAME] --probe X,Y,RRGGBB ... NAME=PROGRAM ...\n",
                 problem.c_str());
    std::exit(2);
}

// The whole text has to be a number: for "12a" from_chars stops at the "a", end is not the end of
// the text, and the program exits through Usage. Empty text, a leading space or plus, a "0x"
// prefix and a value beyond int are refused too.
int ParseNumber(std::string_view text, int base = 10)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        Usage("not a number: " + std::string(text));
    }
    return value;
}

Probe ParseProbe(std::string_view text)
{
    const auto first = text.find(',');
    // Without a first comma, first is npos and first + 1 wraps round to 0, so this search is still
    // well defined and the test below catches both cases.
    const auto second = text.find(',', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        Usage("a probe is X,Y,RRGGBB: " + std::string(text));
    }
    // For "10,20,FF0000" the commas are at 2 and 5, so the parts are "10", two characters from 3
    // ("20") and "FF0000", the last one read in base 16.
    return Probe{ParseNumber(text.substr(0, first)),
                 ParseNumber(text.substr(first + 1, second - first - 1)),
                 static_cast<std::uint32_t>(ParseNumber(text.substr(second + 1), 16))};
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Moves i on to the option's value, so the loop's own ++i then steps past it. Call it once
        // per option, as each call consumes an argument.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage(argument + " needs a value");
            }
            return argv[++i];
        };
        if (argument == "--runs") {
            options.runs = ParseNumber(value());
        } else if (argument == "--warmup") {
            options.warmup = ParseNumber(value());
        } else if (argument == "--baseline") {
            options.baseline = value();
        } else if (argument == "--probe") {
            options.probes.push_back(ParseProbe(value()));
        } else if (const auto equals = argument.find('='); equals != std::string::npos) {
            // Split at the first "=", so a path may contain more of them: "a=/x=y" is the program
            // a at /x=y.
            options.programs.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
        } else {
            Usage("unknown argument " + argument);
        }
    }
    // The later code relies on these: Median and Range need at least one sample per program, and
    // with no probes Painted would be true for any window as soon as it is mapped.
    if (options.programs.empty() || options.probes.empty() || options.runs < 1) {
        Usage("needs at least one program, one probe and one run");
    }
    if (options.baseline.empty()) {
        options.baseline = options.programs.back().name;
    }
    return options;
}

// --- The X side: the window manager's client list, a window's process, pixels on screen ----

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands out replies allocated with malloc that the caller must free. A failed request gives
// null, which the pointer holds without calling free, so callers test the result before reading
// it.
template <typename Reply>
ReplyPtr<Reply> Owned(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Holds one connection for the whole session. Each query sends its request and waits for the
// reply, so the answer is the server's state at that moment. Copying is ruled out because the
// destructor closes the connection.
class Display
{
public:
    Display()
    {
        // xcb_connect does not return null on failure; the error has to be asked for from the
        // connection it returns.
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            throw std::runtime_error("cannot open the display in DISPLAY");
        }
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        m_littleEndianImages = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
        m_clientList = Atom("_NET_CLIENT_LIST");
        m_windowPid = Atom("_NET_WM_PID");
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Reads the list that the window manager keeps on the root window. It is empty both when no
    // window is managed and when the property is missing or unreadable. The limit of 1024 counts
    // 32-bit units, hence windows.
    std::vector<xcb_window_t> Clients()
    {
        const auto reply = Owned(xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, m_root, m_clientList, XCB_ATOM_WINDOW, 0, 1024),
            nullptr));
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        // The length is in bytes and a window id takes four: 12 bytes are 3 windows.
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        std::vector<xcb_window_t> clients;
        clients.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            clients.push_back(windows[i]);
        }
        return clients;
    }

    // The viewable window that the window manager lists for the process, if there is one yet.
    std::optional<xcb_window_t> ViewableWindowOf(pid_t pid)
    {
        for (const xcb_window_t window : Clients()) {
            const auto owner = Owned(xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, 0, window, m_windowPid, XCB_ATOM_CARDINAL, 0, 1),
                nullptr));
            // A window may close between the listing and this request, which leaves no reply, and
            // a program need not set the property at all; such windows are passed over. The match
            // is with the launched process itself, not with children it may start.
            if (!owner || owner->format != 32 || xcb_get_property_value_length(owner.get()) != 4 ||
                *static_cast<const std::uint32_t*>(xcb_get_property_value(owner.get())) !=
                    static_cast<std::uint32_t>(pid)) {
                continue;
            }
            const auto attributes = Owned(xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
            // Viewable means that the window and all its ancestors are mapped, so a window inside
            // a frame that is not yet mapped does not count.
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
                return window;
            }
        }
        return std::nullopt;
    }

    // Where the window's client area begins on the screen.
    std::optional<std::pair<int, int>> Origin(xcb_window_t window)
    {
        // Translated to the root rather than taken from the window's geometry, whose position is
        // relative to its parent, and that may be the window manager's frame.
        const auto reply = Owned(xcb_translate_coordinates_reply(
            m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
        if (!reply) {
            return std::nullopt;
        }
        return std::pair<int, int>{reply->dst_x, reply->dst_y};
    }

    // Reads one pixel of the root window, so it sees what is really on the screen there, including
    // another window lying on top. A point off the screen makes the request fail and gives no
    // colour.
    std::optional<std::uint32_t> ScreenColour(int x, int y)
    {
        const auto reply = Owned(xcb_get_image_reply(
            m_connection,
            xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                          static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1, ~0u),
            nullptr));
        if (!reply || xcb_get_image_data_length(reply.get()) < 4) {
            return std::nullopt;
        }
        const std::uint8_t* bytes = xcb_get_image_data(reply.get());
        // The server states the byte order of its images, and it need not be this machine's. For
        // 0xFF8040 the bytes are 40 80 FF 00 with the least significant first and 00 FF 80 40
        // otherwise; both branches give the same value.
        const std::uint32_t value =
            m_littleEndianImages
                ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t{bytes[3]} << 24
                : bytes[3] | bytes[2] << 8 | bytes[1] << 16 | std::uint32_t{bytes[0]} << 24;
        // The top byte is not part of the colour and may hold anything, while a probe has only 24
        // bits.
        return value & 0xFFFFFF;
    }

private:
    xcb_atom_t Atom(const std::string& name)
    {
        const auto reply = Owned(xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr));
        if (!reply) {
            throw std::runtime_error("cannot intern " + name);
        }
        return reply->atom;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    bool m_littleEndianImages = true;
    xcb_atom_t m_clientList = 0;
    xcb_atom_t m_windowPid = 0;
};

// --- One run ----------------------------------------------------------------------------

pid_t Launch(const std::string& path)
{
    // The child keeps its process id across execv, so the id returned here is the one
    // ViewableWindowOf looks for.
    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid == 0) {
        // What the program says on its way is of no interest here.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
        execv(path.c_str(), arguments);
        // Reached only if execv fails. _exit leaves alone the output buffers copied from the
        // parent, which exit would flush a second time. The parent sees such a failure as a window
        // that does not appear before the deadline.
        _exit(127);
    }
    return pid;
}

// Call it while the process is still running, since an ended one has no such line and gives -1. In
// a line such as "VmHWM: 51234 kB" the number is read from behind the six characters of the label,
// and strtol stops at the unit.
long PeakMemoryKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ends the process and reaps it, then waits for the client list to become empty. That covers every
// managed window, so any other window open on this display makes each call wait for the full
// deadline.
void Stop(Display& display, pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The next run starts on an empty screen: the window manager has let go of the window.
    const auto end = Clock::now() + kRunDeadline;
    while (!display.Clients().empty() && Clock::now() < end) {
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Stops at the first probe that differs. A pixel that could not be read is an empty optional,
// which equals no colour, so it counts as not painted.
bool Painted(Display& display, std::pair<int, int> origin, const std::vector<Probe>& probes)
{
    return std::all_of(probes.begin(), probes.end(), [&](const Probe& probe) {
        return display.ScreenColour(origin.first + probe.x, origin.second + probe.y) ==
               probe.colour;
    });
}

Sample Measure(Display& display, const Program& program, const std::vector<Probe>& probes)
{
    Sample sample;
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(program.path);
    const auto deadline = start + kRunDeadline;
    std::optional<std::pair<int, int>> origin;
    while (true) {
        // Checked before each look; the process is stopped before the throw so that it does not
        // outlive the failed run.
        if (Clock::now() > deadline) {
            Stop(display, pid);
            throw std::runtime_error(program.name + ": no painted window within the deadline");
        }
        // The search for the window ends once its origin is known; later looks only read pixels.
        // If the origin cannot be had, the next look finds the window again and overwrites
        // mappedMs.
        if (!origin) {
            if (const auto window = display.ViewableWindowOf(pid)) {
                sample.mappedMs = MillisecondsSince(start);
                origin = display.Origin(*window);
            }
        }
        if (origin && Painted(display, *origin, probes)) {
            sample.paintedMs = MillisecondsSince(start);
            // Read after the clock, so that reading /proc is not part of the painted time, and
            // before Stop, while the process still exists.
            sample.peakKiB = PeakMemoryKiB(pid);
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    Stop(display, pid);
    return sample;
}

// --- The report -------------------------------------------------------------------------

template <typename Field>
double Median(const std::vector<Sample>& samples, Field field)
{
    std::vector<double> values;
    for (const Sample& sample : samples) {
        values.push_back(static_cast<double>(field(sample)));
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // With an even count this is the mean of the two middle values: 1, 2, 3, 10 gives middle = 2
    // and (2 + 3) / 2 = 2.5. At least one sample is required.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
std::pair<double, double> Range(const std::vector<Sample>& samples, Field field)
{
    const auto [low, high] =
        std::minmax_element(samples.begin(), samples.end(),
                            [&](const Sample& a, const Sample& b) { return field(a) < field(b); });
    return {static_cast<double>(field(*low)), static_cast<double>(field(*high))};
}

// samples[i] holds the runs of options.programs[i]; the two are matched by index alone.
void Report(const Options& options, const std::vector<std::vector<Sample>>& samples)
{
    const auto mapped = [](const Sample& s) { return s.mappedMs; };
    const auto painted = [](const Sample& s) { return s.paintedMs; };
    const auto peak = [](const Sample& s) { return s.peakKiB; };

    std::printf("\n%-10s %5s %11s %12s %17s %15s %17s\n", "program", "runs", "mapped ms",
                "painted ms", "painted min..max", "peak KiB", "peak min..max");
    for (std::size_t i = 0; i < options.programs.size(); ++i) {
        const auto [paintedLow, paintedHigh] = Range(samples[i], painted);
        const auto [peakLow, peakHigh] = Range(samples[i], peak);
        std::printf("%-10s %5zu %11.1f %12.1f %8.1f..%-8.1f %15.0f %8.0f..%-8.0f\n",
                    options.programs[i].name.c_str(), samples[i].size(), Median(samples[i], mapped),
                    Median(samples[i], painted), paintedLow, paintedHigh, Median(samples[i], peak),
                    peakLow, peakHigh);
    }

    const auto baseline =
        std::find_if(options.programs.begin(), options.programs.end(),
                     [&](const Program& program) { return program.name == options.baseline; });
    // A baseline name that matches no program leaves just the table above, without ratios.
    if (baseline == options.programs.end()) {
        return;
    }
    const auto& base = samples[static_cast<std::size_t>(baseline - options.programs.begin())];
    std::printf("\nmedians against %s:\n", options.baseline.c_str());
    for (std::size_t i = 0; i < options.programs.size(); ++i) {
        if (options.programs[i].name == options.baseline) {
            continue;
        }
        // Each figure is the program's median divided by the baseline's, so above 1 means slower
        // or larger than the baseline.
        std::printf("  %s / %s: painted %.3f, mapped %.3f, peak memory %.3f\n",
                    options.programs[i].name.c_str(), options.baseline.c_str(),
                    Median(samples[i], painted) / Median(base, painted),
                    Median(samples[i], mapped) / Median(base, mapped),
                    Median(samples[i], peak) / Median(base, peak));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    try {
        Display display;
        std::vector<std::vector<Sample>> samples(options.programs.size());
        // Warm-up rounds come first: with 2 and 20, rounds 0 and 1 are printed but not kept, and
        // rounds 2 to 21 are.
        for (int round = 0; round < options.warmup + options.runs; ++round) {
            const bool measured = round >= options.warmup;
            for (std::size_t turn = 0; turn < options.programs.size(); ++turn) {
                // Odd rounds run backwards: with three programs, turns 0, 1, 2 start programs 2,
                // 1, 0.
                const std::size_t i = round % 2 ? options.programs.size() - 1 - turn : turn;
                const Sample sample = Measure(display, options.programs[i], options.probes);
                std::printf("%s %-10s mapped %7.1f ms  painted %7.1f ms  peak %7ld KiB\n",
                            measured ? "run   " : "warmup", options.programs[i].name.c_str(),
                            sample.mappedMs, sample.paintedMs, sample.peakKiB);
                std::fflush(stdout);
                if (measured) {
                    samples[i].push_back(sample);
                }
            }
        }
        // Reached only when every run succeeded; an exception from any of them goes to the handler
        // below, and no medians are printed.
        Report(options, samples);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_timer: %s\n", error.what());
        return 1;
    }
    return 0;
}
