#pragma once

#include "FormElement.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kivo {

class StringGrid;

// "New Form Element": one element type, its property values, a caption and
// a list of options or initial text lines, turned into the element's lines.
//
// The window is 270 pixels wide for the one-line elements and 480 for the
// text area and the lists, whose option list lies in the right part. The
// value column is never cleared: a value typed for one type stays in its
// row when another type is chosen.
class TFM_Element : public QDialog {
    Q_OBJECT
public:
    static constexpr int NarrowWidth = 270;
    static constexpr int WideWidth = 480;

    explicit TFM_Element(QWidget *parent = nullptr);

    ElementType elementType() const;
    // The element as the controls hold it, and its lines.
    FormElement element() const;
    QStringList lines() const;

    void FormShow();
    void CB_ElmTypeChange();

    void accept() override;

    QComboBox *CB_ElmType = nullptr;
    StringGrid *SG1 = nullptr;
    QCheckBox *CHK1 = nullptr;
    QPlainTextEdit *MOPT_List = nullptr;
    QCheckBox *CHK_NewLine = nullptr;
    QPushButton *BT_Add = nullptr;
    QPushButton *BT_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildLeftPart();
    QWidget *buildRightPart();

    QWidget *m_rightPart = nullptr;
};

// Runs the element dialog; when it closes with "Add", appends the element's
// lines to `lines` (each with its own line break, see ElementLines) and
// returns true. On cancel `lines` is untouched.
bool ElementDialog(QStringList &lines, QWidget *parent = nullptr);

} // namespace kivo
