/*
 * Shows the reason for the missing engine in a label and answers requests with failure or empty
 * values. Callbacks for scripts, text, searching and printing run before the call returns, while a
 * failed load is reported later through the event loop.
 */
#include "MissingViewerEngine.h"

#include <QLabel>

namespace kivo {

MissingViewerEngine::MissingViewerEngine(ViewerEngineHost &host, const QString &reason, QWidget *parent)
    : m_host(host), m_label(new QLabel(parent))
{
    m_label->setObjectName(QStringLiteral("ViewerEngineMissing"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Keeps markup characters in the reason from being read as formatting.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(QStringLiteral("The HTML preview is not available: its engine could not be loaded.\n\n%1")
                         .arg(reason));
}

MissingViewerEngine::~MissingViewerEngine()
{
    // Must run before the parent deletes its children, or the label would be deleted twice.
    delete m_label;
}

QWidget *MissingViewerEngine::widget()
{
    return m_label;
}

void MissingViewerEngine::showHtml(const QString &, const QUrl &, int load)
{
    failLoad(load);
}

void MissingViewerEngine::showUrl(const QUrl &, int load)
{
    failLoad(load);
}

void MissingViewerEngine::failLoad(int load)
{
    // Queued so that the load's starter returns before the report arrives. With the label as
    // context, deleting it cancels a report still pending.
    QMetaObject::invokeMethod(
        m_label, [this, load] { m_host.engineLoadFinished(load, false); }, Qt::QueuedConnection);
}

void MissingViewerEngine::runScript(const QString &, const std::function<void(const QVariant &)> &done)
{
    done(QVariant());
}

void MissingViewerEngine::plainText(const std::function<void(const QString &)> &done)
{
    done(QString());
}

void MissingViewerEngine::find(const QString &, bool, const std::function<void(bool)> &done)
{
    done(false);
}

void MissingViewerEngine::selectedText(const std::function<void(const QString &)> &done)
{
    done(QString());
}

void MissingViewerEngine::print(QPrinter &, int, int, const std::function<void(bool)> &done)
{
    done(false);
}

} // namespace kivo
