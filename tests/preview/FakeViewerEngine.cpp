// A viewer engine plug-in for tests: it shows nothing, and a load ends only
// when the test says so, in whatever order the test chooses.
#include "ViewerEngine.h"

#include <QLabel>
#include <QObject>
#include <QSet>
#include <QSize>

namespace kivo::test {

// What every engine made so far was asked to do.
struct FakeRecord {
    QList<int> loads;
    QString lastHtml;
    int scripts = 0;
    int searches = 0;
    QSize widgetSizeAtLastLoad;
    QWidget *lastWidget = nullptr;
};

class FakeEngine : public ViewerEngine {
public:
    FakeEngine(FakeRecord &record, QWidget *parent) : m_record(record), m_label(new QLabel(parent))
    {
        m_record.lastWidget = m_label;
    }
    ~FakeEngine() override { delete m_label; }

    QWidget *widget() override { return m_label; }
    void showHtml(const QString &html, const QUrl &, int load) override
    {
        m_record.loads.append(load);
        m_record.lastHtml = html;
        m_record.widgetSizeAtLastLoad = m_label->size();
    }
    void showUrl(const QUrl &, int load) override
    {
        m_record.loads.append(load);
        m_record.widgetSizeAtLastLoad = m_label->size();
    }
    void runScript(const QString &, const std::function<void(const QVariant &)> &done) override
    {
        ++m_record.scripts;
        done(QVariant());
    }
    void plainText(const std::function<void(const QString &)> &done) override { done(QString()); }
    // Finds text in the last text shown.
    void find(const QString &text, bool matchCase, const std::function<void(bool)> &done) override
    {
        ++m_record.searches;
        done(m_record.lastHtml.contains(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
    }
    void selectedText(const std::function<void(const QString &)> &done) override { done(QString()); }
    void print(QPrinter &, int, int, const std::function<void(bool)> &done) override { done(false); }
    void setImagesShown(bool) override {}
    void clearCaches() override {}
    void setFontFamilies(const QString &, const QString &) override {}
    void setFontPixelSize(int) override {}
    void setTextColor(const QColor &) override {}
    QList<QUrl> blockedRequests() const override { return {}; }

private:
    FakeRecord &m_record;
    QLabel *m_label;
};

class FakeEnginePlugin : public QObject, public ViewerEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KIVO_VIEWER_ENGINE_IID)
    Q_INTERFACES(kivo::ViewerEngineFactory)
public:
    ViewerEngine *createEngine(ViewerEngineHost &host, QWidget *parent) override
    {
        m_host = &host;
        return new FakeEngine(m_record, parent);
    }

    // Loads started so far, over every engine made.
    Q_INVOKABLE int loadsStarted() const { return int(m_record.loads.size()); }
    // Scripts run so far, over every engine made.
    Q_INVOKABLE int scriptsRun() const { return m_record.scripts; }
    // Searches made so far, over every engine made.
    Q_INVOKABLE int searchesRun() const { return m_record.searches; }
    // The size of the engine's widget when the last load started, and now.
    Q_INVOKABLE QSize sizeAtLastLoad() const { return m_record.widgetSizeAtLastLoad; }
    Q_INVOKABLE QSize widgetSize() const { return m_record.lastWidget ? m_record.lastWidget->size() : QSize(); }
    // The text of the last load of text.
    Q_INVOKABLE QString lastHtml() const { return m_record.lastHtml; }
    // Ends the nth load started (from 0), as the engine reports the end of a
    // load, to the viewer that made the last engine.
    Q_INVOKABLE void finishLoad(int nth, bool ok)
    {
        m_finished.insert(nth);
        m_host->engineLoadFinished(m_record.loads.at(nth), ok);
    }
    Q_INVOKABLE bool isFinished(int nth) const { return m_finished.contains(nth); }

private:
    ViewerEngineHost *m_host = nullptr;
    FakeRecord m_record;
    QSet<int> m_finished;
};

} // namespace kivo::test

#include "FakeViewerEngine.moc"
