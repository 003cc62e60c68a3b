#pragma once

#include "Prompts.h"

#include <QPointer>

namespace kivo {

// The production Prompts: real Qt message boxes and common dialogs, parented
// to the main window so that they are modal to it.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget *parent = nullptr);
    void setParent(QWidget *parent);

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
    std::optional<QString> runFileDialog(FileDialogState &state, bool save);
    QPointer<QWidget> m_parent;
};

} // namespace kivo
