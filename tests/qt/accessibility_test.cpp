// The main window as a screen reader is told of it, through Qt's accessibility interfaces
// (which Qt hands on to AT-SPI): a frame that cannot be resized, named by its caption, and
// every edit box named after what it holds, while what is drawn stays as it was.
#include "qt_harness.h"
#include "qt_test_registry.h"

#include <QAccessible>

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theWindowIsAFixedFrame()
    {
        WithMainWindow([](TForm1&, MainWindowWidgets& w) {
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.window);
            QVERIFY(window);
            QCOMPARE(window->role(), QAccessible::Window);
            QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Перевод чисел"));
            QVERIFY2(!window->state().sizeable, "the window is reported as resizable");
            QCOMPARE(window->childCount(), 7);
        });
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // An output box after the button beside it, whose result it shows; the input box, which
        // has no button level with it, after the window.
        QTest::newRow("Edit1") << "Edit1"
                               << "Перевод чисел"
                               << "1";
        QTest::newRow("Edit2") << "Edit2"
                               << "Двоичная"
                               << "";
        QTest::newRow("Edit3") << "Edit3"
                               << "Восьмеричная"
                               << "";
        QTest::newRow("Edit4") << "Edit4"
                               << "Шестнадцатиричная"
                               << "";
        QTest::newRow("Button1") << "Button1"
                                 << "Двоичная"
                                 << "Двоичная";
        QTest::newRow("Button3") << "Button3"
                                 << "Шестнадцатиричная "
                                 << "Шестнадцатиричная ";
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        WithMainWindow([&](TForm1&, MainWindowWidgets& w) {
            auto* widget = w.window->findChild<QWidget*>(control);
            QVERIFY(widget);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                QCOMPARE(accessible->role(), QAccessible::EditableText);
                QCOMPARE(edit->text(), shown);
            } else {
                QCOMPARE(accessible->role(), QAccessible::Button);
                QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), shown);
            }
        });
    }
};

static RegisterQtTest<AccessibilityTest> registerAccessibilityTest;

#include "accessibility_test.moc"
