#pragma once

#include <QFuture>
#include <QString>

#include <memory>

namespace kivo {

class SpellDictionary;

using SharedSpellDictionary = std::shared_ptr<SpellDictionary>;

// One dictionary per language for the whole program, kept while someone
// uses it, and loaded on a worker thread of the global thread pool: loading
// one takes some 15 ms, too long for the thread that draws and takes keys.
// A word added to the personal list is then known at once to every user of
// that language's dictionary.
//
// Called from the thread of the application object only; the dictionaries
// handed out are then used on that thread. A load still running when the
// application object goes is waited for (Qt waits for the global pool).
class SpellDictionaryLoads {
public:
    // The dictionary of `language`, or nullptr when none is installed (or
    // `language` is empty). Finished at once when that dictionary is loaded
    // and still in use; the same future while it is being loaded.
    static QFuture<SharedSpellDictionary> request(const QString &language);

    // The dictionary of `language` when it is loaded and still in use.
    static SharedSpellDictionary loaded(const QString &language);
};

} // namespace kivo
