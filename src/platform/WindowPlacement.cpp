#include "WindowPlacement.h"

#include "ProfileFile.h"
#include "SettingsKeys.h"
#include "SettingsValues.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>

namespace kivo {

namespace {

// The four key names are the same in every section that stores a placement.
namespace W = ini::Windows;

constexpr int centreMark = -5000;

// The object name of a window's FrameFitter.
QString frameFitterName()
{
    return QStringLiteral("kivo_FrameFitter");
}

// The shown window's own measure comes first: the widget's copy of the frame
// is brought up to date only when the window moves or resizes, and a window
// manager that frames a window where it asked to be moves nothing.
QMargins frameMargins(const QWidget &window)
{
    if (const QWindow *handle = window.windowHandle(); handle && window.isVisible())
        return handle->frameMargins();
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool isNormalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Gives the window the client area inside `outer`. A framed window is placed
// by its client area: the window manager places that exactly, whereas a
// frame position it may take for the client's when the request crosses its
// own framing of the window.
void placeClientArea(QWidget &window, const QRect &outer, const QMargins &margins)
{
    if (margins.isNull()) {
        window.resize(outer.size());
        window.move(outer.topLeft());
    } else {
        window.setGeometry(outer.marginsRemoved(margins));
    }
}

// What a window's frame should cover, given the frame's margins.
using PlacementRule = std::function<QRect(QWidget &window, const QMargins &frame)>;

// Places a window that was placed before it was framed again, with the
// frame's real margins: its frame, not its client area, covers the placement
// the rule gives. It acts on the first event that finds the window exposed
// and framed in the normal state. Until the window is hidden it acts again
// whenever the frame's margins turn out other than those it placed with:
// a loaded X server can expose a window before the window manager's
// notice of its frame has arrived, and the first margins are then a guess.
class FrameFitter : public QObject {
public:
    // `placedWith`: the margins the window was placed with, null for none.
    FrameFitter(QWidget &window, PlacementRule rule, const QMargins &placedWith)
        : QObject(&window), m_window(window), m_rule(std::move(rule))
    {
        if (!placedWith.isNull())
            m_placedWith = placedWith;
        setObjectName(frameFitterName());
        window.installEventFilter(this);
        if (window.isVisible())
            watchNativeWindow();
    }

    // Whether the window has been seen framed and placed for its frame.
    bool hasPlaced() const { return m_framed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show)
            watchNativeWindow();
        if (watched == &m_window && event->type() == QEvent::Hide && hasPlaced())
            end();
        else if (isFramingEvent(event->type()))
            QMetaObject::invokeMethod(this, &FrameFitter::fitWhenFramed, Qt::QueuedConnection);
        return false;
    }

private:
    // The window manager frames a window before it maps it, and the frame
    // need not move or resize the client: the exposure of the native window
    // is the first sure sign of the frame.
    static bool isFramingEvent(QEvent::Type type)
    {
        return type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize
            || type == QEvent::WindowStateChange || type == QEvent::Expose;
    }

    void watchNativeWindow()
    {
        QWindow *handle = m_window.windowHandle();
        if (handle && handle != m_watchedHandle) {
            handle->installEventFilter(this);
            m_watchedHandle = handle;
        }
    }

    void fitWhenFramed()
    {
        if (m_ended || !m_window.isVisible() || !isNormalState(m_window))
            return;
        if (const QWindow *handle = m_window.windowHandle(); handle && !handle->isExposed())
            return;
        const QMargins margins = frameMargins(m_window);
        if (margins.isNull())
            return;
        m_framed = true;
        if (m_placedWith == margins)
            return;
        m_placedWith = margins;
        placeClientArea(m_window, m_rule(m_window, margins), margins);
    }

    void end()
    {
        m_ended = true;
        setObjectName(QString());
        m_window.removeEventFilter(this);
        if (m_watchedHandle)
            m_watchedHandle->removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    QPointer<QWindow> m_watchedHandle;
    PlacementRule m_rule;
    std::optional<QMargins> m_placedWith;
    bool m_framed = false;
    bool m_ended = false;
};

FrameFitter *frameFitterOf(const QWidget &window)
{
    return static_cast<FrameFitter *>(
        window.findChild<QObject *>(frameFitterName(), Qt::FindDirectChildrenOnly));
}

// Places the frame of `window` where `rule` says, with the margins the frame
// has now; a window not yet exposed in its frame is placed again once it is,
// should its margins be other than those.
void applyPlacement(QWidget &window, const PlacementRule &rule)
{
    delete frameFitterOf(window);
    const QMargins margins = frameMargins(window);
    placeClientArea(window, rule(window, margins), margins);
    const QWindow *handle = window.windowHandle();
    if (margins.isNull() || !handle || !handle->isExposed())
        new FrameFitter(window, rule, margins);
}

QRect availableArea(const QWidget &window)
{
    QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The least size of the window's frame: the least client size its layout
// (or a fixed size) allows, with the frame's margins.
QSize leastOuterSize(QWidget &window, const QMargins &frame)
{
    if (QLayout *layout = window.layout())
        layout->activate();
    return window.minimumSize().grownBy(frame);
}

} // namespace

bool isPlacementPending(const QWidget &window)
{
    const FrameFitter *fitter = frameFitterOf(window);
    return fitter && !fitter->hasPlaced();
}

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
    applyPlacement(window, [outer](QWidget &, const QMargins &) { return outer; });
}

void placeOnScreen(QWidget &window, const QRect &outer)
{
    applyPlacement(window, [outer](QWidget &placed, const QMargins &frame) {
        const QRect available = availableArea(placed);
        const QSize size = fittedSize(outer.size(), leastOuterSize(placed, frame), available.size());
        return keptInside(QRect(outer.topLeft(), size), available);
    });
}

void centreOnScreen(QWidget &window)
{
    const QSize design = window.size();
    applyPlacement(window, [design](QWidget &placed, const QMargins &frame) {
        const QRect available = availableArea(placed);
        QRect outer(QPoint(0, 0), fittedSize(design, leastOuterSize(placed, frame), available.size()));
        outer.moveCenter(available.center());
        return keptInside(outer, available);
    });
}

QSize fittedSize(const QSize &wanted, const QSize &least, const QSize &available)
{
    return wanted.boundedTo(available).expandedTo(least);
}

QRect keptInside(const QRect &outer, const QRect &available)
{
    const auto inside = [](int at, int length, int from, int room) {
        return std::max(from, std::min(at, from + room - length));
    };
    return QRect(inside(outer.x(), outer.width(), available.x(), available.width()),
                 inside(outer.y(), outer.height(), available.y(), available.height()), outer.width(),
                 outer.height());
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
