/*
 * Triggers the colour commands through the main window's menu actions and compares the text they
 * leave in the text control. Each test gets a new window from init(), while the prompts and the
 * home folder are shared by all of them. Answers to prompts, and the driver for a modal dialog,
 * must be in place before the action is triggered, because the result is checked directly
 * afterwards.
 */
#include "Mainfrm.h"

#include "Bodywiz.h"
#include "ColourGrid.h"
#include "FileCommands.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Compares the caption with its "&" included; null when the menu itself has no such item, as
// submenus are not entered.
QAction *itemOf(QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

void clickCell(ColourGrid *grid, int index)
{
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(index).center());
}

} // namespace

// "&Text and Background", "&Color" and "&Color Code" run from the main
// window's menus, end to end.
class TestBodyColours : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // The current folder belongs to the whole process, so cleanup() puts it back for the next
    // test.
    QString startFolder;
    // Declared before the window, so it is destroyed after it.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        startFolder = QDir::currentPath();
    }
    void init()
    {
        // Settings that an earlier test left in the shared home folder must not reach this window.
        QFile::remove(home.filePath(QStringLiteral("KIVO.INI")));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The tests use the window only once its start-up is done.
        QTRY_VERIFY(window->StartupDone());
    }
    void cleanup()
    {
        // The main window goes first, so a window still visible below is one that a test left
        // open.
        window.reset();
        QDir::setCurrent(startFolder);
        prompts.verifyNoUnexpectedMessages();
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.cbegin(), windows.cend(), [](QWidget *w) { return w->isVisible(); }));
    }

    void itemsAreEnabled_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Text and Background") << "TextandBackground1";
        QTest::newRow("Color") << "MNU_FontColor";
        QTest::newRow("Color Code") << "ColorCode1";
    }
    void itemsAreEnabled()
    {
        QFETCH(QString, item);
        QAction *action = window->menuAction(item);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
    }

    // The tag spans two lines, with the caret far behind it. The command rewrites the tag in
    // place, on one line, and leaves the text after it alone.
    void textAndBackgroundRewritesTheBodyTag()
    {
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("<HTML>\r\n<BODY TEXT=\"#000000\"\r\nBGCOLOR=\"#FFFFFF\">\r\n<P>Hi"));
        text.setCaret(text.textLength());
        QStringList contrast;
        // The callback runs while the action is being triggered, which is why `contrast` is
        // complete when it is compared.
        test::ModalDialogDriver<TFM_BodyCode> driver([&contrast](TFM_BodyCode &dialog) {
            contrast << dialog.LB_TextContrast->text();
            clickCell(dialog.FntColorGrid, 8);   // grey text
            contrast << dialog.LB_TextContrast->text();
            clickCell(dialog.BGColorGrid, 0);    // black background
            contrast << dialog.LB_TextContrast->text();
            dialog.BitBtn1->click();
        });
        window->menuAction(QStringLiteral("TextandBackground1"))->trigger();
        QCOMPARE(text.text(),
                 QStringLiteral("<HTML>\r\n<BODY TEXT=\"#808080\" BGCOLOR=\"#000000\" >\r\n<P>Hi"));
        // Black on white, grey on white, grey on black. The ratio is (lighter + 0.05) / (darker +
        // 0.05) of the luminances; grey #808080 has about 0.2159, so 1.05 / 0.2659 = 3.949 and
        // 0.2659 / 0.05 = 5.317. The texts show two decimals, cut and not rounded.
        QCOMPARE(contrast, (QStringList{"Text: 21.00:1, passes 4.5:1", "Text: 3.94:1, fails 4.5:1",
                                        "Text: 5.31:1, passes 4.5:1"}));
        QVERIFY(window->fileCommands().UnsavedChanges());
    }

    void fontColourFromTheFontMenu()
    {
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("Say Hello"));
        // Start 4 and length 5 select "Hello", which the command then wraps.
        text.select(4, 5);
        prompts.colourAnswers.enqueue(QColor(Qt::red));
        window->menuAction(QStringLiteral("MNU_FontColor"))->trigger();
        QCOMPARE(text.text(), QStringLiteral("Say <FONT  COLOR=\"#FF0000\">Hello</FONT>"));
    }

    void colourCodeFromTheEditorsContextMenu()
    {
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("x"));
        text.setCaret(1);
        QMenu *image = nullptr;
        // Finds the submenu by the item it holds, not by its own caption.
        for (QAction *action : window->PopHTML->actions())
            if (action->menu() && itemOf(action->menu(), QStringLiteral("&Color Code")))
                image = action->menu();
        QVERIFY(image);
        prompts.colourAnswers.enqueue(QColor(0, 0, 255));
        itemOf(image, QStringLiteral("&Color Code"))->trigger();
        // The code goes in at the caret, behind the "x", as six digits without a "#".
        QCOMPARE(text.text(), QStringLiteral("x0000FF"));
    }
};

QTEST_MAIN(TestBodyColours)
#include "tst_bodycolours.moc"
