/*
 * Prints each check as a line on standard output and counts checks and failures across scenarios.
 * Require, RequireTrue and Abort build on Expect and ExpectTrue and throw ScenarioAborted once the
 * failure is printed and counted, so whoever catches it need not report it again.
 */
#include "report.h"

#include <cstdio>

void Report::Line(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed line by line, so that the findings so far are not lost if the driver is stopped.
    std::fflush(stdout);
}

void Report::BeginScenario(std::string_view name)
{
    m_scenario = name;
    Line("# " + m_scenario);
}

bool Report::Expect(std::string_view what, std::string_view expected, std::string_view found)
{
    ++m_checks;
    if (expected == found) {
        Line("ok - " + m_scenario + ": " + std::string(what) + ": " + std::string(found));
        return true;
    }
    ++m_failures;
    Line("FAIL - " + m_scenario + ": " + std::string(what) + ": expected " + std::string(expected) +
         ", found " + std::string(found));
    return false;
}

// Numbers are compared as decimal text. The counting is left to the text overload, so a check
// counts once.
bool Report::Expect(std::string_view what, long long expected, long long found)
{
    return Expect(what, std::to_string(expected), std::to_string(found));
}

bool Report::ExpectTrue(std::string_view what, bool condition, std::string_view found)
{
    ++m_checks;
    if (condition) {
        Line("ok - " + m_scenario + ": " + std::string(what));
        return true;
    }
    ++m_failures;
    Line("FAIL - " + m_scenario + ": " + std::string(what) + ": found " + std::string(found));
    return false;
}

void Report::Require(std::string_view what, std::string_view expected, std::string_view found)
{
    if (!Expect(what, expected, found)) {
        Line("  (" + m_scenario + " cannot go on)");
        throw ScenarioAborted{};
    }
}

void Report::RequireTrue(std::string_view what, bool condition, std::string_view found)
{
    if (!ExpectTrue(what, condition, found)) {
        Line("  (" + m_scenario + " cannot go on)");
        throw ScenarioAborted{};
    }
}

void Report::Abort(std::string_view what, std::string_view found)
{
    // Goes through RequireTrue so that an abort counts as one failed check.
    RequireTrue(what, false, found);
    throw ScenarioAborted{}; // not reached
}

void Report::Note(std::string_view text)
{
    Line("  " + std::string(text));
}
