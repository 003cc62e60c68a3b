#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace kivo::test {

// How a shown top-level window sits on its screen, for tests that run under
// a window manager (kivo_add_x11_test).
struct WindowFitCheck {
    bool centred = false;   // whether the window must stand centred on the screen
    int tolerance = 1;      // pixels the centre may be off, for odd sizes
};

// Empty when `window` is framed by the window manager and placed for its
// frame, the frame lies wholly inside the available area of its screen
// (centred there when asked), and every control the user works with
// (buttons, fields, lists, grids, tabs) is wholly inside the window and on
// screen, a button no narrower than its least width. A control inside a
// scroll area counts as reachable when the scroll area is. Otherwise the
// problems, with the window's frame and the screen's area.
QString windowFitProblems(const QWidget &window, const WindowFitCheck &check = {});

// Waits up to `timeoutMs` (a loaded machine can take long to frame a
// window), handling events, until windowFitProblems() is empty; the
// problems last seen, empty when the window fits.
QString waitForFit(const QWidget &window, const WindowFitCheck &check = {}, int timeoutMs = 60000);

// Shows `window`, waits up to 20 seconds for it to be exposed and then for it
// to fit (waitForFit()); the problems, empty when it fits.
QString showAndWaitForFit(QWidget &window, const WindowFitCheck &check = {});

// "x,y wxh".
QString describeRect(const QRect &rect);

} // namespace kivo::test
