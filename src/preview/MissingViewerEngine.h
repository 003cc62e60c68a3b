/*
 * Lets the viewer use the same interface whether or not its engine could be loaded. Loads end in a
 * failure report to the host, requests with a callback are answered at once, and the setters
 * ignore their values.
 */
#pragma once

#include "ViewerEngine.h"

class QLabel;

namespace kivo {

// Stands in for an engine that could not be loaded: its widget says so, and
// every operation ends at once without showing anything.
class MissingViewerEngine : public ViewerEngine {
public:
    MissingViewerEngine(ViewerEngineHost &host, const QString &reason, QWidget *parent);
    ~MissingViewerEngine() override;

    QWidget *widget() override;
    void showHtml(const QString &html, const QUrl &baseFolder, int load) override;
    void showUrl(const QUrl &url, int load) override;
    void runScript(const QString &source, const std::function<void(const QVariant &)> &done) override;
    void plainText(const std::function<void(const QString &)> &done) override;
    void find(const QString &text, bool matchCase, const std::function<void(bool)> &done) override;
    void selectedText(const std::function<void(const QString &)> &done) override;
    void print(QPrinter &printer, int first, int last, const std::function<void(bool)> &done) override;
    void setImagesShown(bool) override {}
    void clearCaches() override {}
    void setFontFamilies(const QString &, const QString &) override {}
    void setFontPixelSize(int) override {}
    void setTextColor(const QColor &) override {}
    QList<QUrl> blockedRequests() const override { return {}; }

private:
    // Takes the number of the load to end, which the host needs to match the report to its load.
    void failLoad(int load);

    // Held by reference, so the host must outlive this object.
    ViewerEngineHost &m_host;
    // Deleted by the destructor, although it also has a parent widget.
    QLabel *m_label;
};

} // namespace kivo
