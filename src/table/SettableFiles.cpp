/*
 * Moves the grid's cells to and from a comma-delimited file that the user picks. Export turns the
 * cells into lines and saves them; import reads the bytes, fills a copy of the cells from them and
 * hands the copy back to the grid. A cancelled dialog ends either one at once, and a failure is
 * reported through the prompts.
 */
#include "Settable.h"

#include "AtomicFile.h"
#include "GridFields.h"
#include "ProfileFile.h"
#include "StringGrid.h"
#include "TextFileFormat.h"

#include <QFile>
#include <QSpinBox>

namespace kivo {

namespace {

const QChar FieldQuote(u'"');

} // namespace

void TFM_SetTable::BT_ExportClick()
{
    const std::optional<QString> path = m_prompts.saveFile(m_exportDialog);
    if (!path)
        return;
    SG1->commitPendingEdit();
    QString reason;
    if (!saveCrLfLines(*path, GridToLines(SG1->cells(), FieldQuote, QuoteInText::Doubled), &reason))
        showError(m_prompts, withReason(QStringLiteral("Cannot create file %1").arg(*path), reason));
}

void TFM_SetTable::BT_ImportClick()
{
    const std::optional<QString> path = m_prompts.openFile(m_importDialog);
    if (path)
        importFile(*path);
}

// Reads the whole file before touching the grid, so a failed read leaves the
// grid and the fields as they were.
bool TFM_SetTable::importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(m_prompts,
                  withReason(QStringLiteral("Cannot open file %1").arg(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got without signalling failure, so only error() tells a broken
    // read from a short file.
    if (file.error() != QFileDevice::NoError) {
        showError(m_prompts,
                  withReason(QStringLiteral("Cannot read file %1").arg(path), file.errorString()));
        return false;
    }
    SG1->commitPendingEdit();
    GridCells grid = SG1->cells();
    LinesToGrid(textLines(bytes), grid, FieldQuote, QuoteInText::Doubled);
    SG1->setCells(grid);
    // The grid's counts include the fixed column and row, the fields' do not: 4 grid columns put 3
    // in SCOL.
    SCOL->setValue(grid.colCount() - 1);
    SROW->setValue(grid.rowCount() - 1);
    return true;
}

} // namespace kivo
