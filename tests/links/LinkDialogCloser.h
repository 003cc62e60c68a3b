#pragma once

#include "Hreflnk.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace kivo::test {

// Waits for the link dialog to run modally and hands it to `act`, which
// fills it and ends it. When no link dialog comes up within a few seconds,
// whatever is modal is closed so the test fails instead of hanging.
class LinkDialogCloser {
public:
    explicit LinkDialogCloser(std::function<void(TFM_HREFLINK &)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<TFM_HREFLINK *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_poll.stop();
            ++shown;
            m_act(*dialog);
        });
        m_guard.setSingleShot(true);
        m_guard.setInterval(5000);
        QObject::connect(&m_guard, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        m_poll.start();
        m_guard.start();
    }

    int shown = 0;

private:
    std::function<void(TFM_HREFLINK &)> m_act;
    QTimer m_poll;
    QTimer m_guard;
};

} // namespace kivo::test
