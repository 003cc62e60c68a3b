/*
 * Edits the attributes of a body tag, with the text in HTML_Code as the one working copy. Colour
 * and picture choices each replace one attribute in that text and pass the result to
 * RefreshPreview, which stores it and reloads the viewer. The contrast labels follow the text
 * through its change signal. EditBodyTag shows the order of use: construct, begin, run, then read
 * tagText.
 */
#include "Bodywiz.h"

#include "BodyContrast.h"
#include "ColourGrid.h"
#include "ColourText.h"
#include "DocumentFolder.h"
#include "FileNamePart.h"
#include "HtmlViewer.h"
#include "LinkTargets.h"
#include "MarkupPath.h"
#include "Prompts.h"
#include "TagAttributes.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kivo {

namespace {

// With a start of 5 for "pics/sky.gif", mid(5) leaves "sky.gif".
QString bareFileName(const QString &fileName)
{
    return fileName.mid(fileNameStart(fileName));
}

} // namespace

TFM_BodyCode::TFM_BodyCode(Prompts &prompts, ChooseBackgroundPicture chooseBackground,
                           QWidget *owner)
    : QDialog(owner), m_prompts(prompts), m_chooseBackground(std::move(chooseBackground))
{
    buildLayout();
    connectControls();
    FormCreate();
}

TFM_BodyCode::~TFM_BodyCode() = default;

void TFM_BodyCode::connectControls()
{
    // The three grids share one handler; the lambda captures the pointer by value because the loop
    // variable is gone when the signal arrives.
    for (ColourGrid *grid : {FntColorGrid, BGColorGrid, LinkColorGrid})
        connect(grid, &ColourGrid::changed, this, [this, grid] { FntColorGridChange(grid); });
    for (QPushButton *button : {SpeedButton2, SpeedButton3, SpeedButton4})
        connect(button, &QAbstractButton::clicked, this, [this, button] { SpeedButton2Click(button); });
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TFM_BodyCode::SpeedButton1Click);
    connect(CHK_ExcludePath, &QAbstractButton::clicked, this, &TFM_BodyCode::CHK_ExcludePathClick);
    // textChanged fires for typing and for setText() alike, so the labels follow both.
    connect(HTML_Code, &QLineEdit::textChanged, this, &TFM_BodyCode::updateContrast);
    connect(BitBtn1, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QAbstractButton::clicked, this, &QDialog::reject);
}

void TFM_BodyCode::FormCreate()
{
    BodyViewer->LoadTextBuffer(bodyPreviewSample());
    // Called directly because no text has changed yet to trigger it.
    updateContrast();
}

void TFM_BodyCode::showEvent(QShowEvent *event)
{
    // Centred at the first showing only, so a later one keeps the place the user moved it to.
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(*this);
    }
    QDialog::showEvent(event);
}

void TFM_BodyCode::begin(const QString &tagText, const QString &documentFile)
{
    m_documentFile = documentFile;
    // Must be set before RefreshPreview below, which changes to this folder.
    m_documentFolder = documentFolder(documentFile);
    HTML_Code->setText(tagText);
    // The viewer shows text, not a file: the name is converted and nothing
    // is put in front of it.
    ED_FileName->setText(
        ExpandLinkTarget(GetTagAttribute(BackgroundAttributeName, tagText), QString(), QString()));
    RefreshPreview(tagText);
}

QString TFM_BodyCode::tagText() const
{
    return HTML_Code->text();
}

BodyColour TFM_BodyCode::colourOf(int tag) const
{
    // Out-of-range tags are clamped: 0, which a button without the property would give, becomes 1,
    // and 7 becomes 3.
    return static_cast<BodyColour>(qBound(1, tag, 3));
}

