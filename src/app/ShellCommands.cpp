#include "ShellCommands.h"

#include "InsertionRoad.h"
#include "ProductInfo.h"
#include "Splash.h"
#include "TextControl.h"
#include "WindowCascade.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace kivo {

namespace {

// The locale's long time format without its time-zone field ("t").
QString longTimeFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    // One blank replaces the field and the blanks around it, so a zone in mid-format does not join
    // its neighbours; trimmed then drops a trailing one: "h:mm:ss AP t" becomes "h:mm:ss AP".
    format.replace(zone, QStringLiteral(" "));
    return format.trimmed();
}

} // namespace

QString timeStampText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    // The comparison includes milliseconds, so 00:00:00.001 still gets its time written.
    if (when.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(when.time(), longTimeFormat(locale));
}

QString homePageLink()
{
    return QStringLiteral("<A HREF=\"%1\">%2</A>")
        .arg(HomePageAddress, QStringLiteral("Created with Kivo!"));
}

ShellCommands::ShellCommands(TextControl &control, QObject *parent)
    : QObject(parent),
      m_control(control),
      m_starter([](const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &environment) {
          // The process is detached, so the child runs on after this local object is destroyed.
          QProcess process;
          process.setProgram(program);
          process.setArguments(arguments);
          process.setProcessEnvironment(environment);
          return process.startDetached();
      }),
      m_clock([] { return QDateTime::currentDateTime(); })
{
}

// The new window moves clear of the frame named here, this window's.
QProcessEnvironment ShellCommands::environmentForNewWindow() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (m_windowGeometry)
        environment.insert(QLatin1String(StartingWindowVariable), frameText(m_windowGeometry()));
    if (m_addEnvironment)
        m_addEnvironment(environment);
    return environment;
}

void ShellCommands::NewKivoWindow1Click()
{
    // A failed start is not reported: the user sees no new window.
    m_starter(QCoreApplication::applicationFilePath(), {}, environmentForNewWindow());
}

void ShellCommands::openInNewWindows(const QStringList &files)
{
    QProcessEnvironment environment = environmentForNewWindow();
    // This start has shown its About window already.
    environment.insert(QLatin1String(AboutShownVariable), QStringLiteral("1"));
    for (const QString &file : files) {
        // "--" keeps a file named like an option ("-x.htm", "+2") a file.
        m_starter(QCoreApplication::applicationFilePath(), {QStringLiteral("--"), file}, environment);
    }
}

void ShellCommands::BT_KivoLinkClick()
{
    insertText(m_control, homePageLink());
}

void ShellCommands::BT_ClockClick()
{
    insertText(m_control, clockHint());
}

QString ShellCommands::clockHint() const
{
    // The clock is read anew at each call, so a stamp inserted later can differ from a hint shown
    // before.
    return timeStampText(m_clock());
}

} // namespace kivo
