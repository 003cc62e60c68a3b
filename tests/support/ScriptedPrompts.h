#pragma once

#include "Prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace kivo::test {

// A Prompts that answers from queues and records every question it was
// asked. A question with no queued answer is recorded in `unexpected` and
// answered with Cancel; a box that only has OK is answered Ok.
//
// Every message shown is recorded. Reading them (messages(), messageTexts())
// marks all recorded so far as seen; verifyNoUnexpectedMessages() fails for
// any shown after the last read, so a message box no test looked at (an
// unplanned error, say) cannot pass silently.
class ScriptedPrompts : public Prompts {
public:
    struct Message {
        MessageKind kind;
        QString text;
        Buttons buttons;
    };
    struct Input {
        QString caption;
        QString label;
        QString initial;
    };
    struct FolderDialog {
        QString caption;
        QString startFolder;
    };

    // Queued answers, taken front first.
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<QString>> folderAnswers;
    QQueue<std::optional<QColor>> colourAnswers;
    QQueue<std::optional<QFont>> fontAnswers;
    // The colour chosen with each font answered; with none queued the
    // colour the dialog started from is kept.
    QQueue<QColor> fontColourAnswers;
    QQueue<std::optional<PrintChoice>> printAnswers;

    // What was asked, in order.
    QList<FileDialogState> openDialogs;   // the state each open dialog started with
    QList<FileDialogState> saveDialogs;
    QList<Input> inputs;
    QList<FolderDialog> folderDialogs;
    QStringList unexpected;

    // When set, a print dialog that is answered sends the print-out to this
    // PDF file.
    QString printToPdf;
    // What each font dialog started from.
    QList<QFont> fontDialogs;
    QList<QColor> fontDialogColours;
    // What each colour dialog started from.
    QList<QColor> colourDialogs;

    // The messages shown so far, in order; each call marks them all as seen.
    const QList<Message> &messages();
    QStringList messageTexts();
    // Forgets the messages shown so far, seen or not.
    void clearMessages();

    // For every test's cleanup: fails the test when anything was asked that
    // the test had queued no answer for, or a message was shown after the
    // test last read the messages (listing them), and forgets them, so the
    // next test starts clean.
    void verifyNoUnexpectedMessages();

    Answer message(MessageKind kind, const QString &text, Buttons buttons) override;
    std::optional<QString> openFile(FileDialogState &state) override;
    std::optional<QString> saveFile(FileDialogState &state) override;
    std::optional<QString> chooseFolder(const QString &caption, const QString &startFolder) override;
    std::optional<QString> inputText(const QString &caption, const QString &label,
                                     const QString &initial) override;
    std::optional<QColor> chooseColour(const QColor &initial) override;
    using Prompts::chooseFont;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;
    std::optional<PrintChoice> choosePrinter(QPrinter &printer, bool selectionAvailable) override;

private:
    QList<Message> m_messages;
    qsizetype m_seenMessages = 0;   // how many of m_messages the test has read
};

} // namespace kivo::test
