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
// margins once, as soon as the window is framed in the normal state.
void setOuterPlacement(QWidget &window, const QRect &outer);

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
