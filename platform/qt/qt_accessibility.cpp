/*
 * Supplies Qt with accessible objects for three of the program's own widgets. Once
 * InstallAccessibility has registered the factory, Qt calls AccessibleFor with an object and gets
 * back a matching adapter, or nullptr for any other object. The adapters store nothing of their
 * own: each query reads the widget at that moment and changes only the answers where Qt's would
 * not do. The message view's adapter also offers the text interface, through which a screen reader
 * can read, select and scroll.
 */
#include "platform/qt/qt_accessibility.h"

#include "platform/qt/qt_error_box.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/qt_message_view.h"

#include <QAccessibleWidget>

namespace radix_qt {

namespace {

class AccessibleForm final : public QAccessibleWidget
{
public:
    explicit AccessibleForm(QtFormWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Assigned either way, so that whatever Qt worked out for this flag is replaced by the
        // form's own answer.
        state.sizeable = static_cast<const QtFormWidget*>(widget())->Sizeable();
        return state;
    }
};

class AccessibleErrorBox final : public QAccessibleWidget
{
public:
    explicit AccessibleErrorBox(QtErrorBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // The message is given as the value, which leaves the name and the other kinds to Qt.
        if (kind == QAccessible::Value) {
            return static_cast<const QtErrorBox*>(widget())->Message();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Asked at each query, since modality can change during the box's life.
        state.modal = static_cast<const QtErrorBox*>(widget())->isModal();
        return state;
    }
};

class AccessibleMessageView final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleMessageView(QtMessageView* view)
        : QAccessibleWidget(view, QAccessible::StaticText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            // The cast matters: the text interface is a second base at its own address, and a void
            // pointer made straight from `this` would point at the wrong part of the object.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        // A static text is announced by its name, so the name is the whole message.
        if (kind == QAccessible::Name) {
            return View().Text();
        }
        return QAccessibleWidget::text(kind);
    }

    // A static text has no parts of its own to tell of (the viewport and the scroll bars).
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        state.multiLine = true;
        return state;
    }

    // The text interface: the whole message, the selection and the caret of the view.
    void selection(int index, int* start, int* end) const override
    {
        // There is at most one selection, at index 0. For any other index, or when start and end
        // coincide, both results are 0.
        const bool any = index == 0 && View().SelectionEnd() > View().SelectionStart();
        *start = any ? View().SelectionStart() : 0;
        *end = any ? View().SelectionEnd() : 0;
    }
    int selectionCount() const override
    {
        return View().SelectionEnd() > View().SelectionStart() ? 1 : 0;
    }
    // The view has a single range, so adding a selection and setting one come to the same call.
    void addSelection(int start, int end) override { View().Select(start, end); }
    // An empty range at the caret clears the selection without moving the caret elsewhere.
    void removeSelection(int) override { View().Select(View().Caret(), View().Caret()); }
    void setSelection(int, int start, int end) override { View().Select(start, end); }
    int cursorPosition() const override { return View().Caret(); }
    void setCursorPosition(int position) override { View().Select(position, position); }
    QString text(int start, int end) const override
    {
        // `end` is exclusive while mid takes a length: start 3 and end 7 give mid(3, 4), the
        // characters 3 to 6.
        return View().Text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(View().Text().size()); }
    QRect characterRect(int offset) const override
    {
        // Screen readers work in screen coordinates, the view in those of its viewport: with the
        // viewport's corner at (200, 100), a character at (5, 10) is reported at (205, 110).
        // offsetAtPoint converts the other way, and the two must stay in step.
        return View().CharacterRect(offset).translated(
            View().viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return View().PositionAt(View().viewport()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override { View().ScrollTo(start, end); }
    // Reports the whole message as one run without attributes, whatever offset is asked about.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a QtMessageView.
    QtMessageView& View() const { return *static_cast<QtMessageView*>(widget()); }
};

// Goes by the object's real type and ignores the class name Qt passes. Qt takes over the returned
// object; nullptr makes it go on to its other factories.
QAccessibleInterface* AccessibleFor(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<QtFormWidget*>(object)) {
        return new AccessibleForm(form);
    }
    if (auto* box = dynamic_cast<QtErrorBox*>(object)) {
        return new AccessibleErrorBox(box);
    }
    if (auto* view = dynamic_cast<QtMessageView*>(object)) {
        return new AccessibleMessageView(view);
    }
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    // A static local is initialized once, even with several threads calling, so a later backend in
    // the same process does not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFor);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace radix_qt
