/*
 * Passes focus, keys and input method events from a container widget to a child window by
 * filtering the events of both. Container events go to the window and mostly stop there; window
 * events always go on, and a mouse press merely moves the widget focus to the container first.
 * That focus change comes back through the same filter as a FocusIn, which tells the window.
 */
#include "FocusBridge.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace kivo::engine {

FocusBridge::FocusBridge(QWidget *container, QWindow *window)
    : QObject(container), m_container(container), m_window(window)
{
    m_window->setFlag(Qt::WindowDoesNotAcceptFocus);
    m_container->setFocusPolicy(Qt::StrongFocus);
    m_container->setAttribute(Qt::WA_InputMethodEnabled);
    m_container->installEventFilter(this);
    m_window->installEventFilter(this);
}

bool FocusBridge::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window)
        return false;
    if (watched == m_container)
        return containerEvent(event);
    if (watched == m_window)
        windowEvent(event);
    return false;
}

bool FocusBridge::containerEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The container would ask the window manager to activate the
        // window; the window is told here instead.
        QFocusEvent focus(event->type(), static_cast<QFocusEvent *>(event)->reason());
        QCoreApplication::sendEvent(m_window, &focus);
        return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The copy starts out ignored, so its state afterwards is the window's own answer. An
        // accepted ShortcutOverride makes Qt deliver the key as a normal press instead of running
        // a shortcut.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                       key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                       key->isAutoRepeat(), ushort(key->count()));
        copy.setAccepted(false);
        QCoreApplication::sendEvent(m_window, &copy);
        event->setAccepted(copy.isAccepted());
        // Tab and Backtab belong to the page too, not to the focus chain.
        return true;
    }
    // The original event is sent, not a copy: a query's answers are written into the event itself,
    // where the asker reads them.
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
        QCoreApplication::sendEvent(m_window, event);
        return true;
    default:
        return false;
    }
}

void FocusBridge::windowEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && !m_container->hasFocus())
        m_container->setFocus(Qt::MouseFocusReason);
}

} // namespace kivo::engine
