#pragma once

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace kivo {

// Keeps the click handler of every menu item it connected, so that a menu's
// items can be copied into another menu with the same handlers.
class MenuBinding : public QObject {
    Q_OBJECT
public:
    // A handler gets the item that ran it (its caption matters to some).
    using Handler = std::function<void(QAction *sender)>;

    explicit MenuBinding(QObject *parent = nullptr);

    void bind(QAction *action, Handler handler);

    // Appends to `target` a copy of each item of `popup`, in order: same
    // caption, shortcut and handler, separators included. The copies are
    // also added to `shortcutOwner` with a widget shortcut context, so their
    // shortcuts act while that widget has the keyboard focus.
    void CopyMenuItems(QMenu *popup, QMenu *target, QWidget *shortcutOwner);

private:
    QHash<QAction *, Handler> m_handlers;
};

} // namespace kivo
