/*
 * Converts between a window's outer frame, which the settings hold, and the client area that
 * resize() takes. Both directions rest on the margins between the two, which are all zero until
 * the window is framed. For a window without margins setOuterPlacement() therefore leaves a
 * FrameFitter behind, which watches the window's events and repeats the sizing once real margins
 * appear.
 */
#include "WindowPlacement.h"

#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "SettingsValues.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kivo {

namespace {

// The four key names are the same in every section that stores a placement.
namespace W = ini::Windows;

constexpr int centreMark = -5000;

QMargins frameMargins(const QWidget &window)
{
    // A client area at (108, 130) in a frame at (100, 100) gives a left margin of 8 and a top
    // margin of 30. QRect's right() and bottom() lie one short of the true edge, which cancels out
    // in the differences.
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool isNormalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Shrinks the client area of a window placed before it was framed, so that
// its frame, not its client area, covers the placement. It acts once, on the
// first event that finds the window framed in the normal state, and then goes.
class FrameFitter : public QObject {
public:
    FrameFitter(QWidget &window, const QRect &outer) : QObject(&window), m_window(window), m_outer(outer)
    {
        setObjectName(QStringLiteral("kivo_FrameFitter"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Queued, so that the geometry is read after the window has handled the event, not before.
        if (watched == &m_window && isFramingEvent(event->type()))
            QMetaObject::invokeMethod(this, &FrameFitter::fitWhenFramed, Qt::QueuedConnection);
        return false;
    }

private:
    static bool isFramingEvent(QEvent::Type type)
    {
        return type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize
            || type == QEvent::WindowStateChange;
    }

    void fitWhenFramed()
    {
        // Several events can queue a call each before the first one runs; m_done turns the later
        // ones away.
        if (m_done || !m_window.isVisible() || !isNormalState(m_window))
            return;
        const QMargins margins = frameMargins(m_window);
        if (margins.isNull())
            return;
        m_done = true;
        // An outer size of 800x600 with margins of 8, 30, 8 and 8 leaves a client area of 784x562.
        // move() places the frame's corner, so it takes the outer corner unchanged.
        m_window.resize(m_outer.size().shrunkBy(margins));
        m_window.move(m_outer.topLeft());
        deleteLater();
    }

    QWidget &m_window;
    QRect m_outer;
    bool m_done = false;
};

} // namespace

QRect outerPlacement(const QWidget &window)
{
    if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return window.frameGeometry();
    const QRect normal = window.normalGeometry();
    if (!normal.isValid())
        return window.frameGeometry();
    return normal.marginsAdded(frameMargins(window));
}

void setOuterPlacement(QWidget &window, const QRect &outer)
{
    // A fitter left from an earlier call would later force its old placement on the window.
    delete window.findChild<QObject *>(QStringLiteral("kivo_FrameFitter"), Qt::FindDirectChildrenOnly);
    const QMargins margins = frameMargins(window);
    window.resize(outer.size().shrunkBy(margins));
    window.move(outer.topLeft());
    if (margins.isNull())
        new FrameFitter(window, outer);
}

QRect centredPlacement(const QSize &size, const QWidget *window)
{
    QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect placement(QPoint(0, 0), size);
    if (screen)
        placement.moveCenter(screen->availableGeometry().center());
    return placement;
}

std::optional<QRect> readWindowPlacement(const Profile &settings, const QString &section,
                                         const QRect &design)
{
    // With the mark as default, a missing Top and a stored -5000 take the same way out.
    const int top = readInteger(settings, section, W::Top, centreMark);
    if (top == centreMark)
        return std::nullopt;
    return QRect(readInteger(settings, section, W::Left, design.left()), top,
                 readInteger(settings, section, W::Width, design.width()),
                 readInteger(settings, section, W::Height, design.height()));
}

bool writeWindowPlacement(Profile &settings, const QString &section, const QRect &outer)
{
    // The first write that fails ends the chain, and the keys before it stay written.
    return writeInteger(settings, section, W::Top, outer.top())
        && writeInteger(settings, section, W::Left, outer.left())
        && writeInteger(settings, section, W::Height, outer.height())
        && writeInteger(settings, section, W::Width, outer.width());
}

} // namespace kivo
