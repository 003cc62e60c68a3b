#pragma once

#include "HtmlViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace kivo::test {

// The widget of the viewer's engine: the container of its own window.
inline QWidget *engineWidget(HtmlViewer &viewer)
{
    QWidget *widget = &viewer;
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The window of the viewer's engine that takes mouse and keys: the Quick
// window that the engine's widget holds, where that widget shows it.
inline QWindow *renderWindow(HtmlViewer &viewer)
{
    QWidget *container = engineWidget(viewer);
    const QRect shown(container->mapToGlobal(QPoint(0, 0)), container->size());
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (qobject_cast<QQuickWindow *>(window) && window->isVisible()
            && QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) == shown)
            return window;
    }
    return nullptr;
}

// Moves the mouse over `window` to `pos` as a pointer does: it enters the
// window across its edge and moves on to the point. (QTest alone only jumps
// to the point; Qt Quick takes the first move inside a window for the
// pointer's entry and reports no hovering for it.)
inline void moveMouse(QWindow *window, const QPoint &pos)
{
    const QPoint edge(0, 0);
    QEnterEvent enter(edge, edge, window->mapToGlobal(edge));
    QCoreApplication::sendEvent(window, &enter);
    QTest::mouseMove(window, pos / 2);
    QTest::mouseMove(window, pos);
}

// What the viewer's engine shows.
inline QImage grabView(HtmlViewer &viewer)
{
    auto *window = qobject_cast<QQuickWindow *>(renderWindow(viewer));
    return window ? window->grabWindow() : QImage();
}

// The centre of the element with `id` in the viewer's coordinates, scrolled
// into view first when it is not in view.
inline QPoint elementCentre(HtmlViewer &viewer, const QString &id)
{
    const QVariantList centre = viewer.evaluateScript(QStringLiteral(R"JS(
(function () {
    var element = document.getElementById('%1');
    var r = element.getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight) {
        element.scrollIntoView();
        r = element.getBoundingClientRect();
    }
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];
})()
)JS").arg(id)).toList();
    return centre.size() == 2 ? QPoint(centre.at(0).toInt(), centre.at(1).toInt()) : QPoint(-1, -1);
}

// Clicks the element with `id` as the user would.
inline void clickElement(HtmlViewer &viewer, const QString &id)
{
    const QPoint centre = elementCentre(viewer, id);
    QVERIFY2(centre.x() >= 0, qPrintable(QStringLiteral("no element %1").arg(id)));
    QWindow *target = renderWindow(viewer);
    QVERIFY(target);
    moveMouse(target, centre);
    QTest::mouseClick(target, Qt::LeftButton, {}, centre);
}

// Clicks the link with `id` and waits for `spy`. A busy machine can drop a
// click that arrives before the page's first frame is on screen: when
// nothing at all happened (no load started, the same document shown), the
// click is sent again.
inline bool clickAndWait(HtmlViewer &viewer, const QString &id, QSignalSpy &spy, int tries = 3)
{
    const QString before = viewer.DocumentFile();
    for (int i = 0; i < tries; ++i) {
        clickElement(viewer, id);
        if (spy.wait(10000))
            return true;
        if (viewer.isLoading() || viewer.DocumentFile() != before)
            return spy.wait(20000) || !spy.isEmpty();
    }
    return false;
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(content), content.size());
}

inline void writePicture(const QString &path, int width, const QColor &colour = Qt::blue)
{
    QImage picture(width, width, QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY2(picture.save(path, "PNG"), qPrintable(path));
}

inline int naturalWidth(HtmlViewer &viewer, const QString &id)
{
    return viewer.evaluateScript(QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
        .toInt();
}

// Records what OnHotSpotClick offers and answers with `handle`.
struct ClickRecorder {
    QStringList targets;
    bool handle = false;

    void connectTo(HtmlViewer &viewer)
    {
        QObject::connect(&viewer, &HtmlViewer::OnHotSpotClick, &viewer,
                         [this](const QString &src, bool &handled) {
                             targets.append(src);
                             handled = handle;
                         });
    }
};

} // namespace kivo::test
