#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

class Prompts;
class TextControl;

// Puts `startTag` and `endTag` around the selection, or next to each other at
// the caret, and leaves the caret just behind the start tag with nothing
// selected. The selected text itself is never taken out of the document:
// the end tag goes in behind it first, then the start tag in front of it, so
// it survives whatever its size or characters. One undo step.
void InsertTagPair(TextControl &text, const QString &startTag, const QString &endTag);

// The user tag command of the main window: the user tag window over the
// list in the program folder, and the chosen pair put into the document.
class UserTagCommands : public QObject {
    Q_OBJECT

public:
    UserTagCommands(TextControl &text, Prompts &prompts, QString settingsFile,
                    QObject *parent = nullptr);

    void BT_UserTagClick();

private:
    TextControl &m_text;
    Prompts &m_prompts;
    QString m_settingsFile;
};

} // namespace kivo
