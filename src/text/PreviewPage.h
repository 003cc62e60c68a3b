#pragma once

#include "PreviewLineMap.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

// The page given to the viewer beside the text: the text's lines, how they
// map to the elements shown, and the lines with their start tags marked.
struct PreviewPage {
    QStringList lines;
    PreviewLineMap map;
    QStringList markedLines;

    QString markedText() const { return markedLines.join(QLatin1Char('\n')); }
};

// The page of `lines`, mapped and marked whole.
PreviewPage makePreviewPage(const QStringList &lines);

// The page of `lines` made from `previous` without reading the whole text
// again, where the two texts differ within one line by text that cannot
// start, end or change a tag, a comment or a SCRIPT's content: none of
// < > " ' - ! / ? = ] in what was removed or added, no tag touched, and not
// next to a character that could take it in (after a "<" or in a word
// right after "</", before a "-"). The map stays, its columns after the
// edit moved, and only that line is marked again; the same page as
// makePreviewPage gives. None where that cannot be done.
std::optional<PreviewPage> previewPageWithMovedMarks(const PreviewPage &previous, const QStringList &lines);

// The page of `lines`: previewPageWithMovedMarks where it can be, else
// makePreviewPage.
PreviewPage updatePreviewPage(const PreviewPage &previous, const QStringList &lines);

} // namespace kivo
