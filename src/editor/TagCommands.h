#pragma once

#include <QObject>
#include <QString>

namespace kivo {

class TextControl;

// The tag insertion commands of the menus, tool buttons and shortcuts.
// Handlers that depend on the caption of the item that ran them take it as
// an argument.
class TagCommands : public QObject {
    Q_OBJECT
public:
    explicit TagCommands(TextControl &control, QObject *parent = nullptr);

    bool autoLineBreak() const { return m_autoLineBreak; }
    void setAutoLineBreak(bool on) { m_autoLineBreak = on; }

    // Headings, Address, BIG, Small, Strong, Center: the caption is the tag.
    void BT_TAGClick(const QString &caption);
    // Bold, Italic, UnderLine: the caption's second character is the tag.
    void Bold1Click(const QString &caption);
    void Blinking1Click();
    void MNU_EmphasisClick();
    void PreformatText1Click();
    void Paragraph1Click();
    void NumberList1Click();
    void UnNumberList1Click();
    void LineBreakClick();
    void HorizontalLine1Click();
    void NextLine1Click();
    // Toggles the option; returns the new state for the menu's tick.
    bool MNU_AutoBRClick();
    // Runs for every typed character before the control inserts it.
    void HTML_WINDOWKeyPress(QChar character);

private:
    TextControl &m_control;
    bool m_autoLineBreak = false;
};

} // namespace kivo
