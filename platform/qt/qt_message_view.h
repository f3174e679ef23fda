// The text of an error box on Qt: plain text, every character of it kept and shown, wrapped to
// the box's width, selectable with the mouse and the keyboard, scrolled when it is long.
//
// Qt's own text views lay a paragraph out whole, which takes seconds for the million digits a
// user can paste into an edit box; this view measures each character once, breaks lines in one
// pass and draws only the lines in sight, so any text the program can hold comes up at once.
// Each piece of a line is drawn as the box text's rule (TBoxText::ShownPiece, rtl/box_text.h)
// gives it, line breaks where the rule breaks lines and a tab to the next tab stop; a control
// picture is the replacement character where the font has no control pictures.
#pragma once

#include "rtl/box_text.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPainter>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace radix_qt {

class QtMessageView final : public QAbstractScrollArea
{
public:
    explicit QtMessageView(QWidget* parent);

    // The text, its quotes drawn as the box text's rule draws them; Text() and what is copied
    // are the text itself.
    void SetText(const TBoxText& text);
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
    // The width of the character at `position` drawn `x` pixels into its line.
    int Advance(int position, int x, int* length) const;
    QString Shown(int start, int end) const;
    void DrawPiece(QPainter& painter, const Line& line, int from, int to, int baseline) const;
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

    TBoxText m_boxText;
    QString m_text;
    // Where each UTF-16 position of m_text lies in m_boxText.text, and its end.
    std::vector<std::size_t> m_utf8Positions;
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

} // namespace radix_qt
