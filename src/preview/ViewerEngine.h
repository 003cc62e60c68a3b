#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QPrinter;
class QWidget;

namespace kivo {

// What an engine reports to the viewer that owns it. Every call arrives on
// the GUI thread from the event loop, never from inside the engine's own
// input or navigation handling. URLs of local files are file: URLs, whatever
// scheme the engine used internally to show them.
class ViewerEngineHost {
public:
    // The load that showHtml or showUrl started as `load` has ended.
    virtual void engineLoadFinished(int load, bool ok) = 0;
    // The link under the mouse changed; an empty URL when the mouse left it.
    virtual void engineLinkHovered(const QUrl &url) = 0;
    // A link was activated; the engine has not followed it.
    virtual void engineLinkClicked(const QUrl &url) = 0;
    // An element marked with its source line was double-clicked.
    virtual void engineLineActivated(int line) = 0;
    // A form was submitted; the engine has not sent it anywhere.
    virtual void engineFormSubmitted(const QString &action, const QString &method,
                                     const QStringList &fields) = 0;
    // A context menu was asked for at `pos` in the engine's widget.
    virtual void engineContextMenu(const QPoint &pos) = 0;
    // The engine's page process ended abnormally; the page shown is gone
    // until the next load. Any load pending has ended (not ok) already.
    virtual void engineStopped(const QString &reason) = 0;

protected:
    ~ViewerEngineHost() = default;
};

// One rendering surface for one viewer. Operations start asynchronous work
// and report through their callbacks (or engineLoadFinished); the viewer
// turns them into the immediate operations its users see.
class ViewerEngine {
public:
    virtual ~ViewerEngine() = default;

    virtual QWidget *widget() = 0;

    // Shows `html`; relative names resolve against `baseFolder`, a file: URL
    // ending in "/". Any size. `load` is the caller's number for this load,
    // given back when it ends: loads of text all have the folder's URL.
    virtual void showHtml(const QString &html, const QUrl &baseFolder, int load) = 0;
    // Brings the text last shown by showHtml up to `html` in place: the page
    // stays, with its place and pictures, and only what differs in its body
    // changes. `done` receives false, with nothing changed, where that cannot
    // be done (a load runs, another document is shown, the head or the
    // document's mode differ): then it takes a load.
    virtual void updateHtml(const QString &html, const std::function<void(bool)> &done)
    {
        Q_UNUSED(html);
        done(false);
    }
    // As updateHtml where `html` differs from `shown`, the text shown, only
    // in lines [firstLine, endLine), which `fragment` holds: the elements of
    // BODY those lines gave are replaced by `fragment` parsed alone, and
    // nothing else of the page is parsed again. `done` receives false, with
    // nothing changed, where the text shown is not `shown` or those lines
    // were not whole children of BODY in the page.
    virtual void updateHtmlPart(const QString &shown, const QString &html, int firstLine, int endLine,
                                const QString &fragment, const std::function<void(bool)> &done)
    {
        Q_UNUSED(shown);
        Q_UNUSED(html);
        Q_UNUSED(firstLine);
        Q_UNUSED(endLine);
        Q_UNUSED(fragment);
        done(false);
    }
    // Shows a local file (a page or a picture) given as a file: URL.
    virtual void showUrl(const QUrl &url, int load) = 0;

    // Runs `source` in a script world of our own, apart from the page's
    // scripts (which never run); `done` receives the script's value.
    virtual void runScript(const QString &source, const std::function<void(const QVariant &)> &done) = 0;
    virtual void plainText(const std::function<void(const QString &)> &done) = 0;
    // Finds the next match onward from the last one; `done` receives whether
    // there is a match.
    virtual void find(const QString &text, bool matchCase, const std::function<void(bool)> &done) = 0;
    virtual void selectedText(const std::function<void(const QString &)> &done) = 0;
    // Prints pages first..last (1-based; 1 and 9999 for all) to `printer`.
    virtual void print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done) = 0;

    // Applies to loads started from now on; turning pictures on also
    // fetches the pictures of the page shown.
    virtual void setImagesShown(bool shown) = 0;
    // Forgets every cached resource, so that the next load reads from disk.
    virtual void clearCaches() = 0;
    virtual void setFontFamilies(const QString &proportional, const QString &fixed) = 0;
    virtual void setFontPixelSize(int pixels) = 0;
    // The colour of text that the document gives no colour of its own.
    virtual void setTextColor(const QColor &colour) = 0;

    // Every request the engine refused to send, oldest first.
    virtual QList<QUrl> blockedRequests() const = 0;
};

// The root object of the engine plug-in.
class ViewerEngineFactory {
public:
    virtual ~ViewerEngineFactory() = default;
    // The engine's widget is made a child of `parent`; the caller owns the engine.
    virtual ViewerEngine *createEngine(ViewerEngineHost &host, QWidget *parent) = 0;
};

} // namespace kivo

#define KIVO_VIEWER_ENGINE_IID "org.kivopro.ViewerEngineFactory/1.0"
Q_DECLARE_INTERFACE(kivo::ViewerEngineFactory, KIVO_VIEWER_ENGINE_IID)
