#pragma once

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// Whether one of our synchronous waits (SyncCall::wait) is in progress.
bool waitInProgress();

// Runs `work` now when no wait is in progress; otherwise holds it until the
// outermost wait has ended, then runs it from the event loop (held again if
// a new wait is in progress by then). Dropped when `context` is destroyed.
// Nothing of ours runs inside a wait: every piece of work that the event
// loop starts (timers, queued calls, engine reports) goes through here.
void whenNoWait(QObject *context, std::function<void()> work);
// As whenNoWait, but never before the current handler has returned.
void postWhenNoWait(QObject *context, std::function<void()> work);

namespace detail {
void beginWait();
void endWait();
} // namespace detail

// Waits for the answer of an asynchronous engine call: hand callback() to the
// call, then wait(). The wait runs a local event loop that leaves user input
// queued, so no command of the user runs in the middle of another one, and
// work of ours that comes meanwhile is held by whenNoWait. An answer that
// comes after the time-out is dropped safely.
template <typename T>
class SyncCall {
public:
    std::function<void(const T &)> callback() const
    {
        return [state = m_state](const T &value) {
            state->value = value;
            if (state->loop)
                state->loop->quit();
        };
    }

    std::optional<T> wait(int timeoutMs)
    {
        if (!m_state->value) {
            QEventLoop loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            m_state->loop = &loop;
            detail::beginWait();
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            detail::endWait();
            m_state->loop = nullptr;
        }
        return m_state->value;
    }

private:
    struct State {
        std::optional<T> value;
        QEventLoop *loop = nullptr;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace kivo
