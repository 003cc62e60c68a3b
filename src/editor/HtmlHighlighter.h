#pragma once

#include "SourceColours.h"

#include <array>

#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>

class QTextBlock;
class QTextDocument;

namespace kivo {

// Colours a document's HTML source for display: it keeps each line's colour
// runs with the line, for the widget to draw (paintColourRuns), and never
// touches the text, its undo steps or its modified state, nor reports a
// change of the text.
//
// Lines are scanned by tokenizeHtmlLine, each from the state the line above
// left (kept as the line's user state). A change of the text colours the
// changed lines at once, and the lines below while their incoming state
// changed, up to a bounded number (more than a screen); the rest follows in
// short slices while the program is idle. So opening a large page or typing
// "<!--" at its top stays quick. QSyntaxHighlighter is not used because it
// re-colours every line of a change at once: for a whole 5 MB page that more
// than doubles the time to put the text in.
//
// The frontier is the first line whose colouring is not known to be current;
// every line above it is.
class HtmlHighlighter : public QObject {
    Q_OBJECT
public:
    // Lines coloured at once after a change of the text.
    static constexpr int LinesPerChange = 300;
    // Lines coloured in one go of an idle slice, and the slice's length.
    static constexpr int LinesPerStep = 200;
    static constexpr int SliceMilliseconds = 4;

    explicit HtmlHighlighter(QTextDocument *document);

    // Off clears every colour at once; on colours the text anew.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // New colours recolour the text (unchanged colours do nothing).
    void setColours(const SourceColours &colours);
    const SourceColours &colours() const { return m_colours; }

    // True when every line shows its current colouring.
    bool isComplete() const;

    // The coloured runs of a line, each with its colour as the format's
    // foreground; none for a line that is not coloured.
    static QList<QTextLayout::FormatRange> colourRunsOf(const QTextBlock &block);

signals:
    // The idle slices reached the end of the text.
    void completed();
    // Outside any change of the text, the lines from document position
    // `from` up to `to` (the end of the last one) got new colours, their
    // layouts new formats: the view tells the layout and redraws the lines
    // it shows.
    void recoloured(int from, int to);

private:
    // Document positions from the start of a line to the end of another;
    // empty when `from` is negative.
    struct LineSpan {
        int from = -1;
        int to = -1;
        bool isEmpty() const { return from < 0; }
    };

    void noteChange(int from, int charsRemoved, int charsAdded);
    void colourIdleSlice();
    void colourFromTop();
    LineSpan colourLines(int first, int last, int budget, int laidOut);
    void showNewColours(const LineSpan &lines);
    bool colourLine(QTextBlock &block, int state);
    void clearAll();

    QTextDocument *m_document;
    SourceColours m_colours;
    std::array<QTextCharFormat, HtmlSpanKindCount> m_formats;
    // The formats of a coloured line's layout: one, its text drawn invisibly.
    QList<QTextLayout::FormatRange> m_hiddenText;
    bool m_enabled = true;
    int m_frontier = 0;
    int m_blockCount = 1;
    QTimer m_idle;
};

} // namespace kivo
