/*
 * Prints one document at a time through a web view made for the job. print sets up the page and
 * starts the load, onLoadingChanged waits for the end of that load, printLoaded starts the PDF or
 * printer output, and finish drops the view and reports the result. These steps run from engine
 * signals after print has returned, so the job's state lives in members, and the stored callback
 * also marks the printer as busy.
 */
#include "PagePrinter.h"

#include "PrintPage.h"
#include "PrintProfile.h"

#include <QPageRanges>
#include <QPrinter>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace kivo::engine {

namespace {

const QString defaultStyleScriptName = QStringLiteral("kivo-default-style");

// Pages 1 to 9999 count as the whole document and leave the ranges empty, which means no
// restriction; 2 to 9999 is passed on as a range.
bool coversAllPages(int first, int last)
{
    return first <= 1 && last >= 9999;
}

} // namespace

PagePrinter::PagePrinter(LocalSchemeHandler &schemeHandler, LocalOnlyInterceptor &interceptor)
    : m_profile(makePrintProfile(schemeHandler, interceptor, nullptr))
{
}

PagePrinter::~PagePrinter()
{
    // The page goes before its profile.
    delete m_view;
    delete m_profile;
}

void PagePrinter::makeView()
{
    // One view a job, gone when the job ends: a widget left over until the
    // application object goes would be destroyed after the widgets' world.
    m_view = new QWebEngineView;
    m_page = new PrintPage(m_profile, m_view);
    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &PagePrinter::onLoadingChanged);
}

void PagePrinter::print(const Job &job, QPrinter &printer, std::function<void(bool)> done)
{
    // A second job is turned down at once through its own callback; the running one is untouched.
    if (m_done) {
        done(false);
        return;
    }
    // Only the address is kept, so the caller's printer must stay alive until done is called.
    m_printer = &printer;
    m_first = job.first;
    m_last = job.last;
    m_done = std::move(done);
    makeView();
    m_page->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, job.imagesShown);
    QWebEngineScriptCollection &scripts = m_page->scripts();
    for (const QWebEngineScript &old : scripts.find(defaultStyleScriptName))
        scripts.remove(old);
    scripts.insert(userScript(defaultStyleScriptName, defaultStyleScript(job.style),
                              QWebEngineScript::DocumentCreation));
    load(job.document);
}

void PagePrinter::load(const ShownDocument &document)
{
    m_finishUrl = document.url.adjusted(QUrl::RemoveFragment);
    m_page->expectOwnLoad();
    if (document.isText)
        m_page->setHtml(document.html, document.url);
    else
        m_page->setUrl(document.url);
}

void PagePrinter::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (!m_done || info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    // Fragments are removed on both sides, so a document opened at #part still matches its own
    // load.
    if (info.url().adjusted(QUrl::RemoveFragment) != m_finishUrl)
        return;
    if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) {
        finish(false);
        return;
    }
    // The default style goes in once the document is ready: print after it.
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [this](const QVariant &) { printLoaded(); });
}

void PagePrinter::printLoaded()
{
    QPageRanges ranges;
    // Page numbers start at 1: a job from 0 to 3 prints 1 to 3.
    if (!coversAllPages(m_first, m_last))
        ranges.addRange(qMax(1, m_first), qMax(1, m_last));
    if (m_printer->outputFormat() == QPrinter::PdfFormat && !m_printer->outputFileName().isEmpty()) {
        // The engine's own PDF keeps the text as text; printing through a
        // painter would turn every page into a picture.
        connect(m_page, &QWebEnginePage::pdfPrintingFinished, this,
                [this](const QString &, bool ok) { finish(ok); }, Qt::SingleShotConnection);
        m_page->printToPdf(m_printer->outputFileName(), m_printer->pageLayout(), ranges);
        return;
    }
    m_printer->setPageRanges(ranges);
    connect(m_view, &QWebEngineView::printFinished, this, [this](bool ok) { finish(ok); },
            Qt::SingleShotConnection);
    m_view->print(m_printer);
}

void PagePrinter::finish(bool ok)
{
    m_printer = nullptr;
    // finish can run inside a signal of this view or its page, so deletion waits for the event
    // loop.
    if (m_view)
        std::exchange(m_view, nullptr)->deleteLater();
    m_page = nullptr;
    // The callback is taken out of the member before it is called, so it may start the next print
    // job itself.
    if (auto done = std::exchange(m_done, nullptr))
        done(ok);
}

} // namespace kivo::engine
