// Test classes register themselves here; one main makes, runs and destroys them in turn.
#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

struct RegisteredQtTest
{
    const char* className;
    // Made only when the class runs, once the application object exists.
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<RegisteredQtTest>& RegisteredQtTests();

template <class Test>
struct RegisterQtTest
{
    RegisterQtTest()
    {
        RegisteredQtTests().push_back(
            {Test::staticMetaObject.className(), [] { return std::make_unique<Test>(); }});
    }
};
