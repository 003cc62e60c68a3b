#pragma once

#include <QPlainTextDocumentLayout>

#include <utility>

namespace kivo {

// The text control's document layout: a QPlainTextDocumentLayout that
// redraws only the lines a change reaches.
//
// The base class takes from + charsRemoved + charsAdded as the end of a
// change. For a change of colours inside one line (reported as the line's
// length removed and added) and for an edit that the colouring widens to its
// whole line, that end lies lines further down, so it would redraw the whole
// view after every keystroke. In the document as it now is, the change ends
// at from + charsAdded.
class SourceDocumentLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit SourceDocumentLayout(QTextDocument *document);

    // The lines from document position `from` up to `to` got new colours
    // outside any change of the text. Their layouts forget their lines, to be
    // laid out again when next drawn, and nothing is redrawn: the view
    // redraws what it shows of them. The base class would redraw the whole
    // view for a span of several lines.
    void takeNewColours(int from, int to);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool isColourChange(int from, int charsAdded) const;

    // The span takeNewColours reports, while it does; -1 else.
    std::pair<int, int> m_colourLines{-1, -1};
    // The lines the base class has seen.
    int m_blockCount = 1;
};

} // namespace kivo
