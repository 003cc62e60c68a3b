#include "ContainerFocus.h"

#include <QApplication>
#include <QGuiApplication>

namespace kivo::engine {

ContainerFocus::ContainerFocus(QWidget *container, QWindow *window)
    : QObject(container), m_container(container), m_window(window)
{
    // Qt's container takes the focus from the focus widget when its window
    // is activated: the main window would then have no focus widget while
    // the user types into the view, and a widget given the focus again asks
    // for the top-level window back. The container's focus-in handling
    // (activate the window) and the rest of its work stay.
    QObject::disconnect(qGuiApp, SIGNAL(focusWindowChanged(QWindow*)), container,
                        SLOT(focusWindowChanged(QWindow*)));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ContainerFocus::onFocusWindowChanged);
    container->setFocusPolicy(Qt::StrongFocus);
    container->installEventFilter(this);
    window->installEventFilter(this);
}

bool ContainerFocus::windowIsActive() const
{
    return m_window && QGuiApplication::focusWindow() == m_window;
}

void ContainerFocus::activateTopLevel()
{
    if (QWindow *topLevel = m_container->window()->windowHandle())
        topLevel->requestActivate();
}

// The first held key asks for the window; the press of a click into it has
// asked already, but the window manager may have focused the top-level
// window since.
void ContainerFocus::holdKey(const QKeyEvent &event)
{
    const bool first = m_heldKeys.empty();
    m_heldKeys.emplace_back(event.clone());
    if (first)
        m_window->requestActivate();
}

// Given at once, before the keys the window system sends to the window from
// now on. While the top-level window has the focus (the window manager gave
// it for a click) the keys wait and the window is asked for again; when the
// focus goes anywhere else they are dropped.
void ContainerFocus::deliverHeldKeys(QWindow *focusWindow)
{
    if (m_heldKeys.empty())
        return;
    if (focusWindow && focusWindow == m_container->window()->windowHandle()) {
        m_window->requestActivate();
        return;
    }
    const auto keys = std::move(m_heldKeys);
    m_heldKeys.clear();
    if (focusWindow != m_window)
        return;
    for (const auto &key : keys)
        QCoreApplication::sendEvent(m_window, key.get());
}

void ContainerFocus::onFocusWindowChanged(QWindow *focusWindow)
{
    if (m_container && m_window)
        deliverHeldKeys(focusWindow);
    if (m_container && focusWindow && focusWindow == m_window && !m_container->hasFocus())
        activateTopLevel();
}

bool ContainerFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_container || !m_window)
        return false;
    if (watched == m_window) {
        if (event->type() == QEvent::MouseButtonPress && !m_container->hasFocus()) {
            // Giving a widget the focus asks for the top-level window;
            // the view's window is asked for after it.
            m_container->setFocus(Qt::MouseFocusReason);
            m_window->requestActivate();
        }
        return false;
    }
    return watched == m_container && containerEvent(event);
}

bool ContainerFocus::containerEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // The window has the focus already: the container would hand it on
        // to the next widget.
        return windowIsActive();
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (windowIsActive())
            return false;
        holdKey(static_cast<const QKeyEvent &>(*event));
        return true;
    case QEvent::FocusOut:
        m_heldKeys.clear();
        if (windowIsActive()) {
            QWidget *next = QApplication::focusWidget();
            if (next && next != m_container && next->window() == m_container->window())
                activateTopLevel();
        }
        return false;
    default:
        return false;
    }
}

} // namespace kivo::engine
