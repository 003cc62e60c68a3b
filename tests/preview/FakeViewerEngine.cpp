// A viewer engine plug-in for tests: it shows nothing, and a load ends only
// when the test says so, in whatever order the test chooses.
#include "ViewerEngine.h"

#include <QLabel>
#include <QObject>
#include <QSet>

namespace kivo::test {

class FakeEngine : public ViewerEngine {
public:
    FakeEngine(QList<int> &loads, QWidget *parent) : m_loads(loads), m_label(new QLabel(parent)) {}
    ~FakeEngine() override { delete m_label; }

    QWidget *widget() override { return m_label; }
    void showHtml(const QString &, const QUrl &, int load) override { m_loads.append(load); }
    void showUrl(const QUrl &, int load) override { m_loads.append(load); }
    void runScript(const QString &, const std::function<void(const QVariant &)> &done) override
    {
        done(QVariant());
    }
    void plainText(const std::function<void(const QString &)> &done) override { done(QString()); }
    void find(const QString &, bool, const std::function<void(bool)> &done) override { done(false); }
    void selectedText(const std::function<void(const QString &)> &done) override { done(QString()); }
    void print(QPrinter &, int, int, const std::function<void(bool)> &done) override { done(false); }
    void setImagesShown(bool) override {}
    void clearCaches() override {}
    void setFontFamilies(const QString &, const QString &) override {}
    void setFontPixelSize(int) override {}
    void setTextColor(const QColor &) override {}
    QList<QUrl> blockedRequests() const override { return {}; }

private:
    QList<int> &m_loads;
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
        return new FakeEngine(m_loads, parent);
    }

    // Loads started so far, over every engine made.
    Q_INVOKABLE int loadsStarted() const { return int(m_loads.size()); }
    // Ends the nth load started (from 0), as the engine reports the end of a load.
    Q_INVOKABLE void finishLoad(int nth, bool ok)
    {
        m_finished.insert(nth);
        m_host->engineLoadFinished(m_loads.at(nth), ok);
    }
    Q_INVOKABLE bool isFinished(int nth) const { return m_finished.contains(nth); }

private:
    ViewerEngineHost *m_host = nullptr;
    QList<int> m_loads;
    QSet<int> m_finished;
};

} // namespace kivo::test

#include "FakeViewerEngine.moc"
