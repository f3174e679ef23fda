// The GetThreadId that radix.exe supplies for Windows XP gives each thread's id, by the system's
// function where kernel32 has it and by ntdll's answer, the road XP takes.
#include "platform/win32/win32_xp_imports.h"

#include <gtest/gtest.h>

#include <utility>

using namespace radix_win32;

namespace {

// A call as the run time makes it, through the import's pointer, which is the program's own.
DWORD WINAPI ImportedGetThreadId(HANDLE thread)
{
    return GetThreadId(thread);
}

DWORD WINAPI WaitForTheTest(void* event)
{
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    return 0;
}

TEST(XpImports, GetThreadIdGivesEachThreadsId)
{
    const HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD otherId = 0;
    const HANDLE other = CreateThread(nullptr, 0, &WaitForTheTest, go, 0, &otherId);
    ASSERT_NE(other, nullptr);
    const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
    EXPECT_NE(reinterpret_cast<void*>(&GetThreadId),
              reinterpret_cast<void*>(GetProcAddress(kernel32, "GetThreadId")))
        << "the program calls kernel32's GetThreadId, which Windows XP lacks";

    for (const auto& [road, threadId] : {std::pair{"the program's import", &ImportedGetThreadId},
                                         std::pair{"ntdll", &ThreadIdFromNtdll}}) {
        SCOPED_TRACE(road);
        EXPECT_EQ(threadId(GetCurrentThread()), GetCurrentThreadId());
        EXPECT_EQ(threadId(other), otherId);
        EXPECT_EQ(threadId(go), 0u) << "an event is no thread";
    }
    SetEvent(go);
    WaitForSingleObject(other, INFINITE);
    CloseHandle(other);
    CloseHandle(go);
}

} // namespace
