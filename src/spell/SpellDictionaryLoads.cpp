#include "SpellDictionaryLoads.h"

#include "SpellDictionary.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHash>
#include <QPromise>
#include <QThreadPool>

namespace kivo {

namespace {

struct Loads {
    QHash<QString, std::weak_ptr<SpellDictionary>> kept;
    QHash<QString, QFuture<SharedSpellDictionary>> running;
};

Loads &loads()
{
    static Loads state;
    return state;
}

SharedSpellDictionary loadNow(const QString &language)
{
    auto dictionary = std::make_shared<SpellDictionary>(language);
    return dictionary->isValid() ? dictionary : nullptr;
}

// A finished load is kept as a weak hold only: the dictionary goes when its
// last user lets go of it. The watcher belongs to the application object,
// which outlives every load (it waits for the global pool as it goes).
void keepWhenFinished(const QString &language, const QFuture<SharedSpellDictionary> &future)
{
    auto *watcher = new QFutureWatcher<SharedSpellDictionary>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [language, watcher] {
        Loads &state = loads();
        if (SharedSpellDictionary dictionary = watcher->future().result())
            state.kept.insert(language, dictionary);
        state.running.remove(language);
        watcher->deleteLater();
    });
    watcher->setFuture(future);
}

QFuture<SharedSpellDictionary> startLoad(const QString &language)
{
    // QThreadPool takes a copyable function; the promise is not copyable.
    auto promise = std::make_shared<QPromise<SharedSpellDictionary>>();
    QFuture<SharedSpellDictionary> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, language] {
        promise->addResult(loadNow(language));
        promise->finish();
    });
    return future;
}

} // namespace

SharedSpellDictionary SpellDictionaryLoads::loaded(const QString &language)
{
    return loads().kept.value(language).lock();
}

QFuture<SharedSpellDictionary> SpellDictionaryLoads::request(const QString &language)
{
    if (language.isEmpty())
        return QtFuture::makeReadyFuture(SharedSpellDictionary());
    if (SharedSpellDictionary kept = loaded(language))
        return QtFuture::makeReadyFuture(kept);
    Loads &state = loads();
    const auto running = state.running.constFind(language);
    if (running != state.running.cend())
        return *running;
    QFuture<SharedSpellDictionary> future = startLoad(language);
    state.running.insert(language, future);
    keepWhenFinished(language, future);
    return future;
}

} // namespace kivo
