#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

class Prompts;
class TextControl;

// The main window's "&Picture" command: the image selector in picture mode
// for the current document, its IMG tag put in place of the selection (at
// the caret when nothing is selected). Cancel changes nothing.
class ImageCommands : public QObject {
    Q_OBJECT
public:
    // `currentFile` gives the document's file (empty when untitled) at the
    // moment the command runs.
    ImageCommands(TextControl &control, Prompts &prompts, std::function<QString()> currentFile,
                  QObject *parent = nullptr);

    void MNU_SelImageClick();

private:
    TextControl &m_control;
    Prompts &m_prompts;
    std::function<QString()> m_currentFile;
};

} // namespace kivo
