#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <memory>

class QPrinter;

namespace kivo {

class ViewerEngine;

// The HTML viewer: shows a document with pictures, links and forms. Its
// engine (Qt WebEngine) lives in a plug-in library loaded the first time any
// viewer needs it, so that the program starts as fast as a bare window.
//
// Operations that the engine carries out asynchronously behave as immediate
// for their callers: LoadLines returns once the page is shown, FindInView
// returns its answer, ViewPosition written after a load takes effect.
// Loads may run in the background instead (setLoadsInBackground): then a
// load returns at once and OnProcessing(false) tells its end.
class HtmlViewer : public QWidget {
    Q_OBJECT
public:
    explicit HtmlViewer(QWidget *parent = nullptr);
    ~HtmlViewer() override;

    // Shows text as a new document at the top; relative names resolve
    // against the process's current directory; DocumentFile becomes empty.
    // Ignored while a load runs.
    void LoadLines(const QStringList &lines);
    void LoadTextBuffer(const QString &text);
    // Brings the text shown up to `text` in place, without a load: the page
    // keeps its place, pictures and history, and only what changed in its
    // body changes. False, with nothing changed, when the text shown is not
    // text of `folder` or a load runs, or the engine cannot (the head or the
    // doctype changed): then the text needs LoadTextBuffer.
    bool updateTextBuffer(const QString &text, const QString &folder);
    // As updateTextBuffer where `text` differs from `shown`, the text last
    // given, only in lines [firstLine, endLine), which `fragment` holds:
    // only those lines are parsed again. False, with nothing changed, where
    // the text shown is not `shown` or those lines did not give whole
    // elements of its body.
    bool updateTextLines(const QString &shown, const QString &text, int firstLine, int endLine,
                         const QString &fragment, const QString &folder);
    // As LoadLines, with relative names resolving against `folder`, which
    // need not exist (then they find nothing).
    void LoadLines(const QStringList &lines, const QString &folder);
    void LoadTextBuffer(const QString &text, const QString &folder);
    // Shows a file (and scrolls to `anchor` when given), as following a link
    // does. False when it is no file or could not be shown (in the
    // background: false only when it could not be started).
    bool loadFile(const QString &path, const QString &anchor = {});
    bool isLoading() const;
    // Off: LoadLines, loadFile and setVisitedIndex return once the page is
    // shown, and user input waits meanwhile. On: they return as soon as the
    // load has started, and the user goes on working while it runs. Either
    // way a position written during the load is applied when it ends, a
    // file shown enters the history then, and OnProcessing(false) follows.
    void setLoadsInBackground(bool background);
    // How long a load may take before the viewer gives up on it and reports
    // it failed; 30 seconds unless changed.
    void setLoadTimeout(int ms);

    // An opaque place in the document; 0 is the top.
    int ViewPosition() const;
    void setViewPosition(int position);

    // The file shown; empty for text.
    QString DocumentFile() const;

    // Files reached by links, newest at 0, each with its remembered place.
    QStringList VisitedFiles() const;
    int VisitedIndex() const;
    // An index in range and not current shows that entry and raises
    // OnHistoryChange; other values are ignored.
    void setVisitedIndex(int index);
    void clearVisitedFiles();
    int HistoryMaxCount() const;
    void setHistoryMaxCount(int count);

    // Prints the document shown to `printer` (all pages for 1, 9999).
    bool PrintPages(QPrinter &printer, int first = 1, int last = 9999);
    // The default printer, no dialog.
    bool PrintPages(int first, int last);

    // Onward from the caret: selects and scrolls to the match.
    bool FindInView(const QString &text, bool matchCase);
    void CopySelection();
    QString selectedText() const;

    // A link target as a file name: blanks trimmed; Windows-style targets
    // ("file:///c|/web/a.htm") become "c:\web\a.htm"; names without a folder
    // get the folder of DocumentFile in front. POSIX names keep their case;
    // while text is shown, relative ones get the current directory in front
    // (the rules in full: LinkTargets.h).
    QString ExpandLinkTarget(const QString &target) const;

    bool ViewImages() const;
    void setViewImages(bool show);
    int ImageCacheCount() const;
    void setImageCacheCount(int count);   // 0..20; 0 empties the cache

    QString DefFontName() const;
    void setDefFontName(const QString &name);
    int DefFontSize() const;
    void setDefFontSize(int points);
    QColor DefFontColor() const;
    void setDefFontColor(const QColor &colour);
    QString DefPreFontName() const;
    void setDefPreFontName(const QString &name);

    // For text whose start tags carry their source lines (PreviewLineMap):
    // scrolls so that the element marked with `elementLine` is in view, its
    // top `viewShare` (0..1) of the way down the view; the top of the page
    // for -1; the page stays for BODY, for a line marked nowhere and while a
    // load runs. Nothing waits for it.
    void showSourceLine(int elementLine, double viewShare);

    // The document shown as plain text.
    QString plainText() const;
    // Whether the engine could be loaded (it is loaded now if it was not
    // yet); when not, the viewer's area says why and every operation does
    // nothing.
    bool hasEngine() const;
    QString engineError() const;

    // Probes for tests and diagnostics. A script of our own, run in a world
    // apart from the page's scripts (which never run), and its value.
    QVariant evaluateScript(const QString &script);
    // Every request the viewers refused to send off this machine.
    QList<QUrl> blockedRequests() const;

signals:
    // The link under the mouse changed; empty when the mouse left it.
    void OnHotSpotCovered(const QString &src);
    // A link was clicked; `handled` is false on entry. Left false, the viewer
    // follows it. Connect directly (the flag is read back).
    void OnHotSpotClick(const QString &src, bool &handled);
    // A form was submitted: one "name=value" line per field.
    void OnFormSubmit(const QString &action, const QString &method, const QStringList &results);
    void OnHistoryChange();
    // True when a load starts, false when it ends.
    void OnProcessing(bool processingOn);
    // An element of text shown, marked with its source line, was
    // double-clicked: `line` is that line, from 0.
    void OnSourceLineActivated(int line);
    // A failure the user should be told of, such as
    // "Can't locate file: /home/u/web/b.htm" for a link to a missing file.
    void OnError(const QString &message);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ViewerEngine &engine() const;

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kivo
