#pragma once

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace kivo {

class Profile;

// Where a top-level window stands, as the settings file keeps it: the outer
// edge of its frame, title bar and borders included, in the normal (not
// maximized) state. Saving and restoring this one measure keeps a window
// where the user left it; mixing it with the client area's placement moves
// the window by the frame's size on every restart.

// The window's outer placement in the normal state. Before the window
// manager has framed the window (or without one), the frame is the client
// area.
QRect outerPlacement(const QWidget &window);

// Places `window` so that its frame covers `outer`. The frame's size is known
// only once the window manager has framed the shown window: until then the
// client area takes the whole of `outer`, and it shrinks by the frame's
// margins as soon as the window is framed in the normal state (and again
// should the margins change before the window is next hidden).
void setOuterPlacement(QWidget &window, const QRect &outer);

// Whether `window` waits for the window manager's frame to be placed again
// (see setOuterPlacement()); false once it has been placed with a frame.
bool isPlacementPending(const QWidget &window);

// Like setOuterPlacement(), for a window that must open whole on its screen:
// the placement is brought onto the available area of the window's screen,
// no larger than that area and no smaller than the window's least size (its
// layout's minimum, with the frame), and moved inside where it hangs over an
// edge. Done again with the real frame once the window manager has framed it.
void placeOnScreen(QWidget &window, const QRect &outer);

// Centres `window` on the available area of its screen. Its frame takes the
// window's current size, its design size, where the screen has room for it
// and the layout needs no more; otherwise the size between the two that
// placeOnScreen() gives. Centred again with the real frame once the window
// manager has framed it.
void centreOnScreen(QWidget &window);

// The sizes and places those two choose: `wanted` no larger than
// `available` and no smaller than `least` (the least wins when the two
// clash); and `outer` moved the least distance that puts it inside
// `available`, its top left corner inside when it is larger.
QSize fittedSize(const QSize &wanted, const QSize &least, const QSize &available);
QRect keptInside(const QRect &outer, const QRect &available);

// A placement of `size` centred on the available area of the window's
// screen (the primary screen before the window has one).
QRect centredPlacement(const QSize &size, const QWidget *window = nullptr);

// The placement a window keeps in `section` under the keys Top, Left, Height
// and Width. std::nullopt when Top is missing or reads -5000, the mark for
// "centre the window"; a missing one of the other three keys takes its value
// from `design`.
std::optional<QRect> readWindowPlacement(const Profile &settings, const QString &section,
                                         const QRect &design);

// Writes Top, Left, Height and Width to `section`, in that order.
bool writeWindowPlacement(Profile &settings, const QString &section, const QRect &outer);

} // namespace kivo
