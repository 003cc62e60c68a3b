/*
 * Stands in for the user: the file, folder, input, colour and font prompts record what they were
 * asked, then take the front answer of their own queue. An empty queue counts as a cancel and is
 * noted in `unexpected`, so the code under test goes on instead of waiting. Messages are kept in a
 * list with a count of those read, and verifyNoUnexpectedMessages() turns notes and unread
 * messages into a failure.
 */
#include "ScriptedPrompts.h"

#include <QPrinter>
#include <QTest>

#include <utility>

namespace kivo::test {

namespace {

// A queued std::nullopt is a planned cancel: the caller gets the same result as from an empty
// queue, but nothing is noted.
template <typename T>
std::optional<T> take(QQueue<std::optional<T>> &queue, QStringList &unexpected, const QString &what)
{
    if (queue.isEmpty()) {
        unexpected << what;
        return std::nullopt;
    }
    return queue.dequeue();
}

} // namespace

const QList<ScriptedPrompts::Message> &ScriptedPrompts::messages()
{
    // The returned reference follows the live list, but the count does not: after a read of two
    // messages, a third one is unread.
    m_seenMessages = m_messages.size();
    return m_messages;
}

QStringList ScriptedPrompts::messageTexts()
{
    QStringList texts;
    for (const Message &m : messages())
        texts << m.text;
    return texts;
}

void ScriptedPrompts::clearMessages()
{
    m_messages.clear();
    m_seenMessages = 0;
}

void ScriptedPrompts::verifyNoUnexpectedMessages()
{
    // Both records are reset before the check, which returns at once on failure. The messages
    // themselves stay listed and only count as read.
    const QStringList asked = std::exchange(unexpected, {});
    QStringList unseen;
    for (qsizetype i = m_seenMessages; i < m_messages.size(); ++i)
        unseen << m_messages.at(i).text;
    m_seenMessages = m_messages.size();

    QStringList problems;
    if (!asked.isEmpty())
        problems << QStringLiteral("asked without a queued answer: ") + asked.join(QLatin1String("; "));
    if (!unseen.isEmpty())
        problems << QStringLiteral("shown but never read by the test: ") + unseen.join(QLatin1String("; "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String(" | "))));
}

Answer ScriptedPrompts::message(MessageKind kind, const QString &text, Buttons buttons)
{
    m_messages.append({kind, text, buttons});
    // A box with only OK takes a queued answer too, so one that comes before a question needs its
    // own entry in the queue.
    if (!answers.isEmpty())
        return answers.dequeue();
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    unexpected << QStringLiteral("message: ") + text;
    return Answer::Cancel;
}

std::optional<QString> ScriptedPrompts::openFile(FileDialogState &state)
{
    // Recorded before the answer is written into `state`, so the copy keeps the file name the
    // dialog started with.
    openDialogs.append(state);
    auto answer = take(openAnswers, unexpected, QStringLiteral("open dialog"));
    if (answer)
        state.fileName = *answer;
    return answer;
}

std::optional<QString> ScriptedPrompts::saveFile(FileDialogState &state)
{
    saveDialogs.append(state);
    auto answer = take(saveAnswers, unexpected, QStringLiteral("save dialog"));
    if (answer)
        state.fileName = *answer;
    return answer;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString &caption,
                                                     const QString &startFolder)
{
    folderDialogs.append({caption, startFolder});
    return take(folderAnswers, unexpected, QStringLiteral("folder dialog: ") + caption);
}

std::optional<QString> ScriptedPrompts::inputText(const QString &caption, const QString &label,
                                                  const QString &initial)
{
    inputs.append({caption, label, initial});
    return take(inputAnswers, unexpected, QStringLiteral("input: ") + caption);
}

std::optional<QColor> ScriptedPrompts::chooseColour(const QColor &initial)
{
    colourDialogs.append(initial);
    return take(colourAnswers, unexpected, QStringLiteral("colour dialog"));
}

std::optional<FontChoice> ScriptedPrompts::chooseFont(const FontChoice &initial)
{
    fontDialogs.append(initial.font);
    fontDialogColours.append(initial.colour);
    // A cancelled font leaves the colour queue untouched.
    const std::optional<QFont> font = take(fontAnswers, unexpected, QStringLiteral("font dialog"));
    if (!font)
        return std::nullopt;
    return FontChoice{*font, fontColourAnswers.isEmpty() ? initial.colour : fontColourAnswers.dequeue()};
}

std::optional<PrintChoice> ScriptedPrompts::choosePrinter(QPrinter &printer, bool)
{
    auto answer = take(printAnswers, unexpected, QStringLiteral("print dialog"));
    // A cancelled dialog leaves the printer as it was.
    if (answer && !printToPdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
    }
    return answer;
}

} // namespace kivo::test
