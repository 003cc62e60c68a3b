/*
 * Edits the code of one form in a plain text box where line positions matter: the first line is
 * rewritten whole from the method and action fields, and the start of the second is where new
 * elements go. FormActivate puts the caret there and shows the code page. It runs when the window
 * becomes active and, by direct call, after either child dialog, so that it comes before an
 * element is inserted. The lines from codeLines() serve both the preview and the result of
 * FormDialog.
 */
#include "Setform.h"

#include "BlankTest.h"
#include "Fmelem.h"
#include "Hreflnk.h"
#include "HtmlViewer.h"
#include "MemoLines.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace kivo {

namespace {

// A double quote would end the quoted attribute early.
QString quotedValue(QString value)
{
    // Only the double quote is replaced; other characters, an ampersand included, go in as typed.
    // The value a"b becomes a&quot;b between double quotes.
    return u'"' + value.replace(u'"', QLatin1String("&quot;")) + u'"';
}

// These indexes must match the order of the addTab calls in buildPages.
constexpr int CodePage = 0;
constexpr int PreviewPage = 1;

QPushButton *makeButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // With no auto default button in the window, Enter in the Action field does not press a button
    // and so cannot close the editor by accident.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFM_SetForm::TFM_SetForm(Prompts &prompts, QString settingsFile, QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_settingsFile(std::move(settingsFile))
{
    setObjectName(QStringLiteral("TFM_SetForm"));
    setWindowTitle(QStringLiteral("Form Editor"));
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildTopRow());
    layout->addWidget(buildPages(), 1);
    layout->addWidget(buildBottomRow());
    resize(520, 380);
    // Connected after the pages are built, because ED_GetChange writes to Memo_FormCode. It also
    // keeps the set-up of the combo in buildTopRow from rewriting the first line.
    connect(ED_Get, &QComboBox::currentTextChanged, this, &TFM_SetForm::ED_GetChange);
    connect(ED_Action, &QLineEdit::textChanged, this, &TFM_SetForm::ED_GetChange);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TFM_SetForm::SpeedButton1Click);
    connect(BT_Element, &QAbstractButton::clicked, this, &TFM_SetForm::BT_ElementClick);
    connect(BT_PREVIEW, &QAbstractButton::clicked, this, &TFM_SetForm::BT_PREVIEWClick);
    connect(BT_OK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(BT_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

QWidget *TFM_SetForm::buildTopRow()
{
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    ED_Get = new QComboBox(strip);
    ED_Get->setObjectName(QStringLiteral("ED_Get"));
    ED_Get->addItems({QStringLiteral("Get"), QStringLiteral("Post")});
    // Adding items selects the first one; clearing that leaves the method blank, so no METHOD
    // attribute is written until the user picks one.
    ED_Get->setCurrentIndex(-1);
    ED_Action = new QLineEdit(strip);
    ED_Action->setObjectName(QStringLiteral("ED_Action"));
    SpeedButton1 = new QToolButton(strip);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    auto *method = new QLabel(QStringLiteral("Method"), strip);
    method->setBuddy(ED_Get);
    auto *action = new QLabel(QStringLiteral("Action"), strip);
    action->setBuddy(ED_Action);
    row->addWidget(method);
    row->addWidget(ED_Get);
    row->addWidget(action);
    row->addWidget(ED_Action, 1);
    row->addWidget(SpeedButton1);
    return strip;
}

QWidget *TFM_SetForm::buildPages()
{
    NB_FORM = new QTabWidget(this);
    NB_FORM->setObjectName(QStringLiteral("NB_FORM"));
    Memo_FormCode = new QPlainTextEdit(NB_FORM);
    Memo_FormCode->setObjectName(QStringLiteral("Memo_FormCode"));
    // Tab types a tab character in the code instead of moving to the next control.
    Memo_FormCode->setTabChangesFocus(false);
    Memo_FormCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The empty middle line gives FormActivate a second line to put the caret on.
    Memo_FormCode->setPlainText(QStringLiteral("<FORM>\n\n</FORM>"));
    PreviewForm = new HtmlViewer(NB_FORM);
    PreviewForm->setObjectName(QStringLiteral("PreviewForm"));
    PreviewForm->setViewImages(false);
    NB_FORM->addTab(Memo_FormCode, QStringLiteral("Code"));
    NB_FORM->addTab(PreviewForm, QStringLiteral("PREVIEW"));
    return NB_FORM;
}

QWidget *TFM_SetForm::buildBottomRow()
{
    auto *strip = new QWidget(this);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    BT_Element = makeButton("BT_Element", QStringLiteral("&Add New Element"), strip);
    BT_PREVIEW = makeButton("BT_PREVIEW", QStringLiteral("&Preview"), strip);
    BT_OK = makeButton("BT_OK", QStringLiteral("&Insert FORM to Document"), strip);
    BT_Cancel = makeButton("BT_Cancel", QStringLiteral("&Cancel"), strip);
    row->addWidget(BT_Element);
    row->addWidget(BT_PREVIEW);
    row->addStretch(1);
    row->addWidget(BT_OK);
    row->addWidget(BT_Cancel);
    return strip;
}

QStringList TFM_SetForm::codeLines() const
{
    // Raw text keeps no-break spaces in the code as they are; memoLines does the splitting into
    // lines.
    return memoLines(Memo_FormCode->document()->toRawText());
}

void TFM_SetForm::FormActivate()
{
    QTextCursor caret(Memo_FormCode->document());
    // Blocks count from 0, so this is the second line. In the starting code it begins at position
    // 7, after the six characters of the start tag and the line break. If the user has cut the
    // code down to one line, the caret goes to the end of the text instead.
    const QTextBlock second = Memo_FormCode->document()->findBlockByNumber(1);
    if (second.isValid())
        caret.setPosition(second.position());
    else
        caret.movePosition(QTextCursor::End);
    Memo_FormCode->setTextCursor(caret);
    NB_FORM->setCurrentIndex(CodePage);
}

void TFM_SetForm::ED_GetChange()
{
    // A blank field adds no attribute. With Post chosen and no address, only METHOD="Post" is
    // written; with both blank the line goes back to a start tag without attributes.
    QString attributes;
    if (!isBlank(ED_Get->currentText()))
        attributes += QStringLiteral(" METHOD=") + quotedValue(ED_Get->currentText());
    if (!isBlank(ED_Action->text()))
        attributes += QStringLiteral(" ACTION=") + quotedValue(ED_Action->text());
    // Selects the first line up to, but not including, its line break, so the insertion replaces
    // that line whole, hand-typed attributes too, and leaves the lines below in place.
    QTextCursor firstLine(Memo_FormCode->document()->firstBlock());
    firstLine.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    firstLine.insertText(QStringLiteral("<FORM ") + attributes + u'>');
}

void TFM_SetForm::SpeedButton1Click()
{
    // The link dialog starts from an empty address, not from the text in ED_Action, and the field
    // changes only if the dialog is confirmed.
    QString address;
    QString text;
    const LinkDialogContext context{m_prompts, m_settingsFile, {}, this};
    const bool confirmed = ShowLinkDialog(LinkMode::Remote, address, text, context);
    // The window becomes active again as the link dialog closes; run that
    // here rather than whenever the window system reports it.
    FormActivate();
    if (confirmed)
        ED_Action->setText(address);   // rewrites the first line
}

void TFM_SetForm::BT_ElementClick()
{
    QStringList lines;
    const bool added = ElementDialog(lines, this);
    // As the element dialog closes this window is active again, which puts
    // the caret at the start of the second line: the element goes in there.
    FormActivate();
    if (added)
        insertIntoCode(lines);
}

void TFM_SetForm::insertIntoCode(const QStringList &lines)
{
    QTextCursor caret = Memo_FormCode->textCursor();
    // Groups the insertions so that one undo takes out the whole element.
    caret.beginEditBlock();
    // The lines bring their own breaks, so none is added here. As FormActivate returns the caret
    // to the second line before each element, adding A and then B leaves B above A.
    for (const QString &line : lines)
        caret.insertText(QString(line).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    caret.endEditBlock();
    // textCursor() gave a copy; handing it back puts the visible caret behind the inserted text.
    Memo_FormCode->setTextCursor(caret);
}

void TFM_SetForm::BT_PREVIEWClick()
{
    if (m_previewState == 0) {
        NB_FORM->setCurrentIndex(PreviewPage);
        m_previewState = 1;
        BT_PREVIEW->setText(QStringLiteral("Edit"));
    } else {
        NB_FORM->setCurrentIndex(CodePage);
        m_previewState = 0;
        BT_PREVIEW->setText(QStringLiteral("Preview"));
    }
    // New elements go into the code, so they cannot be added while the preview is up.
    BT_Element->setEnabled(m_previewState == 0);
    // Runs for both directions of the toggle; on the way to the preview it loads the code as
    // edited up to this click.
    PreviewForm->LoadLines(codeLines());
}

void TFM_SetForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test. Returning from
    // another program moves the caret to the second line as well.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFM_SetForm::showEvent(QShowEvent *event)
{
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

bool FormDialog(QStringList &lines, Prompts &prompts, const QString &settingsFile, QWidget *parent)
{
    TFM_SetForm editor(prompts, settingsFile, parent);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // The editor is only hidden at this point, so its text can still be read.
    lines += editor.codeLines();
    return true;
}

} // namespace kivo
