#pragma once

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace kivo::test {

// An editor's text with its caret written as one string, "|" at the caret;
// lines end in "\n". Without a "|" the caret goes to the end of the text.
inline void setMarkedText(QPlainTextEdit &edit, const QString &marked)
{
    const qsizetype caret = marked.indexOf(QLatin1Char('|'));
    edit.setPlainText(QString(marked).remove(QLatin1Char('|')));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(caret < 0 ? edit.document()->characterCount() - 1 : int(caret));
    edit.setTextCursor(cursor);
}

inline QString markedText(const QPlainTextEdit &edit)
{
    QString text = edit.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.insert(edit.textCursor().position(), QLatin1Char('|'));
}

} // namespace kivo::test
