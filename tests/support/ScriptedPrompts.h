#pragma once

#include "Prompts.h"

#include <QList>
#include <QQueue>
#include <QStringList>

namespace kivo::test {

// A Prompts that answers from queues and records every question it was
// asked. A question with no queued answer is recorded in `unexpected` and
// answered with Cancel (or Ok for a box that only has OK).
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

    // Queued answers, taken front first.
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> openAnswers;
    QQueue<std::optional<QString>> saveAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    QQueue<std::optional<QFont>> fontAnswers;
    // The colour chosen with each font answered; with none queued the
    // colour the dialog started from is kept.
    QQueue<QColor> fontColorAnswers;
    QQueue<std::optional<PrintChoice>> printAnswers;

    // What was asked, in order.
    QList<Message> messages;
    QList<FileDialogState> openDialogs;   // the state each open dialog started with
    QList<FileDialogState> saveDialogs;
    QList<Input> inputs;
    QStringList unexpected;

    // When set, a print dialog that is answered sends the print-out to this
    // PDF file.
    QString printToPdf;
    // What each font dialog started from.
    QList<QFont> fontDialogs;
    QList<QColor> fontDialogColors;

    QStringList messageTexts() const;

    Answer message(MessageKind kind, const QString &text, Buttons buttons) override;
    std::optional<QString> openFile(FileDialogState &state) override;
    std::optional<QString> saveFile(FileDialogState &state) override;
    std::optional<QString> inputText(const QString &caption, const QString &label,
                                     const QString &initial) override;
    std::optional<QColor> chooseColor(const QColor &initial) override;
    using Prompts::chooseFont;
    std::optional<FontChoice> chooseFont(const FontChoice &initial) override;
    std::optional<PrintChoice> choosePrinter(QPrinter &printer, bool selectionAvailable) override;
};

} // namespace kivo::test