void TFM_BodyCode::RefreshPreview(const QString &tagText)
{
    // Stored first, so a failed folder change costs the preview but not the edit.
    HTML_Code->setText(tagText);
    // Relative picture names in the preview resolve against the document's
    // folder; it stays the current directory after the window closes.
    if (!m_documentFolder.isEmpty() && !QDir::setCurrent(m_documentFolder)) {
        showError(m_prompts, QStringLiteral("Cannot change to folder %1").arg(m_documentFolder));
        return;
    }
    BodyViewer->LoadTextBuffer(tagText + bodyPreviewSample());
}

void TFM_BodyCode::FntColorGridChange(ColourGrid *grid)
{
    // A negative index means there is no foreground cell to take a colour from.
    if (grid->ForegroundIndex() < 0)
        return;
    applyColour(grid->Tag(), ColorToHex(grid->cellColour(grid->ForegroundIndex())));
}

void TFM_BodyCode::SpeedButton2Click(QAbstractButton *button)
{
    const std::optional<QColor> chosen = m_prompts.chooseColour(m_paletteColour);
    if (!chosen)
        return;
    // Shared by the three palette buttons: the next one pressed starts from this colour.
    m_paletteColour = *chosen;
    applyColour(button->property("Tag").toInt(), ColorToHex(*chosen));
}

// Starts from the current text of HTML_Code, so changes typed by hand survive a colour choice.
void TFM_BodyCode::applyColour(int tag, const QString &colourText)
{
    const BodyColour which = colourOf(tag);
    RefreshPreview(ReplaceTagAttribute(HTML_Code->text(), bodyColourAttributeName(which),
                                       bodyColourAttributeText(which, colourText)));
}

// Returns the new text without storing it; the callers decide whether the preview is reloaded.
QString TFM_BodyCode::withBackground(const QString &reference) const
{
    return ReplaceTagAttribute(HTML_Code->text(), BackgroundAttributeName,
                               backgroundAttributeText(reference));
}

void TFM_BodyCode::SpeedButton1Click()
{
    QString fileName;
    if (!m_chooseBackground || !m_chooseBackground(&fileName))
        return;
    ED_FileName->setText(fileName);
    // Keeps the full name, so that clearing CHK_ExcludePath later can bring it back.
    LB_BGFN->setText(fileName);
    QString reference;
    if (CHK_ExcludePath->isChecked()) {
        reference = bareFileName(fileName);
        ED_FileName->setText(reference);
    } else {
        // The field goes on showing the full name here, while the tag receives the relative one.
        reference = MakeRelativePath(fileName, m_documentFile);
    }
    RefreshPreview(withBackground(reference));
}

void TFM_BodyCode::CHK_ExcludePathClick()
{
    // With no picture chosen in this window there is no full name to bring
    // back, and with an empty field no name to shorten: the field and the
    // tag stay as they are rather than receive an empty or cut reference.
    if (CHK_ExcludePath->isChecked()) {
        if (ED_FileName->text().isEmpty())
            return;
        ED_FileName->setText(bareFileName(ED_FileName->text()));
    } else {
        if (LB_BGFN->text().isEmpty())
            return;
        ED_FileName->setText(LB_BGFN->text());
    }
    // Stores the text directly: the contrast labels follow, but the viewer is not reloaded.
    HTML_Code->setText(withBackground(MakeRelativePath(ED_FileName->text(), m_documentFile)));
}

void TFM_BodyCode::updateContrast()
{
    const BodyContrast contrast = bodyContrast(HTML_Code->text());
    LB_TextContrast->setText(contrast.text.text);
    LB_LinkContrast->setText(contrast.link.text);
}

std::optional<QString> EditBodyTag(Prompts &prompts, ChooseBackgroundPicture chooseBackground,
                                   const QString &tagText, const QString &documentFile,
                                   QWidget *owner)
{
    TFM_BodyCode dialog(prompts, std::move(chooseBackground), owner);
    dialog.begin(tagText, documentFile);
    // A cancel gives std::nullopt, which the caller can tell from an accepted but empty text.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.tagText();
}

} // namespace kivo
