#pragma once

#include "BodyAttributes.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kivo {

class ColourGrid;
class HtmlViewer;
class Prompts;

// Chooses the page's background picture (the image selector in background
// mode): true and the full file name, or false when the user cancels.
using ChooseBackgroundPicture = std::function<bool(QString *fileName)>;

// The body code generator: the text, background and link colours and the
// background picture of one BODY tag, edited in HTML_Code while BodyViewer
// shows the tag in front of a sample text. Under the grids, the contrast of
// the text and link colours against the background, read from HTML_Code.
class TFM_BodyCode : public QDialog {
    Q_OBJECT

public:
    TFM_BodyCode(Prompts &prompts, ChooseBackgroundPicture chooseBackground,
                 QWidget *owner = nullptr);
    ~TFM_BodyCode() override;

    // Starts editing `tagText` of the document `documentFile` (empty when
    // unsaved): the tag in HTML_Code, its background in ED_FileName, the
    // preview refreshed.
    void begin(const QString &tagText, const QString &documentFile);
    // The tag as HTML_Code holds it.
    QString tagText() const;

    void FntColorGridChange(ColourGrid *grid);
    void SpeedButton2Click(QAbstractButton *button);
    void SpeedButton1Click();
    void CHK_ExcludePathClick();
    void RefreshPreview(const QString &tagText);

    BodyColour colourOf(int tag) const;

public:
    HtmlViewer *BodyViewer = nullptr;
    ColourGrid *FntColorGrid = nullptr;
    ColourGrid *BGColorGrid = nullptr;
    ColourGrid *LinkColorGrid = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QLineEdit *ED_FileName = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QCheckBox *CHK_ExcludePath = nullptr;
    QLabel *LB_BGFN = nullptr;
    QLabel *LB_TextContrast = nullptr;
    QLabel *LB_LinkContrast = nullptr;
    QLineEdit *HTML_Code = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    QWidget *buildColourPanel();
    QWidget *buildBackgroundPanel();
    QWidget *buildCodeStrip();
    ColourGrid *addGrid(const char *name, int tag);
    QPushButton *addPaletteButton(const char *name, int tag);
    void connectControls();
    void FormCreate();
    void applyColour(int tag, const QString &colourText);
    QString withBackground(const QString &reference) const;
    void updateContrast();

    Prompts &m_prompts;
    ChooseBackgroundPicture m_chooseBackground;
    QString m_documentFile;
    QString m_documentFolder;
    // The colour dialog starts where it was left within one opening.
    QColor m_paletteColour = Qt::black;
    bool m_placed = false;
};

// Runs the body code generator on `tagText` of the document `documentFile`:
// the new tag text on OK, std::nullopt on Cancel.
std::optional<QString> EditBodyTag(Prompts &prompts, ChooseBackgroundPicture chooseBackground,
                                   const QString &tagText, const QString &documentFile,
                                   QWidget *owner = nullptr);

} // namespace kivo
