#include "DirectoryBar.h"

#include "BlankTest.h"
#include "DirSlotSettings.h"
#include "Dirbtns.h"
#include "ProfileFile.h"
#include "ProgramFolder.h"
#include "Prompts.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QWidget>

namespace kivo {

DirectoryBar::DirectoryBar(QWidget *panel, QAbstractButton *configButton, Prompts &prompts,
                           DirectoryBarHost host, QObject *parent)
    : QObject(parent), m_panel(panel), m_configButton(configButton), m_prompts(prompts),
      m_host(std::move(host))
{
    connect(m_configButton, &QAbstractButton::clicked, this, &DirectoryBar::BT_CfgDirBtnClick);
}

void DirectoryBar::FormCreate()
{
    m_slots = ReadDirSlots(m_host.settingsFile);
    buildButtons();
    refreshBar();
}

void DirectoryBar::buildButtons()
{
    for (int i = 0; i < DirSlotCount; ++i) {
        auto *button = new QPushButton(m_panel);
        button->setObjectName(QStringLiteral("DirButton%1").arg(i));
        button->setGeometry(dirButtonLeft(i), DirButtonTop, DirButtonWidth, DirButtonHeight);
        button->setProperty("tag", i);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { DirButtonClick(i); });
        m_buttons[i] = button;
    }
}

// Caption, visibility and hint of every button, then the configuration
// button behind the visible ones.
void DirectoryBar::refreshBar()
{
    for (int i = 0; i < DirSlotCount; ++i) {
        QPushButton *button = m_buttons[i];
        button->setText(m_slots[i].caption);
        button->setToolTip(dirSlotHint(m_slots[i]));
        button->setVisible(dirSlotShown(m_slots[i]));
    }
    // Behind a hidden slot the configuration button lands on the next visible
    // button: it stays on top, so that it can still be clicked.
    m_configButton->move(dirConfigButtonLeft(m_slots), DirButtonTop);
    m_configButton->raise();
}

QString DirectoryBar::fileToOpen(const DirSlot &slot)
{
    if (!slot.local)
        return slot.file;
    return programFolder() + QLatin1Char('/') + slot.file;
}

void DirectoryBar::DirButtonClick(int slot)
{
    if (isBlank(m_slots[slot].file))
        return;
    m_host.openDocument(fileToOpen(m_slots[slot]));
}

void DirectoryBar::BT_CfgDirBtnClick()
{
    {
        TFM_DirBtn dialog(m_slots, m_prompts, m_panel->window());
        dialog.exec();
        m_slots = dialog.dirSlots();
    }
    const QString &settingsFile = m_host.settingsFile;
    QString error;
    if (!WriteDirSlots(settingsFile, m_slots, &error))
        showError(m_prompts, unableToWriteMessage(settingsFile, error));
    // The bar shows the slots the buttons now open, written or not.
    refreshBar();
}

} // namespace kivo
