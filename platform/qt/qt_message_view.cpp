/*
 * Shows a box's text as read-only, wrapped, selectable text in a scrolling area. SetText turns the
 * UTF-8 text into UTF-16 and records where each unit came from, then WrapTo cuts it into the rows
 * of m_lines. Painting, hit testing, scrolling and selection read those rows, and positions are
 * UTF-16 indices into m_text throughout. Widths come from Advance, so the wrapping, the highlight
 * and the drawn text rest on the same measurements. Mouse and keyboard handlers move m_anchor and
 * m_caret, whose span is the selection, and SelectionChanged then repaints and informs
 * accessibility clients.
 */
#include "platform/qt/qt_message_view.h"

#include "rtl/box_text.h"
#include "rtl/utf8.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <functional>

namespace radix_qt {

namespace {

// The box text's own rule, asked for one UTF-16 unit. Wrapping, natural width and line selection
// share it, so they agree on where a line ends.
bool IsLineBreak(QChar c)
{
    return TBoxText::BreaksLine(c.unicode());
}

} // namespace

QtMessageView::QtMessageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // The breaks are worked out from each character's own advance; kerning would make a line
    // drawn a little narrower or wider than it was measured.
    QFont unkerned = font();
    unkerned.setKerning(false);
    setFont(unkerned);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // WrapTo breaks lines to the given width, so there is no sideways scrolling and XOf needs no
    // horizontal offset.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setCursor(Qt::IBeamCursor);
    // -1 marks a width not measured yet; Advance fills the entries as characters turn up.
    m_latinAdvances.fill(-1);
    // Fonts with the control pictures are few; without them a control character is shown as
    // the replacement character, which most fonts have.
    const QFontMetrics metrics(unkerned);
    // Both ends of the range that Shown replaces are probed, and the whole range is taken to be
    // present if both are.
    m_controlPictures = metrics.inFontUcs4(0x2400) && metrics.inFontUcs4(0x2421);
}

// Gives the character whose width Advance must measure. It makes the same choice between picture
// and replacement character as Shown does for drawing; if the two came apart, control characters
// would be drawn at a width other than the measured one.
char32_t QtMessageView::ShownCharacter(char32_t c) const
{
    // The box text's own rule (line breaks never get here: they end a line).
    if (!TBoxText::ShownAsPicture(c)) {
        return c;
    }
    return m_controlPictures ? TBoxText::PictureOf(c) : char32_t{0xFFFD};
}

// Replaces the text, clears the selection and wraps again. The position table, the grapheme finder
// and the rows all describe m_text, so they have to be rebuilt together with it.
void QtMessageView::SetText(const TBoxText& text)
{
    m_boxText = text;
    // UTF-16 for Qt, and where each of its positions lies in the UTF-8 text, so that a piece of
    // a line is drawn as the box text's rule draws that piece. A byte that starts no character
    // becomes one replacement character.
    m_text.clear();
    // The byte count is enough room: no character takes more UTF-16 units than it has UTF-8 bytes.
    m_text.reserve(qsizetype(text.text.size()));
    m_utf8Positions.clear();
    m_utf8Positions.reserve(text.text.size() + 1);
    const std::string_view all = text.text;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t length = utf8::CharacterLength(all.substr(at));
        const char32_t c = length == 0 ? char32_t{0xFFFD} : utf8::CodePoint(all.substr(at), length);
        // A surrogate pair takes two units of m_text, so its byte offset is entered twice to keep
        // the table in step. For "a" followed by a four-byte character the table is 0, 1, 1 and,
        // with the closing entry, 5.
        if (QChar::requiresSurrogates(c)) {
            m_text.append(QChar(QChar::highSurrogate(c)));
            m_text.append(QChar(QChar::lowSurrogate(c)));
            m_utf8Positions.push_back(at);
        } else {
            m_text.append(QChar(static_cast<char16_t>(c)));
        }
        m_utf8Positions.push_back(at);
        // A length of 0 marks a byte that starts no character; stepping over at least one byte
        // keeps the loop moving.
        at += std::max<std::size_t>(length, 1);
    }
    // One entry past the last unit, so that a piece ending at m_text.size() can be looked up as
    // well.
    m_utf8Positions.push_back(all.size());
    m_graphemes = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, m_text);
    m_anchor = m_caret = 0;
    // Once WrapTo has run, m_wrapWidth is at least 1 and new text keeps that width; before that
    // the widget's own width serves.
    WrapTo(m_wrapWidth > 0 ? m_wrapWidth : width());
}

