#pragma once

#include <QObject>
#include <QString>

namespace kivo {

class Prompts;
class TextControl;

// The table command of the tool button and the text control's pop-up menu:
// hands the lines under the selection (or the table under the caret) to the
// table editor and puts the accepted table in their place.
class TableCommands : public QObject {
    Q_OBJECT
public:
    TableCommands(TextControl &control, Prompts &prompts, QString settingsFile,
                  QObject *parent = nullptr);

    void BT_TableClick();

private:
    TextControl &m_control;
    Prompts &m_prompts;
    QString m_settingsFile;
};

} // namespace kivo
