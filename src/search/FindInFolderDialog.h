#pragma once

#include "FolderSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kivo {

class Prompts;

// "Find in Folder": the text, the replacement, the folder (with a "..."
// button to the folder chooser), the file patterns, sub-folders and the
// three search options. Made once and kept, so that what was typed and
// ticked carries over from one use to the next. "&Find" closes it with
// Accepted and "Replace &in Folder" with ReplaceResult, each only once the
// fields make a search: a text, a folder that is there, at least one
// pattern and, with "Regular E&xpression", a valid expression (otherwise a
// message says what is wrong and the dialog stays).
class FindInFolderDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ReplaceResult = 2;

    FindInFolderDialog(Prompts &prompts, QWidget *parent = nullptr);

    // The search the fields describe.
    FolderSearchRequest request() const;
    QString replaceText() const;

    QLineEdit *ED_FolderFind;
    QLineEdit *ED_FolderReplace;
    QLineEdit *ED_Folder;
    QPushButton *BT_ChooseFolder;
    QLineEdit *ED_FilePatterns;
    QCheckBox *CHK_SubFolders;
    QCheckBox *CHK_FolderCase;
    QCheckBox *CHK_FolderRegExp;
    QCheckBox *CHK_FolderWholeWords;
    QPushButton *BT_FolderFind;
    QPushButton *BT_FolderReplace;
    QPushButton *BT_FolderCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void chooseFolder();
    void finish(int result);
    // The reason the fields make no search, or an empty text.
    QString problem() const;

    Prompts &m_prompts;
};

} // namespace kivo
