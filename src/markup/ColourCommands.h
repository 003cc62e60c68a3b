#pragma once

#include "Bodywiz.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace kivo {

class Prompts;
class TextControl;

// The colour commands of the image and font menus: the BODY tag's colours
// and background, a FONT tag with a colour, and a colour's six-digit code.
class ColourCommands : public QObject {
    Q_OBJECT
public:
    static inline const QString BodyTagStart = QStringLiteral("<BODY");
    static inline const QString NoBodyTag = QStringLiteral("<BODY>");
    static inline const QString UnclosedBodyTag =
        QStringLiteral("The <BODY tag is not closed with \">\": nothing was changed.");

    // `currentFile` gives the document's file (empty when untitled) when a
    // command runs; `dialogOwner` owns the body code generator's window.
    ColourCommands(TextControl &control, Prompts &prompts, std::function<QString()> currentFile,
                  ChooseBackgroundPicture chooseBackground, QWidget *dialogOwner,
                  QObject *parent = nullptr);

    // "&Text and Background": edits the document's BODY tag in the body
    // code generator, or inserts a new one at the caret.
    void BodyEditor1Click();
    // "&Color": wraps the selection in <FONT  COLOR="#RRGGBB"> and </FONT>.
    void MNU_FontColorClick();
    // "&Color Code": the chosen colour's six digits at the caret.
    void ColorCode1Click();

private:
    bool selectBodyTag();

    TextControl &m_control;
    Prompts &m_prompts;
    std::function<QString()> m_currentFile;
    ChooseBackgroundPicture m_chooseBackground;
    QWidget *m_dialogOwner;
};

} // namespace kivo
