#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// A run of whole lines of the page given to the viewer that an edit changed,
// which the viewer can parse alone and put in place of the elements the same
// lines gave before: lines [firstLine, endLine) of both texts (which have
// the same number of lines), each a sequence of paragraphs and headings,
// each closed by its own end tag and holding only text and closed inline
// elements, with text between them. Line `firstLine` starts with the start tag of the first of them
// and line `endLine` with the start tag of what follows them.
struct PreviewFragment {
    int firstLine = 0;
    int endLine = 0;
    QString html;   // the new lines [firstLine, endLine), each ended by "\n"
    friend bool operator==(const PreviewFragment &, const PreviewFragment &) = default;
};

// The fragment that takes `before` to `after`; none where the texts differ
// in their number of lines, or the change is not confined to such a run.
// Whether those elements are children of BODY is for the viewer to check.
std::optional<PreviewFragment> findPreviewFragment(const QStringList &before, const QStringList &after);

} // namespace kivo
