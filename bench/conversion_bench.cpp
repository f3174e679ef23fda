// The conversion core next to the standard library's conversions, on the same inputs in the same
// run, ending with our time over the standard one for each pair. Build with optimisation
// (RelWithDebInfo or Release); the figures are for reading, nothing checks them.
#include "conversion/digits_in_base.h"
#include "conversion/parse_integer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Corpus
{
    std::vector<std::int32_t> positives;   // what DigitsInBase has digits for
    std::vector<std::string> decimal;      // with a minus for about half of them
    std::vector<std::string> hexadecimal;  // digits only, as std::from_chars takes them
    std::vector<std::string> dollarPrefix; // the same digits behind "$", as a user types them
};

// A few thousand values whose bit length is spread evenly over 1..31, so that short and long
// digit runs are equally common; a uniform draw over the range would give almost only 9- and
// 10-digit numbers. The seed is fixed so that every run measures the same inputs.
Corpus MakeCorpus()
{
    constexpr int kSize = 4096;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> bitLength(1, 31);
    std::bernoulli_distribution negative(0.5);

    Corpus corpus;
    for (int i = 0; i < kSize; ++i) {
        const std::uint32_t lowest = std::uint32_t{1} << (bitLength(random) - 1);
        std::uniform_int_distribution<std::uint32_t> ofThatLength(lowest, 2 * lowest - 1);
        const auto value = static_cast<std::int32_t>(ofThatLength(random));
        const std::string hexadecimal = DigitsInBase(value, Base::Hexadecimal);

        corpus.positives.push_back(value);
        corpus.decimal.push_back(std::to_string(negative(random) ? -value : value));
        corpus.hexadecimal.push_back(hexadecimal);
        corpus.dollarPrefix.push_back("$" + hexadecimal);
    }
    return corpus;
}

const Corpus& TheCorpus()
{
    static const Corpus corpus = MakeCorpus();
    return corpus;
}

// The base is a template argument, as in any real call, so that the standard functions are
// compiled for that one base; ours take it at run time.
template <int base>
std::int32_t FromChars(const std::string& text)
{
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc{} ? value : -1;
}

template <int base>
std::string ToChars(std::int32_t value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return std::string(buffer, result.ptr);
}

constexpr int kRepetitions = 5;

using Measured = std::function<void(benchmark::State&)>;

