/*
 * Answers the program's questions without a user, so that a benchmark can run unattended. Each
 * override returns at once and opens no window; messages and dialogs share no state, and only the
 * message count changes.
 */
#pragma once

#include "Prompts.h"

namespace kivo {

// Prompts for a benchmark: every message gets one answer and is counted;
// every dialog is cancelled.
class QuietPrompts : public Prompts {
public:
    explicit QuietPrompts(Answer answer = Answer::Ok) : m_answer(answer) {}

    // Runs on over the object's life, since nothing here resets it.
    int messages = 0;

    Answer message(MessageKind, const QString &, Buttons) override
    {
        ++messages;
        return m_answer;
    }
    // An empty optional means cancelled here and in the overrides below.
    std::optional<QString> openFile(FileDialogState &) override { return {}; }
    std::optional<QString> saveFile(FileDialogState &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<QString> inputText(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QColor> chooseColour(const QColor &) override { return {}; }
    using Prompts::chooseFont;
    std::optional<FontChoice> chooseFont(const FontChoice &) override { return {}; }
    std::optional<PrintChoice> choosePrinter(QPrinter &, bool) override { return {}; }

private:
    Answer m_answer;
};

} // namespace kivo
