#pragma once

#include <QString>

namespace kivo {

// Where a table's caption stands: the caption tag's ALIGN attribute, or none.
// Count is not an alignment: the number of them, which sizes every table of alignments.
enum class CaptionAlignment { Top, Bottom, Default, Count };

// The settings of the table editor as a plain value, with the values a new
// table starts from. Counts and sizes are plain ints: nothing here is limited
// to 8 or 16 bits. A numeric attribute of 0 or less is left out of the markup.
struct TableSettings {
    int dataColumns = 3;
    int dataRows = 3;
    int headingColumns = 0;
    int headingRows = 0;
    int cellPadding = 0;
    int cellSpacing = 0;
    int tableWidth = 0;
    int tableHeight = 0;
    int borderWidth = 1;
    QString captionText;
    CaptionAlignment captionAlignment = CaptionAlignment::Default;

    friend bool operator==(const TableSettings &, const TableSettings &) = default;
};

} // namespace kivo
