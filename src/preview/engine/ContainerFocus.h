#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

namespace kivo::engine {

// Keeps the widgets' idea of the focus in step with a native child window
// held by a window container. The window takes the focus of the window
// system when the container gets the focus, so keys reach it directly; the
// top-level widget stays the active window (its shortcuts still work) and
// the container stays its focus widget, which says where the user types.
// A click into the window gives the container the focus. When the window
// is activated without that (a platform that activates every window it
// shows), the top-level window is activated again. When the focus moves on
// from the container to another widget, the top-level window is activated
// again so that the keys reach that widget. Keys that reach the container
// while its window is not the focus window (typed right after a click, before
// the window system has moved its focus to the window; the window manager may
// focus the top-level window for the click first) are held and given to the
// window once it is activated: the container is where the user types.
class ContainerFocus : public QObject {
    Q_OBJECT
public:
    ContainerFocus(QWidget *container, QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool containerEvent(QEvent *event);
    void onFocusWindowChanged(QWindow *focusWindow);
    bool windowIsActive() const;
    void activateTopLevel();
    void holdKey(const QKeyEvent &event);
    void deliverHeldKeys(QWindow *focusWindow);

    QPointer<QWidget> m_container;
    QPointer<QWindow> m_window;
    std::vector<std::unique_ptr<QKeyEvent>> m_heldKeys;
};

} // namespace kivo::engine
