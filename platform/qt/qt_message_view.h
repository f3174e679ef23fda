// The text of an error box on Qt: plain text, every character of it kept and shown, wrapped to
// the box's width, selectable with the mouse and the keyboard, scrolled when it is long.
//
// Qt's own text views lay a paragraph out whole, which takes seconds for the million digits a
// user can paste into an edit box; this view measures each character once, breaks lines in one
// pass and draws only the lines in sight, so any text the program can hold comes up at once.
// Line breaks in the text (CR LF, CR, LF) start a new line and stay in the text; any other
// control character, NUL among them, is shown as its Unicode control picture (U+2400 and on),
// or as the replacement character where the font has no control pictures. Quoted outside text
// is drawn isolated, so that a bidi control in it cannot turn the box's own words around.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

class QtMessageView final : public QAbstractScrollArea
{
public:
    explicit QtMessageView(QWidget* parent);

    // [start, start + length) in UTF-16 positions of the text.
    struct Span
    {
        int start;
        int length;
    };
    // `isolated` are stretches drawn isolated from the text around them, as between U+2068 and
    // U+2069, so that no bidi control inside one reorders the rest; they are not part of the
    // text, nor of what is copied. Stretches out of order, overlapping or empty are ignored.
    void SetText(const QString& text, std::vector<Span> isolated = {});
    const QString& Text() const { return m_text; }

    // The width of the widest line of the text, unwrapped, in pixels.
    int NaturalWidth() const;
    // Breaks the lines for text `width` pixels wide; returns the height all lines need.
    int WrapTo(int width);
    int LineHeight() const;

    // The selection, in UTF-16 positions of Text(): anchor and caret in either order.
    int SelectionStart() const { return std::min(m_anchor, m_caret); }
    int SelectionEnd() const { return std::max(m_anchor, m_caret); }
    int Caret() const { return m_caret; }
    QString SelectedText() const;
    void Select(int anchor, int caret);

    // Where a position lies, in the viewport's coordinates, and the position nearest a point.
    QRect CharacterRect(int position) const;
    int PositionAt(QPoint viewportPoint) const;
    // Scrolls the lines of [start, end) into sight.
    void ScrollTo(int start, int end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // One line as shown: [start, end) of the text, and where the next line starts (after the
    // line break, if the text has one there).
    struct Line
    {
        int start;
        int end;
        int next;
    };

    char32_t ShownCharacter(char32_t c) const;
    int Advance(int position, int* length) const;
    QString Shown(int start, int end) const;
    int LineOf(int position) const;
    int XOf(const Line& line, int position) const;
    int PositionInLine(const Line& line, int x) const;
    int PreviousGrapheme(int position) const;
    int NextGrapheme(int position) const;
    void SelectWordAt(int position);
    void SelectLineAt(int position);
    void MoveCaret(int position, bool extend);
    void SelectionChanged();
    void OfferToPrimarySelection() const;
    void UpdateScrollRange();

    QString m_text;
    std::vector<Span> m_isolated;
    bool m_controlPictures = false;
    // Where a character of the text starts, which a line is never broken before.
    mutable QTextBoundaryFinder m_graphemes;
    std::vector<Line> m_lines;
    int m_wrapWidth = 0;
    int m_anchor = 0;
    int m_caret = 0;
    bool m_dragging = false;
    // A press soon after a double click makes a triple click, which selects the line.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickAt;

    // Advances of the characters shown, measured once each: Latin-1 in a table, the rest in a map.
    mutable std::array<int, 256> m_latinAdvances;
    mutable std::unordered_map<char32_t, int> m_otherAdvances;
};
