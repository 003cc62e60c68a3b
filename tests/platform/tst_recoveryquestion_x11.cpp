#include "ModalDialogDriver.h"
#include "QtPrompts.h"

#include <QMessageBox>
#include <QTest>

using namespace kivo;

// The recovery question on a real X server, with the button order of a GNOME
// desktop (the test runs with XDG_CURRENT_DESKTOP=GNOME), where "Discard"
// comes first in the row.
class TestRecoveryQuestion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // The recovery question: Enter recovers, Esc keeps the file for later;
    // neither may throw the unsaved text away.
    void recoveryQuestionKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Answer::Yes);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Answer::No);
    }
    void recoveryQuestionKeys()
    {
        QFETCH(int, key);
        QFETCH(int, answer);
        test::DialogDriving how;
        how.ready = test::DialogDriving::Ready::Active;
        const test::ModalDialogDriver<QMessageBox> driver(
            [&](QMessageBox &box) {
                // Keys go where the focus is, as the user's do.
                QWidget *focused = box.focusWidget() ? box.focusWidget() : &box;
                QTest::keyClick(focused, Qt::Key(key));
            },
            how);
        QtPrompts prompts;
        const Answer got = prompts.message(MessageKind::Confirmation, QStringLiteral("Recover?"),
                                           Buttons::YesNoDiscard);
        QCOMPARE(int(got), answer);
    }
};

QTEST_MAIN(TestRecoveryQuestion)
#include "tst_recoveryquestion_x11.moc"
