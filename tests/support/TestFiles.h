#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace kivo::test {

// The bytes of a file; "<unreadable>" when it cannot be read, so that a
// missing file never passes for an empty one.
inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes a fixture file; fails the running test when that does not work.
inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace kivo::test
