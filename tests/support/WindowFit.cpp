/*
 * Judges whether a shown window fits its screen and reports each misfit as text, with an empty
 * string meaning a fit. showAndWaitForFit() shows the window and hands over to waitForFit(), which
 * repeats windowFitProblems() while events are handled. That check returns early while the window
 * is still settling; after that it gathers frame, centring and control problems into one line.
 * Positions are compared in global coordinates.
 */
#include "WindowFit.h"

#include "WindowPlacement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

namespace kivo::test {

namespace {

// Widgets of other kinds, such as labels and plain containers, are not counted, so one that is cut
// off raises no problem.
bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTabBar *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QTextEdit *>(widget);
}

// The widget the user must see to reach `control`: the outermost scroll area
// holding it (which scrolls it into view), or the control itself.
const QWidget *reachedThrough(const QWidget *control, const QWidget *window)
{
    const QWidget *reached = control;
    // The walk goes on after a match, so the last scroll area found, the outermost, wins. It stops
    // before the window itself.
    for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(up))
            reached = up;
    return reached;
}

// Prefers the object name, then the class with the button's text, as in QPushButton "OK", then the
// class alone.
QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && !button->text().isEmpty())
        return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), button->text());
    return QLatin1String(widget->metaObject()->className());
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

QStringList controlProblems(const QWidget &window, const QRect &available)
{
    QStringList problems;
    const QRect client = globalRect(&window);
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // A control on a hidden tab page is not visible to the window and is skipped.
        if (!isControl(control) || !control->isVisibleTo(&window))
            continue;
        if (reachedThrough(control, &window) != control)
            continue;   // reached by scrolling its scroll area, checked in its own turn
        const QRect rect = globalRect(control);
        // A control cut by the window is not reported a second time as off the screen.
        if (!client.contains(rect))
            problems << QStringLiteral("%1 at %2 is cut by the window").arg(nameOf(control), describeRect(rect));
        else if (!available.contains(rect))
            problems << QStringLiteral("%1 at %2 is off the screen").arg(nameOf(control), describeRect(rect));
        // A button without a size hint has a least width of -1 and passes.
        const QSize least = control->minimumSizeHint();
        if (qobject_cast<const QAbstractButton *>(control) && control->width() < least.width())
            problems << QStringLiteral("%1 is %2 wide, under its %3").arg(nameOf(control)).arg(control->width()).arg(least.width());
    }
    return problems;
}

} // namespace

QString describeRect(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString windowFitProblems(const QWidget &window, const WindowFitCheck &check)
{
    if (!window.isVisible())
        return QStringLiteral("not shown");
    // The window's own frame: the widget's copy is updated only when the
    // window moves or resizes.
    const QWindow *handle = window.windowHandle();
    // Null margins are taken as a frame still to come, so a window that never gets one never
    // passes.
    if (!handle || handle->frameMargins().isNull())
        return QStringLiteral("not framed yet");
    if (isPlacementPending(window))
        return QStringLiteral("its placement waits for the frame");
    const QRect frame = handle->frameGeometry();
    const QScreen *screen = window.screen();
    if (!screen)
        return QStringLiteral("no screen");
    const QRect available = screen->availableGeometry();
    QStringList problems;
    if (!available.contains(frame))
        problems << QStringLiteral("the frame is not inside the screen");
    if (check.centred) {
        // QRect::center() rounds: a frame 721 wide at x 40, on an area 800 wide from x 0, has its
        // centre at 400 against 399, off by 1 and within the default tolerance.
        const QPoint off = frame.center() - available.center();
        if (qAbs(off.x()) > check.tolerance || qAbs(off.y()) > check.tolerance)
            problems << QStringLiteral("the frame is %1,%2 off centre").arg(off.x()).arg(off.y());
    }
    problems << controlProblems(window, available);
    if (problems.isEmpty())
        return {};
    // This arg() fills its places in one pass, so a percent sign in a problem's text stays as it
    // is.
    return QStringLiteral("frame %1 on %2: %3")
        .arg(describeRect(frame), describeRect(available), problems.join(QLatin1String("; ")));
}

QString waitForFit(const QWidget &window, const WindowFitCheck &check, int timeoutMs)
{
    QString problems;
    // Each poll stores its result, so the last problems survive a timeout. A window that already
    // fits returns at once.
    if (QTest::qWaitFor([&] { return (problems = windowFitProblems(window, check)).isEmpty(); }, timeoutMs))
        return {};
    return problems;
}

QString showAndWaitForFit(QWidget &window, const WindowFitCheck &check)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 20000))
        return QStringLiteral("not exposed");
    return waitForFit(window, check);
}

} // namespace kivo::test
