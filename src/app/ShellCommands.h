#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <functional>

namespace kivo {

class TextControl;

// The date and time as the time stamp writes it: the short date, a blank and
// the long time without a time zone; the time is left out at exactly midnight.
QString timeStampText(const QDateTime &when, const QLocale &locale = QLocale::system());

// The link to the product's home page that the "Kivo!" button inserts.
QString homePageLink();

// The shell's own commands: a second program window, the home-page link and
// the time stamp.
class ShellCommands : public QObject {
    Q_OBJECT
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments,
                                       const QProcessEnvironment &environment)>;

    explicit ShellCommands(TextControl &control, QObject *parent = nullptr);

    // How a second program is started; QProcess::startDetached by default.
    void setStarter(Starter starter) { m_starter = std::move(starter); }
    // Where the window the commands serve is, which a second program window
    // is placed clear of.
    void setWindowGeometry(std::function<QRect()> geometry) { m_windowGeometry = std::move(geometry); }
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Adds what a new window takes over from this one to its environment.
    void setNewWindowEnvironment(std::function<void(QProcessEnvironment &)> add) { m_addEnvironment = std::move(add); }

    void NewKivoWindow1Click();
    // Opens each of `files` in a window of its own: the program is started
    // once per file, as "New Kivo Window" starts it, with the file as its
    // only argument. Each new window is placed clear of this one and starts
    // without an About window (see AboutShownVariable).
    void openInNewWindows(const QStringList &files);
    void BT_KivoLinkClick();
    void BT_ClockClick();
    QString clockHint() const;

private:
    QProcessEnvironment environmentForNewWindow() const;

    TextControl &m_control;
    Starter m_starter;
    std::function<QRect()> m_windowGeometry;
    std::function<QDateTime()> m_clock;
    std::function<void(QProcessEnvironment &)> m_addEnvironment;
};

} // namespace kivo
