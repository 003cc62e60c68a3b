#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace kivo::engine {

// Keeps the keyboard focus in the widgets' world while a native child
// window shows the view: the child window never takes the focus of the X
// server (that would take it from the main window, and with it the
// window's shortcuts and QApplication's idea of the focused widget).
// Instead, the container widget takes the focus when the window is
// clicked, tells the window when it gains and loses the focus, and hands
// it the keys it receives; shortcuts of the main window are matched first,
// unless the view asks for the key (a shortcut override), as a widget would.
class FocusBridge : public QObject {
    Q_OBJECT
public:
    FocusBridge(QWidget *container, QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool containerEvent(QEvent *event);
    void windowEvent(QEvent *event);

    QWidget *m_container;
    QPointer<QWindow> m_window;   // goes first when the container is destroyed
};

} // namespace kivo::engine
