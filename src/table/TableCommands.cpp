#include "TableCommands.h"

#include "EditTable.h"
#include "HtmlEdit.h"
#include "InsertionRoad.h"
#include "TableCommandTarget.h"
#include "TextControl.h"

#include <QChar>
#include <QStringList>

namespace kivo {

namespace {

// The initial Columns and Rows of the table editor.
constexpr int initialColumns = 3;
constexpr int initialRows = 3;

// Every line of the document, the final empty one included, so that offsets
// up to the very end fall on a line.
QStringList documentLines(const TextControl &control)
{
    return control.rawText().split(QChar::ParagraphSeparator);
}

} // namespace

TableCommands::TableCommands(TextControl &control, Prompts &prompts,
                             QString settingsFile, QObject *parent)
    : QObject(parent), m_control(control), m_prompts(prompts),
      m_settingsFile(std::move(settingsFile))
{
}

void TableCommands::BT_TableClick()
{
    TableCommandTarget target = FindTableCommandTarget(
        documentLines(m_control), m_control.SelectionStart(), m_control.SelectionLength());
    if (!EditTable(initialColumns, initialRows, target.lines, m_prompts, m_settingsFile,
                   m_control.widget()->window()))
        return;
    m_control.select(target.replaceStart, target.replaceLength);
    insertLines(m_control, target.lines);
}

} // namespace kivo
