#pragma once

#include "GridCells.h"
#include "TableParse.h"
#include "TableSettings.h"

#include "Prompts.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace kivo {

class HtmlViewer;
class StringGrid;
struct TableSettingField;

// The table editor: the table's settings in its fields, its cells in the
// grid SG1 (one fixed row and one fixed column as handles), a preview of the
// markup, and export and import of the cells as a comma-delimited file.
//
// Numeric fields hold 0 to 65,535: a larger value is capped at 65,535, never
// wrapped, and one emptied or typed below its minimum shows the minimum.
// Columns and Rows are at least 1 and resize the grid, which hides cells
// beyond the new counts without clearing them.
class TFM_SetTable : public QDialog {
    Q_OBJECT

public:
    // `settingsFile` is the settings file that keeps the window's placement
    // in its section "Table".
    TFM_SetTable(Prompts &prompts, QString settingsFile, QWidget *owner = nullptr);
    ~TFM_SetTable() override;

    // The settings as the fields show them.
    TableSettings settings() const;
    // Every cell text of the grid, hidden ones included.
    GridCells cells() const;
    // The table's markup for the current settings and cells.
    QStringList BuildTable() const;
    // Fills the fields and the grid from a table read back from its markup.
    void load(const ParsedTable &table);

    void accept() override;

    void SCOLChange(int value);
    void SROWChange(int value);
    void SPINChange(QSpinBox *field, int value);
    void SHROWEnter();
    void SHCOLEnter();
    void BT_PreviewClick();
    void BT_EditClick();
    void BT_SaveWinClick();
    void BT_ExportClick();
    void BT_ImportClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QWidget *buildHead();
    QWidget *buildPages();
    QWidget *buildSettings();
    QWidget *buildBottom();
    QSpinBox *addSpin(const TableSettingField &entry);
    void connectFields();
    void FormCreate();
    void setField(QSpinBox *field, int value);
    bool importFile(const QString &path);

public:
    QLineEdit *ED_CAPTION = nullptr;
    QRadioButton *RB_ATOP = nullptr;
    QRadioButton *RB_ABOT = nullptr;
    QRadioButton *RB_ADefault = nullptr;
    QTabWidget *NB_Grid = nullptr;
    StringGrid *SG1 = nullptr;
    HtmlViewer *PreViewGrid = nullptr;
    QPushButton *BT_Import = nullptr;
    QPushButton *BT_Export = nullptr;
    QPushButton *BT_Edit = nullptr;
    QPushButton *BT_Preview = nullptr;
    QSpinBox *SCOL = nullptr;
    QSpinBox *SROW = nullptr;
    QSpinBox *SHCOL = nullptr;
    QSpinBox *SHROW = nullptr;
    QSpinBox *SCP = nullptr;
    QSpinBox *SCS = nullptr;
    QSpinBox *SWidth = nullptr;
    QSpinBox *SHeight = nullptr;
    QSpinBox *SBS = nullptr;
    QPushButton *BT_SaveWin = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    Prompts &m_prompts;
    QString m_settingsFile;
    FileDialogState m_exportDialog;
    FileDialogState m_importDialog;
    // Upper limits of the heading fields, taken when each is entered; 0 for none.
    int m_headingRowsLimit = 0;
    int m_headingColsLimit = 0;
};

} // namespace kivo
