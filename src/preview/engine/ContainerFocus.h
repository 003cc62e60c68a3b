#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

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
// again so that the keys reach that widget.
class ContainerFocus : public QObject {
    Q_OBJECT
public:
    ContainerFocus(QWidget *container, QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusWindowChanged(QWindow *focusWindow);
    bool windowIsActive() const;
    void activateTopLevel();

    QPointer<QWidget> m_container;
    QPointer<QWindow> m_window;
};

} // namespace kivo::engine