// All rows are equally high, so a row's top is its index times this height, and a division turns a
// y back into a row.
int QtMessageView::LineHeight() const
{
    return fontMetrics().height();
}

// The width of the character at position when it is drawn at x, measured from the row's start. The
// x matters only for tabs. *length receives the UTF-16 units taken, 2 for a surrogate pair, and
// callers must step by it to avoid landing inside a pair. The position must be below
// m_text.size().
int QtMessageView::Advance(int position, int x, int* length) const
{
    char32_t c = m_text.at(position).unicode();
    *length = 1;
    if (c == U'\t') {
        // To the next tab stop, every eight average characters, as the system's boxes have them.
        const int stop = std::max(1, 8 * fontMetrics().averageCharWidth());
        // With a stop of 56, a tab at x 60 is 52 wide and reaches 112. At exactly 56 it takes a
        // full 56, so a tab is never without width.
        return (x / stop + 1) * stop - x;
    }
    if (QChar::isHighSurrogate(c) && position + 1 < m_text.size() &&
        m_text.at(position + 1).isLowSurrogate()) {
        c = QChar::surrogateToUcs4(m_text.at(position), m_text.at(position + 1));
        *length = 2;
    }
    c = ShownCharacter(c);
    // The cache is keyed by the character as shown, so control characters that share a replacement
    // share its width too.
    if (c < m_latinAdvances.size()) {
        int& advance = m_latinAdvances[c];
        if (advance < 0) {
            advance = fontMetrics().horizontalAdvance(QChar(c));
        }
        return advance;
    }
    const auto known = m_otherAdvances.find(c);
    if (known != m_otherAdvances.end()) {
        return known->second;
    }
    const int advance = fontMetrics().horizontalAdvance(QString::fromUcs4(&c, 1));
    m_otherAdvances.emplace(c, advance);
    return advance;
}

// The text to draw for the units from start to end, both of which go through the byte table; end
// may therefore be m_text.size() but no more.
QString QtMessageView::Shown(int start, int end) const
{
    const std::string piece =
        m_boxText.ShownPiece(m_utf8Positions[start], m_utf8Positions[end], TBidiMarks::kAll);
    QString shown = QString::fromUtf8(piece.data(), qsizetype(piece.size()));
    if (!m_controlPictures) {
        for (QChar& c : shown) {
            if (c.unicode() >= 0x2400 && c.unicode() <= 0x2421) {
                c = QChar(0xFFFD);
            }
        }
    }
    return shown;
}

void QtMessageView::DrawPiece(QPainter& painter, const Line& line, int from, int to,
                              int baseline) const
{
    // Each run between tabs on its own, at the tab stop the measuring found for it.
    for (int start = from; start < to;) {
        int end = start;
        while (end < to && m_text.at(end) != QLatin1Char('\t')) {
            ++end;
        }
        if (end > start) {
            painter.drawText(XOf(line, start), baseline, Shown(start, end));
        }
        // The tab itself draws nothing. For "ab", a tab and "cd", the first run is drawn at 0 and
        // the second where XOf puts it after the tab.
        start = end + 1;
    }
}

// The width of the widest line if only the text's own breaks count. WrapTo uses the same advances
// and breaks only beyond its width, so given this width it adds no breaks.
int QtMessageView::NaturalWidth() const
{
    int widest = 0;
    int x = 0;
    for (int i = 0; i < m_text.size();) {
        if (IsLineBreak(m_text.at(i))) {
            widest = std::max(widest, x);
            x = 0;
            ++i;
            continue;
        }
        int length = 1;
        x += Advance(i, x, &length);
        i += length;
    }
    return std::max(widest, x);
}

