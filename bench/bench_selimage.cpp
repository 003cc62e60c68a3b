// The image selector on a folder of 2,000 pictures: opening it until it is
// shown, and measuring 2,000 JPEG files.
#include "HtmlViewer.h"
#include "PictureFixtures.h"
#include "PictureSize.h"
#include "imgdlg.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "QuietPrompts.h"

using namespace kivo;

namespace {

constexpr int PictureCount = 2000;

} // namespace

class BenchSelImage : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QStringList m_jpegs;
    QuietPrompts m_prompts;

    void reportFirstOpening()
    {
        QElapsedTimer first;
        first.start();
        TFM_SelImage dialog(m_prompts, false);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.FileListBox1->count(), PictureCount * 2 - PictureCount / 2);
        qInfo("first opening, with the viewer's engine: %lld ms", first.elapsed());
    }

private slots:
    void initTestCase()
    {
        // Camera-sized headers: the frame header some kilobytes in, after an
        // Exif segment with a thumbnail.
        const QByteArray jpeg = test::jpegWithThumbnail(1600, 1200, 160, 120, 9000);
        const QByteArray gif = test::gifFile(320, 200);
        for (int index = 0; index < PictureCount; ++index) {
            const bool isJpeg = index % 2 == 0;
            const QString name = m_folder.filePath(
                QStringLiteral("picture%1.%2").arg(index, 4, 10, QLatin1Char('0'))
                    .arg(isJpeg ? QStringLiteral("jpg") : QStringLiteral("GIF")));
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(isJpeg ? jpeg : gif);
            if (isJpeg)
                m_jpegs.append(name);
        }
        for (int index = 0; PictureCount > m_jpegs.size(); ++index) {
            const QString name = m_folder.filePath(QStringLiteral("extra%1.jpg").arg(index));
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(jpeg);
            m_jpegs.append(name);
        }
        QVERIFY(QDir::setCurrent(m_folder.path()));
    }

    // The first opening also loads the viewer's engine: its time is printed;
    // the benchmark's figure is that of the openings after it.
    void openOnTwoThousandPictures()
    {
        static bool firstRun = true;   // Qt Test runs a benchmark function more than once
        if (std::exchange(firstRun, false))
            reportFirstOpening();
        QBENCHMARK {
            TFM_SelImage dialog(m_prompts, false);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        }
    }

    void measureTwoThousandJpegFiles()
    {
        int measured = 0;
        QBENCHMARK {
            measured = 0;
            for (const QString &name : std::as_const(m_jpegs))
                measured += measurePictureFile(name).measured();
        }
        QCOMPARE(measured, PictureCount);
    }
};

QTEST_MAIN(BenchSelImage)
#include "bench_selimage.moc"
