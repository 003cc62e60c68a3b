#pragma once

#include <QMetaObject>
#include <QObject>

namespace kivo::test {

// Reads one of the counters the fake viewer engine plug-in keeps
// ("loadsStarted", "scriptsRun", "searchesRun"); -1 when it has none.
inline int fakeEngineCount(QObject *engine, const char *counter)
{
    int count = -1;
    QMetaObject::invokeMethod(engine, counter, Q_RETURN_ARG(int, count));
    return count;
}

} // namespace kivo::test
