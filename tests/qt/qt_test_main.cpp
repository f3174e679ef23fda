// Runs every Qt test class on one QApplication; the backend takes the application it finds.
// "--class=Name" as the first argument runs just that class, with the rest of the arguments
// going to QtTest as usual.
#include "qt_test_registry.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <vector>

std::vector<QObject*>& RegisteredQtTests()
{
    static std::vector<QObject*> tests;
    return tests;
}

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);

    const char* only = nullptr;
    std::vector<char*> arguments(argv, argv + argc);
    if (arguments.size() > 1 && std::strncmp(arguments[1], "--class=", 8) == 0) {
        only = arguments[1] + 8;
        arguments.erase(arguments.begin() + 1);
    }
    int failures = 0;
    for (QObject* test : RegisteredQtTests()) {
        if (only && std::strcmp(test->metaObject()->className(), only) != 0) {
            continue;
        }
        failures += QTest::qExec(test, static_cast<int>(arguments.size()), arguments.data());
    }
    return failures == 0 ? 0 : 1;
}
