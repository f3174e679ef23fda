// Runs the Qt test classes on one QApplication; the backend takes the application it finds.
//
//   qt_window_tests [--class=Name] [QtTest's own arguments]
//
// "--class=Name" runs just that class. A run that checked nothing never passes: it fails when
// the class it names does not exist, and when a class that ran finished no test function
// (none was selected, or each one skipped). QtTest's listing options (-functions, -datatags,
// -help) only list, and are left alone.
#include "qt_test_registry.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

std::vector<RegisteredQtTest>& RegisteredQtTests()
{
    static std::vector<RegisteredQtTest> tests;
    return tests;
}

namespace {

bool Listing(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument == "-functions" || argument == "-datatags" || argument == "-help" ||
            argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

// QtTest's arguments with a second log added, in TAP, for counting what ran. QtTest writes to
// standard output only while no "-o" is given, so the usual output is asked for explicitly;
// an old-style format option ("-xml") becomes that output's format.
std::vector<std::string> WithCountingLog(std::vector<std::string> arguments,
                                         const std::string& tapFile)
{
    static const char* const formats[] = {"txt",      "csv",      "xml", "lightxml",
                                          "junitxml", "teamcity", "tap"};
    std::string format = "txt";
    bool ownOutput = false;
    for (auto it = arguments.begin() + 1; it != arguments.end();) {
        bool oldStyle = false;
        for (const char* name : formats) {
            oldStyle = oldStyle || *it == std::string("-") + name;
        }
        if (oldStyle) {
            format = it->substr(1);
            it = arguments.erase(it);
            continue;
        }
        ownOutput = ownOutput || *it == "-o";
        ++it;
    }
    if (!ownOutput) {
        arguments.insert(arguments.end(), {"-o", "-," + format});
    }
    arguments.insert(arguments.end(), {"-o", tapFile + ",tap"});
    return arguments;
}

// The test functions of a TAP log that ran to their end, passed or failed, but not skipped.
int FinishedTestFunctions(const QString& tapFile)
{
    QFile file(tapFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    static const QRegularExpression result(QStringLiteral("^(?:not )?ok \\d+ - (.*)$"));
    int finished = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QRegularExpressionMatch match = result.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const QString test = match.captured(1);
        const bool fixture = test.startsWith(QStringLiteral("initTestCase()")) ||
                             test.startsWith(QStringLiteral("cleanupTestCase()"));
        if (!fixture && !test.contains(QStringLiteral("# SKIP"))) {
            ++finished;
        }
    }
    return finished;
}

int RunOne(const RegisteredQtTest& entry, const std::vector<std::string>& arguments,
           const QTemporaryDir& scratch, bool listing)
{
    const std::unique_ptr<QObject> test = entry.make();
    const std::string tapFile =
        scratch.filePath(QString::fromUtf8(entry.className) + QStringLiteral(".tap")).toStdString();
    std::vector<std::string> own = listing ? arguments : WithCountingLog(arguments, tapFile);
    std::vector<char*> argv;
    for (std::string& argument : own) {
        argv.push_back(argument.data());
    }
    const int failures = QTest::qExec(test.get(), static_cast<int>(argv.size()), argv.data());
    if (listing || failures != 0) {
        return failures;
    }
    if (FinishedTestFunctions(QString::fromStdString(tapFile)) == 0) {
        std::fprintf(stderr,
                     "%s ran no test function to its end: none was selected, or each one "
                     "skipped.\n",
                     entry.className);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    std::vector<std::string> arguments(argv, argv + argc);
    std::string only;
    if (arguments.size() > 1 && arguments[1].rfind("--class=", 0) == 0) {
        only = arguments[1].substr(8);
        arguments.erase(arguments.begin() + 1);
    }
    const bool listing = Listing(arguments);
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder for the test logs: %s\n",
                     qPrintable(scratch.errorString()));
        return 1;
    }

    int failures = 0;
    int classesRun = 0;
    for (const RegisteredQtTest& entry : RegisteredQtTests()) {
        if (!only.empty() && only != entry.className) {
            continue;
        }
        ++classesRun;
        failures += RunOne(entry, arguments, scratch, listing);
    }
    if (classesRun == 0 && only.empty()) {
        std::fprintf(stderr, "No test class is registered.\n");
        return 1;
    }
    if (classesRun == 0) {
        std::fprintf(stderr, "No test class is named \"%s\". The classes are:\n", only.c_str());
        for (const RegisteredQtTest& entry : RegisteredQtTests()) {
            std::fprintf(stderr, "  %s\n", entry.className);
        }
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
