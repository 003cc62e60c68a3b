/*
 * Moves a new window off the one that started it, using a frame handed between the processes as
 * text in an environment variable. moveClearOfStartingWindow reads the text through frameFromText,
 * finds the screen holding the starter's centre and lets placeClearOf work out the new corner.
 * frameText writes the same four numbers in the same order, so the two must change together.
 */
#include "WindowCascade.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace kivo {

QString frameText(const QRect &frame)
{
    return QStringLiteral("%1,%2,%3,%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
}

std::optional<QRect> frameFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // A frame without area is refused, since the caller uses its centre to find the screen.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

QPoint placeClearOf(const QRect &planned, const QRect &starter, const QRect &available, int step)
{
    const QPoint offset = planned.topLeft() - starter.topLeft();
    if (qAbs(offset.x()) >= step || qAbs(offset.y()) >= step)
        return planned.topLeft();
    // With a step of 30, a starter at (100,100) and a window planned at (110,90), the offsets 10
    // and -10 are both under 30, so the window goes to (130,130).
    QPoint place = starter.topLeft() + QPoint(step, step);
    if (place.x() + planned.width() > available.x() + available.width())
        place.setX(available.x());
    if (place.y() + planned.height() > available.y() + available.height())
        place.setY(available.y());
    return place;
}

void moveClearOfStartingWindow(QWidget &window)
{
    const std::optional<QRect> starter =
        frameFromText(qEnvironmentVariable(StartingWindowVariable));
    // Programs this window starts in turn must not take it for theirs.
    qunsetenv(StartingWindowVariable);
    if (!starter || window.isMaximized() || window.isMinimized() || window.isFullScreen())
        return;
    const QScreen *screen = QGuiApplication::screenAt(starter->center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect planned(window.pos(), window.size());
    window.move(placeClearOf(planned, *starter, screen->availableGeometry()));
}

} // namespace kivo
