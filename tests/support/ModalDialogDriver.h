#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <source_location>

namespace kivo::test {

struct DialogDriving {
    // Whether the test fails when no dialog came while the driver lived.
    enum class Expected { Always, Maybe };
    // Acting on the first dialog only, or on every poll while a modal window is up.
    enum class Runs { Once, EveryPoll };
    // When a dialog counts as up: as soon as it is modal and shown, or once it
    // is also the active window (keys and focus need that).
    enum class Ready { Shown, Active };

    Expected expected = Expected::Always;
    Runs runs = Runs::Once;
    Ready ready = Ready::Shown;
    int guardMs = 5000;
};

// Drives the modal dialog that a step of a test opens. Make it before the
// step: while it lives it looks for QApplication::activeModalWidget() and,
// once that is a `Dialog`, hands it to `act`, which fills it and ends it.
// Its guard timer is its own, so it can only ever close a dialog of its own
// scope: after `guardMs` the modal windows still open are closed (so the test
// fails instead of hanging) and the test fails when the driver ends. Unless
// told that the dialog may not come, the test also fails when none came.
template <typename Dialog>
class ModalDialogDriver {
public:
    using Act = std::function<void(Dialog &)>;

    explicit ModalDialogDriver(Act act, DialogDriving how = {},
                               std::source_location where = std::source_location::current())
        : m_act(std::move(act)), m_how(how), m_where(where)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] { poll(); });
        m_guard.setSingleShot(true);
        QObject::connect(&m_guard, &QTimer::timeout, &m_guard, [this] { guardRanOut(); });
        m_poll.start();
        m_guard.start(m_how.guardMs);
    }

    ~ModalDialogDriver()
    {
        m_poll.stop();
        m_guard.stop();
        if (m_timedOut)
            fail("a modal window was still open when the guard ran out, and was closed");
        else if (m_shown == 0 && m_how.expected == DialogDriving::Expected::Always)
            fail("no dialog came");
    }

    ModalDialogDriver(const ModalDialogDriver &) = delete;
    ModalDialogDriver &operator=(const ModalDialogDriver &) = delete;

    // How many times `act` ran.
    int shown() const { return m_shown; }
    bool seen() const { return m_shown > 0; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (m_how.ready == DialogDriving::Ready::Active && !dialog->isActiveWindow())
            return;
        if (m_how.runs == DialogDriving::Runs::Once)
            m_poll.stop();
        ++m_shown;
        m_acted = dialog;
        m_act(*dialog);
    }

    // A driver that has done its one dialog only closes that one, should
    // `act` have left it open: a later dialog is another driver's.
    void guardRanOut()
    {
        m_poll.stop();
        if (m_how.runs == DialogDriving::Runs::Once && m_shown > 0) {
            if (m_acted && m_acted->isVisible()) {
                m_timedOut = true;
                m_acted->close();
            }
            return;
        }
        while (QWidget *modal = QApplication::activeModalWidget()) {
            m_timedOut = true;
            modal->close();
            if (QApplication::activeModalWidget() == modal)
                break;
        }
    }

    void fail(const char *what) const
    {
        QTest::qFail(what, m_where.file_name(), int(m_where.line()));
    }

    Act m_act;
    DialogDriving m_how;
    std::source_location m_where;
    QTimer m_poll;
    QTimer m_guard;
    QPointer<Dialog> m_acted;
    int m_shown = 0;
    bool m_timedOut = false;
};

} // namespace kivo::test
