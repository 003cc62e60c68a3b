/*
 * Times two settings operations with QBENCHMARK, each on a KIVO.INI in a temporary folder of its
 * own that is deleted when the slot returns. Each slot prepares its file before the measured
 * block, so that only the repeated call counts. The two slots share no state and can run alone or
 * in either order.
 */
#include "MainSettings.h"
#include "ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The cost of the settings file's two common operations: one key written
// into a file of realistic size (each write locks, reads, rewrites and
// replaces the file), and the main window's settings read at start-up.
class BenchSettings : public QObject {
    Q_OBJECT

private slots:
    void writeOneKeyInto200Keys();
    void readMainSettingsOfFullFile();
};

void BenchSettings::writeOneKeyInto200Keys()
{
    QTemporaryDir dir;
    ProfileFile file(dir.filePath("KIVO.INI"));
    // All 200 keys, 10 sections of 20, go in through a single update call instead of 200 separate
    // setValue calls.
    QVERIFY(file.update([](ProfileText &text) {
        for (int section = 0; section < 10; ++section) {
            for (int key = 0; key < 20; ++key) {
                if (!text.setValue(QStringLiteral("Section%1").arg(section), QStringLiteral("Key%1").arg(key),
                                   QStringLiteral("/home/user/web/pages/file%1.htm").arg(key)))
                    return false;
            }
        }
        return true;
    }));

    // The counter gives each pass a new value, "1", then "2" and so on, so no pass writes the text
    // that is already there.
    int round = 0;
    QBENCHMARK {
        QVERIFY(file.setValue(QStringLiteral("Section5"), QStringLiteral("Key10"), QString::number(++round)));
    }
}

void BenchSettings::readMainSettingsOfFullFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("KIVO.INI");
    MainSettings settings;
    settings.editorFont = FontSetting{QFont(QStringLiteral("Courier New"), 10), Qt::black};
    settings.previewFont = designPreviewFont();
    settings.browserPath = QStringLiteral("/usr/bin/firefox");
    QVERIFY(writeMainSettings(path, settings));
    QFile history(path);
    // Append keeps what writeMainSettings has just written; closing the file before the measured
    // block flushes the added sections to disk.
    QVERIFY(history.open(QIODevice::Append));
    history.write("[History]\r\nH0=/a.htm\r\nH1=/b.htm\r\nH2=/c.htm\r\nH3=/d.htm\r\nH4=/e.htm\r\n"
                  "[Application]\r\nPROG1=1,/usr/bin/gimp,\r\nPROG2=0,/usr/bin/xterm,-e top\r\n");
    history.close();

    QBENCHMARK {
        const MainSettings read = readMainSettings(path);
        QVERIFY(read.fileExisted);
    }
}

QTEST_GUILESS_MAIN(BenchSettings)
#include "bench_settings.moc"
