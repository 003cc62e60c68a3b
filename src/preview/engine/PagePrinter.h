#pragma once

#include "ShownDocument.h"
#include "ViewerScripts.h"

#include <QObject>
#include <QUrl>
#include <functional>

class QPrinter;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace kivo::engine {

class LocalOnlyInterceptor;
class LocalSchemeHandler;
class PrintPage;

// Prints what a viewer shows. The Quick view prints only to PDF files, in
// one page size, without page ranges; so the document is loaded again into
// a widget view of its own for each job, which is never shown and never
// joins a window, and printed from there, with the same pictures setting
// and default style.
class PagePrinter : public QObject {
    Q_OBJECT
public:
    PagePrinter(LocalSchemeHandler &schemeHandler, LocalOnlyInterceptor &interceptor);
    ~PagePrinter() override;

    struct Job {
        ShownDocument document;
        DefaultStyle style;
        bool imagesShown = true;
        int first = 1, last = 9999;
    };
    // Prints `job` to `printer`, which must live until `done` is called.
    void print(const Job &job, QPrinter &printer, std::function<void(bool)> done);

private:
    void makeView();
    void load(const ShownDocument &document);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void printLoaded();
    void finish(bool ok);

    QWebEngineProfile *m_profile;
    QWebEngineView *m_view = nullptr;
    PrintPage *m_page = nullptr;
    QUrl m_finishUrl;
    QPrinter *m_printer = nullptr;
    int m_first = 1, m_last = 9999;
    std::function<void(bool)> m_done;
};

} // namespace kivo::engine
