/*
 * Builds the preview's row of buttons and its context menu, and returns each as a struct of plain
 * pointers. The two builders are independent of each other and work through small helpers, which
 * keep the buttons alike and give buttons and menu items their object names. No signal is
 * connected here, so a click has no effect until the caller connects it. The structs own nothing:
 * their pointers hold only while the page or the menu lives.
 */
#include "PreviewToolPage.h"

#include "Icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

namespace kivo {

namespace {

QIcon pageIcon(const char *theme, const char *own)
{
    return themedIcon(QLatin1String(theme), QLatin1String(own));
}

// A button of the tool strip's pages: caption beside a small picture, at
// least the design size and wider when the caption needs it.
QToolButton *makePageButton(QWidget *page, const char *name, const QString &caption,
                            const QString &hint, QIcon icon)
{
    auto *button = new QToolButton(page);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize({14, 14});
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(50, 20);
    return button;
}

QAction *addPopupItem(QMenu *menu, const char *name, const QString &caption)
{
    // The menu owns the action it creates here, so the action goes when the menu does.
    QAction *item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    return item;
}

} // namespace

PreviewToolPage makePreviewToolPage()
{
    PreviewToolPage tools;
    // Made without a parent, so the page stays until the caller gives it one or deletes it; the
    // buttons are its children and go with it.
    tools.page = new QWidget;
    tools.page->setObjectName(QStringLiteral("Preview"));
    tools.BT_PrintHTML = makePageButton(tools.page, "BT_PrintHTML", QStringLiteral("Print"),
                                        QStringLiteral("Print the current document"),
                                        pageIcon("document-print", "print"));
    tools.BT_Prev = makePageButton(tools.page, "BT_Prev", QStringLiteral("Prev"),
                                   QStringLiteral("Previous Document"),
                                   pageIcon("go-previous", "back"));
    tools.BT_Next = makePageButton(tools.page, "BT_Next", QStringLiteral("Next"),
                                   QStringLiteral("Next Document"),
                                   pageIcon("go-next", "forward"));
    tools.BT_Refresh = makePageButton(tools.page, "BT_Refresh", QStringLiteral("Home"),
                                      QStringLiteral("Go back to current document / Refresh"),
                                      pageIcon("go-home", "home"));
    tools.BT_EditCurrent = makePageButton(tools.page, "BT_EditCurrent", QStringLiteral("Edit"),
                                          QStringLiteral("Load the current HTML for edit"),
                                          pageIcon("document-edit", "edit"));
    // Nothing visited yet: there is nowhere to go back or forward to.
    tools.BT_Prev->setEnabled(false);
    tools.BT_Next->setEnabled(false);

    auto *row = new QHBoxLayout(tools.page);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(2);
    // The order of this list is the order on screen. A button left out would still be a child of
    // the page but would get no place from the layout.
    for (QToolButton *button : {tools.BT_PrintHTML, tools.BT_Prev, tools.BT_Next, tools.BT_Refresh,
                                tools.BT_EditCurrent})
        row->addWidget(button);
    // Takes up the spare width, so the buttons stay together at the left.
    row->addStretch(1);
    return tools;
}

ViewerPopup makeViewerPopup(QWidget *parent)
{
    ViewerPopup popup;
    popup.menu = new QMenu(parent);
    popup.menu->setObjectName(QStringLiteral("POP_HTMLVIEW"));
    popup.ToggleEditPreview1 = addPopupItem(popup.menu, "ToggleEditPreview1", QStringLiteral("Edit Code"));
    popup.pop_refresh = addPopupItem(popup.menu, "pop_refresh", QStringLiteral("Home / Refresh"));
    popup.Pop_back = addPopupItem(popup.menu, "Pop_back", QStringLiteral("Back"));
    popup.pop_next = addPopupItem(popup.menu, "pop_next", QStringLiteral("Next"));
    popup.menu->addSeparator();
    popup.copy = addPopupItem(popup.menu, "PopViewCopy", QStringLiteral("Copy"));
    // Same starting state as the Prev and Next buttons, but these are separate objects, so a
    // change in the history has to switch both pairs.
    popup.Pop_back->setEnabled(false);
    popup.pop_next->setEnabled(false);
    return popup;
}

} // namespace kivo
