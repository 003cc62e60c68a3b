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
constexpr int defaultLoadTimeoutMs = 30000;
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
    bool loadsInBackground = false;
    // Each load has its number, so that the end of one given up on cannot
    // end a later one.
    int loadSerial = 0;
    int loadTimeoutMs = defaultLoadTimeoutMs;
    std::function<void(bool)> loadDone;    // the engine's report for load loadSerial
    std::function<void(bool)> afterLoad;   // what the load's starter does once it has ended
    bool lastLoadOk = false;
    std::optional<int> positionAfterLoad;
    // Nothing was ever shown: the view is at the top of an empty page, so
    // its place needs no asking, and a first page starts at its top.
    bool neverShown = true;
    bool firstLoad = false;
    QString hoveredTarget;

    bool viewImages = true;
    int imageCacheCount = 5;
    QString fontName = QStringLiteral("Times New Roman");
    QString preFontName = QStringLiteral("Courier New");
    int fontSize = 12;
    QColor fontColour = Qt::black;

    ViewerEngine &ensureEngine();
    void applySettings();
    void applyFonts();

    QVariant script(const QString &source);

    // Starts a load: OnProcessing around it, the cache emptied first when it
    // keeps nothing, a position written meanwhile applied after it, then
    // `finished` told whether the page loaded. Returns once the load has
    // ended, or at once when loads run in the background.
    void runLoad(const std::function<void(ViewerEngine &, int load)> &start,
                 std::function<void(bool ok)> finished = {});
    void endLoad(int load, bool ok);
    void showText(const QString &text, const QString &folder);
    void showFile(const QString &path, std::function<void(bool ok)> finished = {});
    // Whether the page shown is text given to the viewer with `folder` as its base.
    bool showsTextOf(const QString &folder) const;
    int currentPosition();
    void scrollTo(int position);
    void scrollToAnchor(const QString &anchor);

    // Links and history (HtmlViewerLinks.cpp).
    void clicked(const QUrl &url);
    void followLink(const QString &target);
    // Shows `file` as following a link does; once it is shown it enters the
    // history (a failure is reported through OnError).
    void visit(const QString &file, const QString &anchor);
    void rememberPlace();

    void engineLoadFinished(int load, bool ok) override;
    void engineLinkHovered(const QUrl &url) override;
    void engineLinkClicked(const QUrl &url) override;
    void engineFormSubmitted(const QString &action, const QString &method,
                             const QStringList &fields) override;
    void engineContextMenu(const QPoint &pos) override;
    void engineLineActivated(int line) override;
    void engineStopped(const QString &reason) override;
    void showEngineAgain();
};

} // namespace kivo
