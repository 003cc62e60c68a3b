/*
 * Holds work back while a nested event loop waits for an answer. A counter tracks the waits, and
 * work arriving while it is above zero joins one list, posted again when it returns to zero.
 * Counter and list have no lock, so they belong to one thread.
 */
#include "SyncCall.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace kivo {

namespace {

struct HeldWork {
    QPointer<QObject> context;
    std::function<void()> work;
};

int activeWaits = 0;
QList<HeldWork> held;

void post(QObject *context, std::function<void()> work)
{
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

// Every held piece goes back to the event loop, in the order it came.
void releaseHeld()
{
    const QList<HeldWork> pieces = std::exchange(held, {});
    for (const HeldWork &piece : pieces) {
        if (piece.context)
            postWhenNoWait(piece.context, piece.work);
    }
}

} // namespace

bool waitInProgress()
{
    return activeWaits > 0;
}

void whenNoWait(QObject *context, std::function<void()> work)
{
    if (activeWaits > 0)
        held.append({context, std::move(work)});
    else
        work();
}

void postWhenNoWait(QObject *context, std::function<void()> work)
{
    // The counter is checked on delivery, not here: if the first of two posted pieces starts a
    // wait, the second is held again.
    post(context, [context, work = std::move(work)] { whenNoWait(context, work); });
}

namespace detail {

void beginWait()
{
    ++activeWaits;
}

void endWait()
{
    if (--activeWaits == 0 && !held.isEmpty())
        releaseHeld();
}

} // namespace detail

} // namespace kivo
