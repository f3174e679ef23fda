/*
 * Checks how the Linux command line is read and how its help and version requests are answered,
 * using two invented toolkits that differ in how their options are spelt. A table of cases drives
 * ReadCommandLine and compares the request, the X display and the platform it finds. The
 * AnswerRequest tests capture standard output and compare parts of the text along with the exit
 * code.
 */
#include "platform/linux/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using namespace radix_linux;

namespace {

// A toolkit unlike Qt, so that nothing of Qt's can pass for the reader's own: its options are
// spelt with two dashes and taken only so; --display names its X display, --backend its platform.
constexpr std::string_view kTwoDashOptions[] = {"--display", "--backend", "--title"};
// The names given as xDisplay and platform are also in withValue, the list of options that take
// the argument after them. The help text ends in a line break, which the help test compares too.
const ToolkitOptions kTwoDashToolkit{
    .name = "Test",
    .help = "The test toolkit's own options.\n",
    .withValue = kTwoDashOptions,
    .xDisplay = "--display",
    .platform = "--backend",
    .alsoWithOneMoreDash = false,
};

// Qt's way: one dash, and each option with one more as well.
constexpr std::string_view kOneDashOptions[] = {"-display", "-platform", "-title"};
const ToolkitOptions kOneDashToolkit{
    .name = "Other",
    .help = "",
    .withValue = kOneDashOptions,
    .xDisplay = "-display",
    .platform = "-platform",
    .alsoWithOneMoreDash = true,
};

using Request = LinuxCommandLine::Request;

// One command line and what should be read from it. The name becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct ReadCase
{
    std::string name;
    const ToolkitOptions* toolkit;
    std::vector<std::string> arguments;
    Request request;
    // Empty means that no value was found, which is different from a value that is an empty
    // string.
    std::optional<std::string> xDisplay;
    std::optional<std::string> platform;
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadCommandLineTable : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadCommandLineTable, FindsTheRequestAndTheToolkitsDisplay)
{
    const ReadCase& c = GetParam();
    const LinuxCommandLine read = ReadCommandLine(c.arguments, *c.toolkit);
    // Added to each expectation, so that a failure shows the arguments that were read.
    const std::string arguments = testing::PrintToString(c.arguments);
    EXPECT_EQ(read.request, c.request) << arguments;
    EXPECT_EQ(read.xDisplay, c.xDisplay) << arguments;
    EXPECT_EQ(read.platform, c.platform) << arguments;
}

// The last two values of a case are the X display and the platform, {} for none. With the two-dash
// toolkit, "--title" takes "--help" as its value, which leaves Request::Run; "-display" is no
// option of that toolkit, so the "--help" behind it is a request. With the one-dash toolkit,
// "--display" counts as "-display" and yields ":4", and "--title" takes "--version" in the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCommandLineTable,
    testing::Values(ReadCase{"nothing", &kTwoDashToolkit, {}, Request::Run, {}, {}},
                    ReadCase{"help", &kTwoDashToolkit, {"--help"}, Request::Help, {}, {}},
                    ReadCase{"version_after_ignored_arguments",
                             &kTwoDashToolkit,
                             {"file.txt", "-x", "--version"},
                             Request::Version,
                             {},
                             {}},
                    ReadCase{"first_request_wins",
                             &kTwoDashToolkit,
                             {"--version", "--help"},
                             Request::Version,
                             {},
                             {}},
                    ReadCase{"an_options_value_is_never_a_request",
                             &kTwoDashToolkit,
                             {"--title", "--help"},
                             Request::Run,
                             {},
                             {}},
                    ReadCase{"display_and_platform",
                             &kTwoDashToolkit,
                             {"--backend", "x11", "--display", ":3"},
                             Request::Run,
                             ":3",
                             "x11"},
                    ReadCase{"the_toolkits_options_are_read_after_a_request",
                             &kTwoDashToolkit,
                             {"--help", "--display", ":5"},
                             Request::Help,
                             ":5",
                             {}},
                    ReadCase{"an_option_with_no_value_left_is_ignored",
                             &kTwoDashToolkit,
                             {"--version", "--display"},
                             Request::Version,
                             {},
                             {}},
                    ReadCase{"another_toolkits_option_takes_no_value",
                             &kTwoDashToolkit,
                             {"-display", "--help"},
                             Request::Help,
                             {},
                             {}},
                    ReadCase{"one_more_dash_only_where_the_toolkit_takes_it",
                             &kOneDashToolkit,
                             {"--display", ":4", "--title", "--version"},
                             Request::Run,
                             ":4",
                             {}},
                    ReadCase{"a_request_is_never_an_option_with_one_more_dash",
                             &kOneDashToolkit,
                             {"--help", "-platform", "offscreen"},
                             Request::Help,
                             {},
                             "offscreen"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(AnswerRequest, HelpNamesTheToolkitAndEndsWithItsParagraph)
{
    // Capturing has to begin before the call, and fetching the text ends it, so the expectations
    // come after both.
    testing::internal::CaptureStdout();
    const int exitCode = AnswerRequest(Request::Help, kTwoDashToolkit);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    // Only the first line is compared; the word "Test" in it comes from the toolkit's name.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Usage: radix [--help | --version] [Test option]...");
    // The line breaks at both ends make this match a whole line, its indent and spacing included.
    EXPECT_NE(text.find("\n  --version    print the version and exit\n"), std::string::npos)
        << text;
    const std::string_view paragraph = kTwoDashToolkit.help;
    // Must stop the test, not just report: with a text shorter than the paragraph, the unsigned
    // subtraction below would wrap round and substr would throw. For this toolkit the last 32
    // characters are compared.
    ASSERT_GE(text.size(), paragraph.size()) << text;
    EXPECT_EQ(text.substr(text.size() - paragraph.size()), paragraph) << text;
}

TEST(AnswerRequest, VersionStartsWithTheProgramAndItsVersion)
{
    testing::internal::CaptureStdout();
    const int exitCode = AnswerRequest(Request::Version, kTwoDashToolkit);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    // RADIX_VERSION has to be a string literal, since it is joined to "radix " at compile time.
    // Whatever follows the first line is left unchecked.
    EXPECT_EQ(text.substr(0, text.find('\n')), "radix " RADIX_VERSION);
}

} // namespace
