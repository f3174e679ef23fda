// What each show command a starter can pass asks of the main window: only a maximized start and
// a minimized one that does not activate change how it comes up; every other command (shown,
// restored, hidden, minimized and activated, and values no command has) leaves it as its
// description says. The Wine driver starts the program with these commands for real.
#include "platform/win32/win32_startup.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace radix_win32;

namespace {

struct ShowCommandCase
{
    int showCommand;
    TStartupShow asked;
};

void PrintTo(const ShowCommandCase& c, std::ostream* out)
{
    *out << "show command " << c.showCommand;
}

class StartupShow : public testing::TestWithParam<ShowCommandCase>
{
};

TEST_P(StartupShow, FollowsTheStartersShowCommand)
{
    EXPECT_EQ(StartupShowOf(GetParam().showCommand), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Commands, StartupShow,
                         testing::Values(ShowCommandCase{SW_SHOWMAXIMIZED, TStartupShow::Maximized},
                                         ShowCommandCase{SW_SHOWMINNOACTIVE,
                                                         TStartupShow::Minimized},
                                         ShowCommandCase{SW_SHOWDEFAULT, TStartupShow::Default},
                                         ShowCommandCase{SW_SHOWNORMAL, TStartupShow::Default},
                                         ShowCommandCase{SW_HIDE, TStartupShow::Default},
                                         ShowCommandCase{SW_SHOWMINIMIZED, TStartupShow::Default},
                                         ShowCommandCase{SW_SHOW, TStartupShow::Default},
                                         ShowCommandCase{SW_MINIMIZE, TStartupShow::Default},
                                         ShowCommandCase{SW_FORCEMINIMIZE, TStartupShow::Default},
                                         ShowCommandCase{-1, TStartupShow::Default}));

} // namespace
