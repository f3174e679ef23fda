// What the driver found, one line per check: "ok - what: found" or
// "FAIL - what: expected ..., found ...". A check that a scenario cannot go on without ends the
// scenario (Require), and the driver goes on with the next one.
#pragma once

#include <string>
#include <string_view>

// Thrown by Require; carries nothing, the failure is already reported.
struct ScenarioAborted
{
};

class Report
{
public:
    void BeginScenario(std::string_view name);
    // Compares and reports; true when found equals expected.
    bool Expect(std::string_view what, std::string_view expected, std::string_view found);
    bool Expect(std::string_view what, long long expected, long long found);
    // `found` says what was found when the condition does not hold.
    bool ExpectTrue(std::string_view what, bool condition, std::string_view found);
    // As Expect, but a mismatch ends the scenario.
    void Require(std::string_view what, std::string_view expected, std::string_view found);
    void RequireTrue(std::string_view what, bool condition, std::string_view found);
    [[noreturn]] void Abort(std::string_view what, std::string_view found);
    void Note(std::string_view text);

    int Failures() const { return m_failures; }
    int Checks() const { return m_checks; }

private:
    void Line(std::string_view text);

    std::string m_scenario;
    int m_failures = 0;
    int m_checks = 0;
};
