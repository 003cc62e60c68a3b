#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

class Prompts;
class TextControl;

// The two commands of the form button's menu.
class FormCommands : public QObject {
    Q_OBJECT
public:
    FormCommands(TextControl &control, Prompts &prompts, QString settingsFile,
                 QObject *parent = nullptr);

    // "&Add New Form": the form editor's code goes into the document line by
    // line, each followed by a line break, and the text control gets the focus.
    void AddNewForm1Click();
    // "Add Form &Element": the element's lines replace the selection in turn,
    // with no line break added and the focus left where it is; the caret ends
    // behind the element.
    void AddFormElement1Click();

private:
    TextControl &m_control;
    Prompts &m_prompts;
    QString m_settingsFile;
};

} // namespace kivo
