/*
 * Runs a handler for each bound menu item and remembers it under the action's pointer, so that a
 * copied item can get the same handler. bind fills the table that CopyMenuItems reads, so a menu's
 * items must be bound before the menu is copied.
 */
#include "MenuBinding.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace kivo {

MenuBinding::MenuBinding(QObject *parent) : QObject(parent) {}

void MenuBinding::bind(QAction *action, Handler handler)
{
    m_handlers.insert(action, handler);
    connect(action, &QAction::triggered, this, [action, handler] { handler(action); });
    // Without this removal, a new action at the same address would be found with the dead one's
    // handler.
    connect(action, &QObject::destroyed, this, [this, action] { m_handlers.remove(action); });
}

void MenuBinding::CopyMenuItems(QMenu *popup, QMenu *target, QWidget *shortcutOwner)
{
    for (QAction *item : popup->actions()) {
        if (item->isSeparator()) {
            target->addSeparator();
            continue;
        }
        QAction *copy = target->addAction(item->text());
        copy->setObjectName(item->objectName() + QLatin1String("_Pop"));
        copy->setShortcut(item->shortcut());
        copy->setEnabled(item->isEnabled());
        copy->setCheckable(item->isCheckable());
        copy->setChecked(item->isChecked());
        copy->setToolTip(item->toolTip());
        const auto handler = m_handlers.constFind(item);
        // bind takes the handler by value, so it is copied before the insert can invalidate this
        // iterator.
        if (handler != m_handlers.constEnd())
            bind(copy, *handler);
        if (shortcutOwner && !copy->shortcut().isEmpty()) {
            copy->setShortcutContext(Qt::WidgetShortcut);
            shortcutOwner->addAction(copy);
        }
    }
}

} // namespace kivo