// Rebuilds m_lines for a width and returns the height of all rows in pixels. The outer loop takes
// one line of the text at a time, the inner one cuts it into rows. A row is drawn from start to
// end, and next is where the following row begins; the two differ only where a line break lies
// between them. Even an empty text yields one row.
int QtMessageView::WrapTo(int width)
{
    m_wrapWidth = std::max(1, width);
    m_lines.clear();

    // Where the rules of line breaking allow a break before a character.
    std::vector<int> opportunities;
    // The finder moves forward, so the list comes out sorted, as the binary search below requires.
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, m_text);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < m_text.size();
         at = breaks.toNextBoundary()) {
        opportunities.push_back(static_cast<int>(at));
    }

    const int size = static_cast<int>(m_text.size());
    int lineStart = 0;
    while (true) {
        int lineEnd = lineStart;
        while (lineEnd < size && !IsLineBreak(m_text.at(lineEnd))) {
            ++lineEnd;
        }
        int next = lineEnd;
        if (next < size) {
            // CR LF counts as one break of two units. "ab", CR LF, "cd" gives the rows {0, 2, 4}
            // and {4, 6, 6}.
            next += m_text.at(next) == QLatin1Char('\r') && next + 1 < size &&
                            m_text.at(next + 1) == QLatin1Char('\n')
                        ? 2
                        : 1;
        }
        // The line as shown, broken where the next character would not fit: at the last
        // opportunity, else before the last whole character. A blank may hang over the edge.
        int start = lineStart;
        // The body runs at least once, so an empty line gets a row of its own.
        do {
            auto opportunity = std::upper_bound(opportunities.begin(), opportunities.end(), start);
            int lastOpportunity = -1;
            int lastCharacter = -1;
            int x = 0;
            int at = start;
            while (at < lineEnd) {
                while (opportunity != opportunities.end() && *opportunity < at) {
                    ++opportunity;
                }
                if (at > start) {
                    if (opportunity != opportunities.end() && *opportunity == at) {
                        lastOpportunity = at;
                    }
                    // Remembers the last place between whole graphemes, so that a long word is not
                    // cut between a letter and its combining accent.
                    m_graphemes.setPosition(at);
                    if (m_graphemes.isAtBoundary()) {
                        lastCharacter = at;
                    }
                }
                int length = 1;
                const int advance = Advance(at, x, &length);
                // The first character is taken however wide it is, so each row makes progress.
                // With a width of 50 and characters 10 wide, "hello world" fills the row with
                // "hello", lets the blank hang to 60 and stops at "w"; the row ends at 6, the
                // opportunity just before it.
                if (at > start && x + advance > m_wrapWidth && !m_text.at(at).isSpace()) {
                    break;
                }
                x += advance;
                at += length;
            }
            int end = lineEnd;
            if (at < lineEnd) {
                // The last case is a single grapheme wider than the row, which is split where it
                // stopped fitting. That place is past start, so the loop still ends.
                end = lastOpportunity > start ? lastOpportunity
                      : lastCharacter > start ? lastCharacter
                                              : at;
            }
            m_lines.push_back({start, end, end});
            start = end;
        } while (start < lineEnd);
        // Rows cut by wrapping continue at their own end; the last row of the line skips the line
        // break.
        m_lines.back().next = next;
        if (lineEnd >= size) {
            break;
        }
        lineStart = next;
        if (lineStart >= size) {
            m_lines.push_back({size, size, size}); // the text ends in a line break
            break;
        }
    }
    UpdateScrollRange();
    viewport()->update();
    return static_cast<int>(m_lines.size()) * LineHeight();
}

// Must run whenever the rows or the viewport's height change. When all rows fit, the range is 0 to
// 0.
void QtMessageView::UpdateScrollRange()
{
    const int total = static_cast<int>(m_lines.size()) * LineHeight();
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(LineHeight());
}

// Finds the first row starting after the position and takes the one before it. With rows starting
// at 0 and 6, position 5 is in row 0 and position 6 in row 1, so a position shared by two wrapped
// rows counts as the later one's start. With no rows the result is still 0, so callers check
// m_lines before indexing.
int QtMessageView::LineOf(int position) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), position,
                                        [](int p, const Line& line) { return p < line.start; });
    return after == m_lines.begin() ? 0 : static_cast<int>(after - m_lines.begin()) - 1;
}

// Adds up the widths from the row's start, since a tab's width depends on what precedes it. A
// position inside the line break gives the row's full width.
int QtMessageView::XOf(const Line& line, int position) const
{
    int x = 0;
    for (int at = line.start; at < std::min(position, line.end);) {
        int length = 1;
        x += Advance(at, x, &length);
        at += length;
    }
    return x;
}

int QtMessageView::PositionInLine(const Line& line, int x) const
{
    int left = 0;
    for (int at = line.start; at < line.end;) {
        int length = 1;
        const int advance = Advance(at, left, &length);
        // The left half of a character selects the place before it, the right half the place
        // after. For one 10 wide at 20, x 24 gives its own position and x 25 the next.
        if (x < left + advance / 2) {
            return at;
        }
        left += advance;
        at += length;
    }
    return line.end;
}

// In viewport coordinates, hence the scroll value taken off. At the end of a row the rectangle has
// no width.
QRect QtMessageView::CharacterRect(int position) const
{
    if (m_lines.empty()) {
        return {};
    }
    const int index = LineOf(position);
    const Line& line = m_lines[index];
    int length = 1;
    const int x = XOf(line, position);
    const int width = position < line.end ? Advance(position, x, &length) : 0;
    return QRect(x, index * LineHeight() - verticalScrollBar()->value(), width, LineHeight());
}

