// Test classes register themselves here; one main runs them all.
#pragma once

#include <QObject>

#include <vector>

std::vector<QObject*>& RegisteredQtTests();

template <class Test>
struct RegisterQtTest
{
    RegisterQtTest() { RegisteredQtTests().push_back(new Test); }
};
