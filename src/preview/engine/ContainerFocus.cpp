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

void ContainerFocus::onFocusWindowChanged(QWindow *focusWindow)
{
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
    if (watched != m_container)
        return false;
    // The window has the focus already: the container would hand it on to
    // the next widget.
    if (event->type() == QEvent::FocusIn)
        return windowIsActive();
    if (event->type() == QEvent::FocusOut && windowIsActive()) {
        QWidget *next = QApplication::focusWidget();
        if (next && next != m_container && next->window() == m_container->window())
            activateTopLevel();
    }
    return false;
}

} // namespace kivo::engine
