#pragma once

#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kivo {

// Waits for the answer of an asynchronous engine call: hand callback() to the
// call, then wait(). The wait runs a local event loop that leaves user input
// queued, so no command of the user runs in the middle of another one. An
// answer that comes after the time-out is dropped safely.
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
            loop.exec(QEventLoop::ExcludeUserInputEvents);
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
