/*
 * Turns a clicked link into an action and keeps the list of visited files in step with what is
 * shown. A click passes from clicked to followLink, which scrolls, reports a missing file or hands
 * over to visit, where loadFile enters too. The place in the page being left is stored before the
 * new load starts, and visit adds a file to the history only after its load succeeded.
 * showingEntry tells whether the page shown is the current entry, so that its place may be stored
 * there.
 */
#include "HtmlViewer.h"

#include "HtmlViewerPrivate.h"
#include "LinkTargets.h"

#include <QDir>
#include <QFileInfo>

namespace kivo {

namespace {

QString cantLocate(const QString &file)
{
    return QStringLiteral("Can't locate file: ") + file;
}

} // namespace

QString HtmlViewer::ExpandLinkTarget(const QString &target) const
{
    return kivo::ExpandLinkTarget(target, d->documentFile, QDir::currentPath());
}

void HtmlViewer::Private::clicked(const QUrl &url)
{
    const QString target = linkTargetFromUrl(url, documentUrl);
    bool handled = false;
    emit q->OnHotSpotClick(target, handled);
    if (!handled)
        followLink(target);
}

void HtmlViewer::Private::followLink(const QString &target)
{
    // Tested before expansion, which would put a folder in front of "#name".
    if (target.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(target.mid(1));
        return;
    }
    const FileLink link = splitAnchor(q->ExpandLinkTarget(target));
    const LinkKind kind = linkKindOf(link.file);
    if (kind == LinkKind::Other)
        return;
    // A link back to the file already shown only scrolls, without a new load or history entry.
    // While text is shown documentFile is empty, so such a link loads the file.
    if (kind == LinkKind::Page && !documentFile.isEmpty()
        && QFileInfo(link.file).absoluteFilePath() == documentFile) {
        if (!link.anchor.isEmpty())
            scrollToAnchor(link.anchor);
        return;
    }
    if (!QFileInfo(link.file).isFile()) {
        emit q->OnError(cantLocate(link.file));
        return;
    }
    visit(link.file, kind == LinkKind::Page ? link.anchor : QString());
}

void HtmlViewer::Private::visit(const QString &file, const QString &anchor)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    // The old page must still be the one shown here, as rememberPlace stores nothing during a
    // load.
    rememberPlace();
    // The captures are copies because with background loads this runs after visit has returned.
    showFile(path, [this, file, path, anchor](bool ok) {
        if (!ok) {
            emit q->OnError(QStringLiteral("Cannot open file ") + file);
            return;
        }
        history.add(path);
        showingEntry = history.size() > 0;
        if (!anchor.isEmpty())
            scrollToAnchor(anchor);
        emit q->OnHistoryChange();
    });
}

void HtmlViewer::Private::rememberPlace()
{
    if (showingEntry && engine && !loading)
        history.setCurrentPosition(currentPosition());
}

bool HtmlViewer::loadFile(const QString &path, const QString &anchor)
{
    if (d->loading || !QFileInfo(path).isFile())
        return false;
    d->visit(path, anchor);
    return d->loading || d->lastLoadOk;
}

QStringList HtmlViewer::VisitedFiles() const
{
    return d->history.files();
}

int HtmlViewer::VisitedIndex() const
{
    return d->history.index();
}

void HtmlViewer::setVisitedIndex(int index)
{
    if (d->loading || !d->history.canMoveTo(index))
        return;
    const QString file = d->history.fileAt(index);
    if (!QFileInfo(file).isFile()) {
        emit OnError(cantLocate(file));
        return;
    }
    // Stores the place under the old index, so it has to precede moveTo.
    d->rememberPlace();
    d->history.moveTo(index);
    d->showingEntry = true;
    // Set before the load starts, so that the load's end finds the place to return to.
    d->positionAfterLoad = d->history.positionAt(index);
    d->showFile(file, [this](bool) { emit OnHistoryChange(); });
}

void HtmlViewer::clearVisitedFiles()
{
    const bool hadEntries = d->history.size() > 0;
    d->history.clear();
    d->showingEntry = false;
    if (hadEntries)
        emit OnHistoryChange();
}

int HtmlViewer::HistoryMaxCount() const
{
    return d->history.maxCount();
}

void HtmlViewer::setHistoryMaxCount(int count)
{
    d->history.setMaxCount(count);
    // A new limit can change which entry is current; the page shown counts as an entry only if the
    // current one still names its file.
    d->showingEntry = d->showingEntry && d->history.fileAt(d->history.index()) == d->documentFile;
}

} // namespace kivo
