// Test classes with a known outcome, for the tests of the test runner itself: a runner that
// passed one of the failing cases below would let a real test pass without checking anything.
#include "qt_test_registry.h"

#include <QTest>

class OnePasses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passes() { QVERIFY(true); }
    void skips() { QSKIP("one skip among passes is fine"); }
};

class OneFails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fails() { QFAIL("meant to fail"); }
};

class EverySkips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void skipsOnce() { QSKIP("nothing to check here"); }
    void skipsAgain() { QSKIP("nor here"); }
};

class HasNoTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {}
    void cleanupTestCase() {}
};

static RegisterQtTest<OnePasses> registerOnePasses;
static RegisterQtTest<OneFails> registerOneFails;
static RegisterQtTest<EverySkips> registerEverySkips;
static RegisterQtTest<HasNoTests> registerHasNoTests;

#include "runner_fixture.moc"
