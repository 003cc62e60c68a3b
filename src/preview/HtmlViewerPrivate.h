#pragma once

#include "HtmlViewer.h"
#include "SyncCall.h"
#include "ViewerEngine.h"
#include "ViewerHistory.h"

#include <QList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace kivo {

// How long the viewer waits for its engine before it gives up.
constexpr int loadTimeoutMs = 30000;
constexpr int answerTimeoutMs = 10000;
constexpr int printTimeoutMs = 120000;

struct HtmlViewer::Private : ViewerEngineHost {
    explicit Private(HtmlViewer *viewer);

    HtmlViewer *q;
    QVBoxLayout *layout;
    std::unique_ptr<ViewerEngine> engine;
    bool engineLoaded = false;
    QString engineError;
    // Shown in place of the engine's widget after its page process died,
    // until a load succeeds again.
    QLabel *stoppedMessage = nullptr;

    // The document shown: a file (documentFile) or text, whose names resolve
    // against its folder; documentUrl is the file's URL or the folder's.
    QString documentFile;
    QUrl documentUrl;
    // Whether the document shown is the current entry of the history.
    bool showingEntry = false;
    ViewerHistory history;

    bool loading = false;
    std::function<void(bool)> loadDone;
    std::optional<int> positionAfterLoad;
    QString hoveredTarget;

    // Waits in progress; events of the page that come meanwhile are held
    // until the outermost wait has ended.
    int waits = 0;
    QList<std::function<void()>> heldEvents;

    bool viewImages = true;
    int imageCacheCount = 5;
    QString fontName = QStringLiteral("Times New Roman");
    QString preFontName = QStringLiteral("Courier New");
    int fontSize = 12;
    QColor fontColor = Qt::black;

    ViewerEngine &ensureEngine();
    void applySettings();
    void applyFonts();

    template <typename T>
    std::optional<T> wait(SyncCall<T> &call, int timeoutMs);
    void whenIdle(std::function<void()> event);
    void releaseHeldEvents();
    QVariant script(const QString &source);

    // Loads synchronously: OnProcessing around it, the cache emptied first
    // when it keeps nothing, a position written meanwhile applied after.
    bool runLoad(const std::function<void(ViewerEngine &)> &start);
    void showText(const QString &text, const QString &folder);
    bool showFile(const QString &path);
    int currentPosition();
    void scrollTo(int position);
    void scrollToAnchor(const QString &anchor);

    // Links and history (HtmlViewerLinks.cpp).
    void clicked(const QUrl &url);
    void followLink(const QString &target);
    bool visit(const QString &file, const QString &anchor);
    void rememberPlace();

    void engineLoadFinished(bool ok) override;
    void engineLinkHovered(const QUrl &url) override;
    void engineLinkClicked(const QUrl &url) override;
    void engineFormSubmitted(const QString &action, const QString &method,
                             const QStringList &fields) override;
    void engineContextMenu(const QPoint &pos) override;
    void engineStopped(const QString &reason) override;
    void showEngineAgain();
};

template <typename T>
std::optional<T> HtmlViewer::Private::wait(SyncCall<T> &call, int timeoutMs)
{
    ++waits;
    const std::optional<T> answer = call.wait(timeoutMs);
    if (--waits == 0 && !heldEvents.isEmpty())
        releaseHeldEvents();
    return answer;
}

} // namespace kivo
