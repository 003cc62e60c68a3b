/*
 * Holds the viewer's picture, cache and font settings, and carries out printing, finding and
 * copying. Setters store their value first and pass it on only if an engine exists, so early
 * settings do not load one. Printing and finding do load it when needed, and SyncCall turns the
 * engine's callback into a plain return value.
 */
#include "HtmlViewer.h"

#include "HtmlViewerPrivate.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

namespace kivo {

namespace {

constexpr int maxImageCacheCount = 20;

// The engine sizes fonts in CSS pixels, 96 to the inch; points are 72.
int pointsToPixels(int points)
{
    // 12 points give 16 pixels; 10 points give 13.33, rounded to 13.
    return qRound(points * 96.0 / 72.0);
}

} // namespace

// The engine must exist before this call: the pointer is used here without a test.
void HtmlViewer::Private::applySettings()
{
    engine->setImagesShown(viewImages);
    applyFonts();
    engine->setTextColor(fontColour);
}

// Sends both families and the size together, whichever of them changed.
void HtmlViewer::Private::applyFonts()
{
    if (!engine)
        return;
    engine->setFontFamilies(fontName, preFontName);
    engine->setFontPixelSize(pointsToPixels(fontSize));
}

bool HtmlViewer::PrintPages(QPrinter &printer, int first, int last)
{
    // The load test comes first, so a refusal during a load never starts the engine.
    if (d->loading || !hasEngine())
        return false;
    SyncCall<bool> done;
    d->engine->print(printer, first, last, done.callback());
    // No answer within two minutes counts as a failed print.
    return done.wait(printTimeoutMs).value_or(false);
}

bool HtmlViewer::PrintPages(int first, int last)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid())
        return false;
    return PrintPages(printer, first, last);
}

bool HtmlViewer::FindInView(const QString &text, bool matchCase)
{
    if (text.isEmpty() || d->loading || !hasEngine())
        return false;
    SyncCall<bool> found;
    d->engine->find(text, matchCase, found.callback());
    return found.wait(answerTimeoutMs).value_or(false);
}

void HtmlViewer::CopySelection()
{
    const QString text = selectedText();
    // With nothing selected, the clipboard keeps what it had.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

QString HtmlViewer::selectedText() const
{
    if (!d->engine)
        return {};
    SyncCall<QString> call;
    d->engine->selectedText(call.callback());
    // A timeout gives the same empty string as no selection.
    return call.wait(answerTimeoutMs).value_or(QString());
}

bool HtmlViewer::ViewImages() const
{
    return d->viewImages;
}

void HtmlViewer::setViewImages(bool show)
{
    d->viewImages = show;
    if (d->engine)
        d->engine->setImagesShown(show);
}

int HtmlViewer::ImageCacheCount() const
{
    return d->imageCacheCount;
}

void HtmlViewer::setImageCacheCount(int count)
{
    // Out-of-range counts are clamped: 25 becomes 20, -3 becomes 0.
    d->imageCacheCount = qBound(0, count, maxImageCacheCount);
    if (d->imageCacheCount == 0 && d->engine)
        d->engine->clearCaches();
}

QString HtmlViewer::DefFontName() const
{
    return d->fontName;
}

void HtmlViewer::setDefFontName(const QString &name)
{
    d->fontName = name;
    d->applyFonts();
}

int HtmlViewer::DefFontSize() const
{
    return d->fontSize;
}

void HtmlViewer::setDefFontSize(int points)
{
    d->fontSize = points;
    d->applyFonts();
}

QColor HtmlViewer::DefFontColor() const
{
    return d->fontColour;
}

void HtmlViewer::setDefFontColor(const QColor &colour)
{
    d->fontColour = colour;
    if (d->engine)
        d->engine->setTextColor(colour);
}

QString HtmlViewer::DefPreFontName() const
{
    return d->preFontName;
}

void HtmlViewer::setDefPreFontName(const QString &name)
{
    d->preFontName = name;
    d->applyFonts();
}

} // namespace kivo
