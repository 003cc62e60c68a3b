#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace kivo {

// "New Kivo Window" starts another process, which takes its placement from
// the settings file: often the very place of the window that started it, so
// that the new window hides it. The starting window passes its geometry in
// the environment, and the new window moves clear of it.
inline constexpr char StartingWindowVariable[] = "KIVO_STARTED_FROM";
inline constexpr int CascadeStep = 30;

// The frame as the environment carries it ("x,y,width,height"), and back;
// nothing for a text that is no such frame.
QString frameText(const QRect &frame);
std::optional<QRect> frameFromText(const QString &text);

// Where a window planned at `planned` goes when `starter` is the frame of the
// window that started it: where planned, unless that is less than a step
// from the starter's place on both axes; then one step right of and below
// the starter, going back to the left or top edge of `available` on the axis
// where it would run off it.
QPoint placeClearOf(const QRect &planned, const QRect &starter, const QRect &available,
                    int step = CascadeStep);

// Moves `window`, placed but not yet shown, clear of the window named in the
// environment, if any; a maximized or minimized window stays as it is.
void moveClearOfStartingWindow(QWidget &window);

} // namespace kivo
