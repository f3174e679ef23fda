// Runs every Qt test class on one QApplication; the backend takes the application it finds.
#include "qt_test_registry.h"

#include <QApplication>
#include <QTest>

std::vector<QObject*>& RegisteredQtTests()
{
    static std::vector<QObject*> tests;
    return tests;
}

int main(int argc, char** argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    int failures = 0;
    for (QObject* test : RegisteredQtTests()) {
        failures += QTest::qExec(test, argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
