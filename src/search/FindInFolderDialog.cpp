/*
 * Collects the terms of a search over a folder and closes for an action only when they can be
 * used. Both action buttons go through finish(), which asks problem() for an objection; problem()
 * judges the same request() that the caller can take afterwards, so what is checked and what is
 * searched are read in one way. An objection is shown through m_prompts and the dialog stays open.
 * Cancel skips the check. The searching and replacing are left to the caller.
 */
#include "FindInFolderDialog.h"

#include "Prompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kivo {

namespace {

QLineEdit *makeField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 40);
    return field;
}

QCheckBox *makeBox(QWidget *parent, const QString &name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A push button in a dialog is auto-default unless told otherwise, and would take over Enter
    // while it has the focus. With this off, Enter goes to BT_FolderFind, the default button, from
    // the other buttons too.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The Prompts object is kept as a reference, so it must outlive the dialog.
FindInFolderDialog::FindInFolderDialog(Prompts &prompts, QWidget *parent)
    : QDialog(parent), m_prompts(prompts)
{
    setObjectName(QStringLiteral("TFM_FindInFolder"));
    setWindowTitle(QStringLiteral("Find in Folder"));
    buildControls();
    connect(BT_ChooseFolder, &QPushButton::clicked, this, &FindInFolderDialog::chooseFolder);
    connect(BT_FolderFind, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    connect(BT_FolderReplace, &QPushButton::clicked, this, [this] { finish(ReplaceResult); });
    connect(BT_FolderCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FindInFolderDialog::buildControls()
{
    // Created in tab order.
    ED_FolderFind = makeField(this, QStringLiteral("ED_FolderFind"));
    ED_FolderReplace = makeField(this, QStringLiteral("ED_FolderReplace"));
    ED_Folder = makeField(this, QStringLiteral("ED_Folder"));
    BT_ChooseFolder = makeButton(this, QStringLiteral("BT_ChooseFolder"), QStringLiteral("..."));
    BT_ChooseFolder->setToolTip(QStringLiteral("Choose the folder"));
    BT_ChooseFolder->setFixedWidth(BT_ChooseFolder->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    ED_FilePatterns = makeField(this, QStringLiteral("ED_FilePatterns"));
    ED_FilePatterns->setText(DefaultFilePatterns);
    CHK_SubFolders = makeBox(this, QStringLiteral("CHK_SubFolders"), QStringLiteral("Include &sub-folders"), true);
    CHK_FolderCase = makeBox(this, QStringLiteral("CHK_FolderCase"), QStringLiteral("&Case Sensitive"), false);
    CHK_FolderRegExp =
        makeBox(this, QStringLiteral("CHK_FolderRegExp"), QStringLiteral("Regular E&xpression"), false);
    CHK_FolderWholeWords =
        makeBox(this, QStringLiteral("CHK_FolderWholeWords"), QStringLiteral("&Whole Words"), false);
    BT_FolderFind = makeButton(this, QStringLiteral("BT_FolderFind"), QStringLiteral("&Find"));
    BT_FolderFind->setDefault(true);
    BT_FolderReplace = makeButton(this, QStringLiteral("BT_FolderReplace"), QStringLiteral("Replace &in Folder"));
    BT_FolderCancel = makeButton(this, QStringLiteral("BT_FolderCancel"), QStringLiteral("Cancel"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(ED_Folder, 1);
    folderRow->addWidget(BT_ChooseFolder);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Text to Find:"), ED_FolderFind);
    fields->addRow(QStringLiteral("&Replace with:"), ED_FolderReplace);
    // A row of a layout takes no buddy by itself: the label is given one.
    auto *folderLabel = new QLabel(QStringLiteral("F&older:"), this);
    folderLabel->setBuddy(ED_Folder);
    fields->addRow(folderLabel, folderRow);
    fields->addRow(QStringLiteral("File &patterns:"), ED_FilePatterns);
    // An empty label puts each box in the field column, in line with the edits above.
    for (QCheckBox *box : {CHK_SubFolders, CHK_FolderCase, CHK_FolderRegExp, CHK_FolderWholeWords})
        fields->addRow(QString(), box);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BT_FolderFind);
    buttons->addWidget(BT_FolderReplace);
    buttons->addWidget(BT_FolderCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// Reads the fields as they stand, valid or not. The text to find keeps its blanks, which may be
// part of the search; the folder is trimmed and cleaned, so " C:/site//pages/../img/ " becomes
// "C:/site/img". An empty folder field stays empty, which problem() tests for.
FolderSearchRequest FindInFolderDialog::request() const
{
    FolderSearchRequest request;
    request.text = ED_FolderFind->text();
    request.options = {.matchCase = CHK_FolderCase->isChecked(),
                       .regularExpression = CHK_FolderRegExp->isChecked(),
                       .wholeWords = CHK_FolderWholeWords->isChecked()};
    request.folder = QDir::cleanPath(ED_Folder->text().trimmed());
    request.patterns = splitFilePatterns(ED_FilePatterns->text());
    request.subFolders = CHK_SubFolders->isChecked();
    return request;
}

QString FindInFolderDialog::replaceText() const
{
    return ED_FolderReplace->text();
}

void FindInFolderDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ED_FolderFind->setFocus(Qt::OtherFocusReason);
    ED_FolderFind->selectAll();
}

void FindInFolderDialog::chooseFolder()
{
    // The chooser is handed the folder typed so far; without an answer the field is left alone.
    // The path is shown with the system's separators, which cleanPath() in request() turns back to
    // "/".
    if (const std::optional<QString> folder = m_prompts.chooseFolder(QStringLiteral("Folder to Search"),
                                                                     request().folder))
        ED_Folder->setText(QDir::toNativeSeparators(*folder));
}

// The first objection found is the one returned, so the fields are reported one at a time, and the
// expression is tried only when the rest is in order.
QString FindInFolderDialog::problem() const
{
    const FolderSearchRequest wanted = request();
    if (wanted.text.isEmpty())
        return QStringLiteral("Type the text to find.");
    // isDir() also refuses the path of a file. The message quotes the field as typed, not the
    // cleaned path.
    if (wanted.folder.isEmpty() || !QFileInfo(wanted.folder).isDir())
        return QStringLiteral("The folder \"%1\" is not there.").arg(ED_Folder->text());
    if (wanted.patterns.isEmpty())
        return QStringLiteral("Give at least one file pattern, such as *.htm.");
    const SearchPattern pattern(wanted.text, wanted.options);
    // Both texts go into arg() in one call, so a "%2" typed in the expression is not taken for the
    // place of the error message.
    if (!pattern.isValid())
        return QStringLiteral("Regular expression \"%1\": %2").arg(wanted.text, pattern.errorMessage());
    return {};
}

void FindInFolderDialog::finish(int result)
{
    if (const QString reason = problem(); !reason.isEmpty()) {
        showWarning(m_prompts, reason);
        return;
    }
    done(result);
}

} // namespace kivo
