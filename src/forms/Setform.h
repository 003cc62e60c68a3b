#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kivo {

class HtmlViewer;
class Prompts;

// "Form Editor": the code of one whole form, starting from an empty FORM
// element. The method and the address rewrite the code's first line; new
// elements go in at the start of the second line, so each one lands
// directly below the FORM start line; the code can be edited freely and
// previewed without pictures.
class TFM_SetForm : public QDialog {
    Q_OBJECT
public:
    // `prompts` and `settingsFile` serve the link dialog behind "...".
    TFM_SetForm(Prompts &prompts, QString settingsFile, QWidget *parent = nullptr);

    // The lines of the code, without line breaks.
    QStringList codeLines() const;
    int previewState() const { return m_previewState; }

    void FormActivate();
    void ED_GetChange();
    void SpeedButton1Click();
    void BT_ElementClick();
    void BT_PREVIEWClick();

    QComboBox *ED_Get = nullptr;
    QLineEdit *ED_Action = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QTabWidget *NB_FORM = nullptr;
    QPlainTextEdit *Memo_FormCode = nullptr;
    HtmlViewer *PreviewForm = nullptr;
    QPushButton *BT_Element = nullptr;
    QPushButton *BT_PREVIEW = nullptr;
    QPushButton *BT_OK = nullptr;
    QPushButton *BT_Cancel = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopRow();
    QWidget *buildPages();
    QWidget *buildBottomRow();
    void insertIntoCode(const QStringList &lines);

    Prompts &m_prompts;
    QString m_settingsFile;
    int m_previewState = 0;   // 0: the code shows, 1: the preview
};

// Runs the form editor; when it closes with "Insert FORM to Document",
// appends the lines of the code, without line breaks, to `lines` and
// returns true.
bool FormDialog(QStringList &lines, Prompts &prompts, const QString &settingsFile,
                QWidget *parent = nullptr);

} // namespace kivo