int QtMessageView::PositionAt(QPoint point) const
{
    if (m_lines.empty()) {
        return 0;
    }
    const int index = std::clamp((point.y() + verticalScrollBar()->value()) / LineHeight(), 0,
                                 static_cast<int>(m_lines.size()) - 1);
    // Division rounds toward zero, so a point slightly above the text would otherwise count as
    // being in the first row.
    if (point.y() + verticalScrollBar()->value() < 0) {
        return 0;
    }
    return PositionInLine(m_lines[index], point.x());
}

void QtMessageView::ScrollTo(int start, int end)
{
    if (m_lines.empty()) {
        return;
    }
    const int top = LineOf(start) * LineHeight();
    const int bottom = (LineOf(end) + 1) * LineHeight();
    QScrollBar* bar = verticalScrollBar();
    if (bottom > bar->value() + viewport()->height()) {
        bar->setValue(bottom - viewport()->height());
    }
    // Done after the bottom edge, so that the top wins when the range is higher than the viewport.
    if (top < bar->value()) {
        bar->setValue(top);
    }
}

// Taken from m_text, so a control character is copied as itself and not as the picture shown for
// it.
QString QtMessageView::SelectedText() const
{
    return m_text.mid(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Out-of-range positions are clamped. The anchor may lie after the caret, and unlike MoveCaret
// this does not scroll.
void QtMessageView::Select(int anchor, int caret)
{
    const int size = static_cast<int>(m_text.size());
    m_anchor = std::clamp(anchor, 0, size);
    m_caret = std::clamp(caret, 0, size);
    SelectionChanged();
}

void QtMessageView::SelectionChanged()
{
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent changed(this, SelectionStart(), SelectionEnd());
        QAccessible::updateAccessibility(&changed);
    }
}

void QtMessageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& colours = palette();
    const int lineHeight = LineHeight();
    const int ascent = fontMetrics().ascent();
    const int top = verticalScrollBar()->value();
    const int first = top / lineHeight;
    const int last =
        std::min(static_cast<int>(m_lines.size()) - 1, (top + viewport()->height()) / lineHeight);
    const int selectionStart = SelectionStart();
    const int selectionEnd = SelectionEnd();
    for (int index = first; index <= last; ++index) {
        const Line& line = m_lines[index];
        const int y = index * lineHeight - top;
        // Clamping the selection to the row leaves from equal to to on rows outside it, and the
        // two unselected pieces then cover the whole row. With a row 0 to 10 and a selection 3 to
        // 5, the pieces are 0 to 3, 5 to 10 and, highlighted, 3 to 5.
        const int from = std::clamp(selectionStart, line.start, line.end);
        const int to = std::clamp(selectionEnd, line.start, line.end);
        const int fromX = XOf(line, from);
        const int toX = XOf(line, to);
        if (to > from) {
            painter.fillRect(fromX, y, toX - fromX, lineHeight, colours.highlight());
        }
        painter.setPen(colours.color(QPalette::Text));
        DrawPiece(painter, line, line.start, from, y + ascent);
        DrawPiece(painter, line, to, line.end, y + ascent);
        painter.setPen(colours.color(QPalette::HighlightedText));
        DrawPiece(painter, line, from, to, y + ascent);
    }
}

// Only the scroll range follows a resize; the rows keep the width last given to WrapTo until it is
// called again.
void QtMessageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void QtMessageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const int position = PositionAt(at);
    // A press soon after a double click and close to it is the third click and selects the line.
    // The timer is then invalidated, so a fourth press is an ordinary one. Returning before
    // m_dragging is set keeps a small movement from changing the selected line.
    if (m_sinceDoubleClick.isValid() &&
        m_sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - m_doubleClickAt).manhattanLength() <= QApplication::startDragDistance()) {
        m_sinceDoubleClick.invalidate();
        SelectLineAt(position);
        return;
    }
    m_sinceDoubleClick.invalidate();
    MoveCaret(position, event->modifiers().testFlag(Qt::ShiftModifier));
    m_dragging = true;
}

void QtMessageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        return;
    }
    const QPoint at = event->position().toPoint();
    if (at.y() < 0 || at.y() >= viewport()->height()) {
        // Scrolls one row per move event, before PositionAt is asked, so the caret lands in the
        // row just brought into view.
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      (at.y() < 0 ? -LineHeight() : LineHeight()));
    }
    m_caret = PositionAt(at);
    SelectionChanged();
}

void QtMessageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        // Offered once at the end of the drag rather than at each move.
        OfferToPrimarySelection();
    }
}

void QtMessageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_doubleClickAt = event->position().toPoint();
    m_sinceDoubleClick.start();
    SelectWordAt(PositionAt(m_doubleClickAt));
}

void QtMessageView::SelectWordAt(int position)
{
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_text);
    words.setPosition(position);
    qsizetype start = words.isAtBoundary() ? position : words.toPreviousBoundary();
    // toPreviousBoundary may have moved the finder, so it is set back before looking for the end.
    // In "one two", position 5 gives 4 to 7.
    words.setPosition(position);
    qsizetype end = words.toNextBoundary();
    Select(static_cast<int>(std::max<qsizetype>(0, start)),
           static_cast<int>(end < 0 ? m_text.size() : end));
    OfferToPrimarySelection();
}

// Selects up to the text's own breaks, not just the wrapped row, and leaves the break itself out.
void QtMessageView::SelectLineAt(int position)
{
    int start = std::min(position, static_cast<int>(m_text.size()));
    while (start > 0 && !IsLineBreak(m_text.at(start - 1))) {
        --start;
    }
    int end = position;
    while (end < m_text.size() && !IsLineBreak(m_text.at(end))) {
        ++end;
    }
    Select(start, end);
    OfferToPrimarySelection();
}

// Steps over a letter and its combining marks together. The finder answers -1 when there is
// nothing before, which becomes 0.
int QtMessageView::PreviousGrapheme(int position) const
{
    m_graphemes.setPosition(position);
    return static_cast<int>(std::max<qsizetype>(0, m_graphemes.toPreviousBoundary()));
}

int QtMessageView::NextGrapheme(int position) const
{
    m_graphemes.setPosition(position);
    const qsizetype next = m_graphemes.toNextBoundary();
    return static_cast<int>(next < 0 ? m_text.size() : next);
}

// With extend the anchor stays and the selection grows or shrinks from it; without it the
// selection collapses to the caret.
void QtMessageView::MoveCaret(int position, bool extend)
{
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    if (!extend) {
        m_anchor = m_caret;
    }
    ScrollTo(m_caret, m_caret);
    SelectionChanged();
}

void QtMessageView::keyPressEvent(QKeyEvent* event)
{
    const int size = static_cast<int>(m_text.size());
    const Line* line = m_lines.empty() ? nullptr : &m_lines[LineOf(m_caret)];
    // Keeps the caret's x rather than its character count, and stays in the same row at the top or
    // bottom. It dereferences line, so the table calls it only when there is a row.
    const auto lineAbove = [&](int step) {
        const int index =
            std::clamp(LineOf(m_caret) + step, 0, static_cast<int>(m_lines.size()) - 1);
        return PositionInLine(m_lines[index], XOf(*line, m_caret));
    };
    const struct
    {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        std::function<int()> target;
    } moves[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [&] { return PreviousGrapheme(m_caret); }},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [&] { return NextGrapheme(m_caret); }},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [&] { return line ? line->start : 0; }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [&] { return line ? line->end : size; }},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [&] { return line ? lineAbove(-1) : 0; }},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
         [&] { return line ? lineAbove(1) : size; }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [] { return 0; }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         [&] { return size; }},
    };
    for (const auto& move : moves) {
        const bool extend = event->matches(move.select);
        if (extend || event->matches(move.move)) {
            MoveCaret(move.target(), extend);
            if (extend) {
                OfferToPrimarySelection();
            }
            return;
        }
    }
    if (event->matches(QKeySequence::SelectAll)) {
        Select(0, size);
        OfferToPrimarySelection();
    } else if (event->matches(QKeySequence::Copy)) {
        // An empty selection leaves the clipboard's contents alone.
        if (SelectionEnd() > SelectionStart()) {
            QGuiApplication::clipboard()->setText(SelectedText());
        }
    } else if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        // The base class scrolls by a page; the caret and the selection stay where they are.
        QAbstractScrollArea::keyPressEvent(event);
    } else {
        // Enter, Escape and the rest belong to the box.
        event->ignore();
    }
}

void QtMessageView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void QtMessageView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void QtMessageView::OfferToPrimarySelection() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Not all platforms have a primary selection, and an empty one here must not replace what
    // another program offered.
    if (clipboard->supportsSelection() && SelectionEnd() > SelectionStart()) {
        clipboard->setText(SelectedText(), QClipboard::Selection);
    }
}

} // namespace radix_qt