// Every benchmark converts the whole corpus per iteration, so the pairs' times compare directly.
Measured ParseAll(const std::vector<std::string>& texts)
{
    return [&texts](benchmark::State& state) {
        for (auto _ : state) {
            for (const std::string& text : texts) {
                benchmark::DoNotOptimize(ParseInteger(text));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    };
}

template <int base>
Measured FromCharsAll(const std::vector<std::string>& texts)
{
    return [&texts](benchmark::State& state) {
        for (auto _ : state) {
            for (const std::string& text : texts) {
                benchmark::DoNotOptimize(FromChars<base>(text));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
    };
}

Measured DigitsAll(const std::vector<std::int32_t>& values, Base base)
{
    return [&values, base](benchmark::State& state) {
        for (auto _ : state) {
            for (std::int32_t value : values) {
                benchmark::DoNotOptimize(DigitsInBase(value, base));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    };
}

template <int base>
Measured ToCharsAll(const std::vector<std::int32_t>& values)
{
    return [&values](benchmark::State& state) {
        for (auto _ : state) {
            for (std::int32_t value : values) {
                benchmark::DoNotOptimize(ToChars<base>(value));
            }
        }
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    };
}

// Our function and the standard one on one kind of input; a benchmark is named "function/input".
struct Pair
{
    std::string ours;
    std::string standard;
    std::string input;
    Measured measureOurs;
    Measured measureStandard;

    std::string OursName() const { return ours + "/" + input; }
    std::string StandardName() const { return standard + "/" + input; }
};

std::vector<Pair> Pairs(const Corpus& c)
{
    return {
        {"ParseInteger", "std::from_chars", "decimal", ParseAll(c.decimal),
         FromCharsAll<10>(c.decimal)},
        {"ParseInteger", "std::from_chars", "hexadecimal", ParseAll(c.dollarPrefix),
         FromCharsAll<16>(c.hexadecimal)},
        {"DigitsInBase", "std::to_chars", "binary", DigitsAll(c.positives, Base::Binary),
         ToCharsAll<2>(c.positives)},
        {"DigitsInBase", "std::to_chars", "octal", DigitsAll(c.positives, Base::Octal),
         ToCharsAll<8>(c.positives)},
        {"DigitsInBase", "std::to_chars", "hexadecimal", DigitsAll(c.positives, Base::Hexadecimal),
         ToCharsAll<16>(c.positives)},
    };
}

// A ratio means something only if both sides produce the same results from the same inputs.
bool BothSidesAgree(const Corpus& c)
{
    for (std::size_t i = 0; i < c.positives.size(); ++i) {
        if (ParseInteger(c.decimal[i]) != FromChars<10>(c.decimal[i]) ||
            ParseInteger(c.dollarPrefix[i]) != FromChars<16>(c.hexadecimal[i])) {
            std::fprintf(stderr, "Parsing disagrees on %s\n", c.decimal[i].c_str());
            return false;
        }
        std::string hexadecimal = ToChars<16>(c.positives[i]);
        std::transform(hexadecimal.begin(), hexadecimal.end(), hexadecimal.begin(),
                       [](char digit) { return static_cast<char>(std::toupper(digit)); });
        if (DigitsInBase(c.positives[i], Base::Binary) != ToChars<2>(c.positives[i]) ||
            DigitsInBase(c.positives[i], Base::Octal) != ToChars<8>(c.positives[i]) ||
            DigitsInBase(c.positives[i], Base::Hexadecimal) != hexadecimal) {
            std::fprintf(stderr, "Digits disagree on %d\n", c.positives[i]);
            return false;
        }
    }
    return true;
}

// A run that was stopped has no times to keep. Google Benchmark 1.7 says so in `error_occurred`,
// 1.8 and later in `skipped` (an error or a skip with a message); whichever the library has.
template <typename BenchmarkRun>
bool Stopped(const BenchmarkRun& run)
{
    if constexpr (requires { run.skipped; }) {
        return static_cast<bool>(run.skipped);
    } else {
        return run.error_occurred;
    }
}

// Passes every result on to the reporter the command line asks for, and keeps the median time of
// each benchmark for the ratios.
class MedianCollector : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context& context) override
    {
        return m_display->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !Stopped(run)) {
                m_medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        m_display->ReportRuns(runs);
    }

    void Finalize() override { m_display->Finalize(); }

    const double* Median(const std::string& name) const
    {
        const auto found = m_medians.find(name);
        return found == m_medians.end() ? nullptr : &found->second;
    }

private:
    benchmark::BenchmarkReporter* m_display = benchmark::CreateDefaultDisplayReporter();
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
#ifndef __OPTIMIZE__
    std::fprintf(stderr, "Warning: built without optimisation, the times mean little.\n");
#endif

    const Corpus& corpus = TheCorpus();
    if (!BothSidesAgree(corpus)) {
        return 1;
    }
    const std::vector<Pair> pairs = Pairs(corpus);
    for (const Pair& pair : pairs) {
        // Side by side, so that both halves of a pair see the machine in the same state.
        for (const auto& [name, measure] : {std::pair{pair.OursName(), pair.measureOurs},
                                            std::pair{pair.StandardName(), pair.measureStandard}}) {
            benchmark::RegisterBenchmark(name.c_str(), measure)
                ->Repetitions(kRepetitions)
                ->ReportAggregatesOnly(true)
                ->MinTime(0.2);
        }
    }

    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\nOur median time over the standard library's (the aim is at most 1.10x):\n");
    for (const Pair& pair : pairs) {
        const double* ours = collector.Median(pair.OursName());
        const double* standard = collector.Median(pair.StandardName());
        if (ours && standard) {
            std::printf("%s %s: %.2fx %s\n", pair.ours.c_str(), pair.input.c_str(),
                        *ours / *standard, pair.standard.c_str());
        }
    }
    return 0;
}
