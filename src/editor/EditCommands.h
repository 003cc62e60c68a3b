#pragma once

#include "Prompts.h"

#include <QObject>

namespace kivo {

class TextControl;

// The plain editing commands of the text control (undo, the clipboard,
// select all) and the choice of the editor's font.
class EditCommands : public QObject {
    Q_OBJECT
public:
    EditCommands(TextControl &control, Prompts &prompts, QObject *parent = nullptr);

    void Undo1Click();
    void MNU_CutClick();
    void MNU_CopyClick();
    void MNU_PasteClick();
    // Only while the text control has the focus.
    void SelectAll1Click();
    void MNU_EditorFontClick();

private:
    TextControl &m_control;
    Prompts &m_prompts;
};

} // namespace kivo
