#pragma once

#include "DirSlots.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace kivo {

class Prompts;

// What the directory bar needs of the main window.
struct DirectoryBarHost {
    QString settingsFile;   // keeps the slots
    // Opens a file as the document (asking about unsaved changes first).
    std::function<void(const QString &fileName)> openDocument;
};

// The row of up to seven buttons on the main window's panel PA_DIRBTN, each
// opening one HTML file, and its configuration button BT_CfgDirBtn. It owns
// the slot table (read once at start-up, changed by the maintenance dialog,
// written back each time that dialog closes) and the seven buttons, which it
// makes on the panel. A slot marked local names a file in the program
// folder, where the program keeps its own files.
class DirectoryBar : public QObject {
    Q_OBJECT

public:
    DirectoryBar(QWidget *panel, QAbstractButton *configButton, Prompts &prompts,
                 DirectoryBarHost host, QObject *parent = nullptr);

    // Start-up: reads the slots from the settings file and builds the bar.
    void FormCreate();

    const DirSlots &dirSlots() const { return m_slots; }
    QPushButton *button(int slot) const { return m_buttons[slot]; }

    // The file a slot opens: its file, inside the program folder when local.
    static QString fileToOpen(const DirSlot &slot);

    void DirButtonClick(int slot);
    // Runs the maintenance dialog, writes every slot however it closed, and
    // refreshes the bar.
    void BT_CfgDirBtnClick();

private:
    void buildButtons();
    void refreshBar();

    QWidget *m_panel;
    QAbstractButton *m_configButton;
    Prompts &m_prompts;
    DirectoryBarHost m_host;
    DirSlots m_slots;
    std::array<QPushButton *, DirSlotCount> m_buttons{};
};

} // namespace kivo
