#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

class Prompts;
class TextControl;
struct FileDialogState;

// The four anchor commands of the link button's menu. Each builds one
// anchor from the selected text and puts it in place of the selection (at
// the caret when nothing is selected); a cancelled dialog changes nothing.
// The selected text goes into the anchor whole, however long it is.
class LinkCommands : public QObject {
    Q_OBJECT
public:
    static inline const QString BookmarkFormat = QStringLiteral("<A NAME=\"%s\">%s</A>");
    static inline const QString LinkFormat = QStringLiteral("<A HREF=\"%s\">%s</A>");
    static inline const QString LocalFilter =
        QStringLiteral("HTML files|*.HTML;*.HTM|All files|*.*");
    static inline const QString LocalDefaultExt = QStringLiteral("*.HTM");

    // `openDialog` is the main window's shared open dialog; `currentFile`
    // gives the document's file (empty when untitled) at the moment a
    // command runs.
    LinkCommands(TextControl &control, Prompts &prompts, QString settingsFile,
                 FileDialogState &openDialog, std::function<QString()> currentFile,
                 QObject *parent = nullptr);

    // "&Define BookMark": asks for a name and wraps the selection in a named anchor.
    void BT_BookMarkClick();
    // "&BookMark": a link to one of the document's bookmarks.
    void BT_GoBookMarkClick();
    // "&Remote Sites": a link to an address typed in the link dialog.
    void BT_URLClick();
    // "&File on Local Drive": a link to a file chosen in the open dialog.
    void LocalDocument1Click();

private:
    QStringList documentLines() const;
    void insertLink(const QString &target, const QString &text);

    TextControl &m_control;
    Prompts &m_prompts;
    QString m_settingsFile;
    FileDialogState &m_openDialog;
    std::function<QString()> m_currentFile;
};

} // namespace kivo
