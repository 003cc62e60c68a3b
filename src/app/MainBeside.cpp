// The preview beside the text: its Options item and the main window's
// layout with the text and the page side by side in a splitter.
#include "Mainfrm.h"

#include "HtmlViewer.h"
#include "MainSettings.h"
#include "PreviewController.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>

namespace kivo {

namespace {

constexpr int PreviewPageIndex = 1;   // of NB_MainWindow in the classic layout

// A window started by New Kivo Window takes the mode and split of the window
// that started it, saved or not: "1,420" is beside at 420 per mille.
constexpr char StartingBesideVariable[] = "KIVO_STARTED_BESIDE";

} // namespace

// After the other feature items, before "Show Images in Preview".
void TFM_MainForm::buildBesideItem(QMenu *options)
{
    MNU_PreviewBeside = addItem(options, QStringLiteral("MNU_PreviewBeside"),
                                QStringLiteral("Preview Beside the Te&xt"), QKeySequence(Qt::Key_F12),
                                [this](QAction *item) { setPreviewBeside(item->isChecked()); });
    MNU_PreviewBeside->setCheckable(true);
    options->removeAction(MNU_PreviewBeside);
    options->insertAction(MNU_ShowImage, MNU_PreviewBeside);
}

// On: NB_MainWindow keeps the text's page and stands in the splitter on the
// left, the preview's page on the right. Off: the preview's page goes back
// into NB_MainWindow, which goes back into the window's column, showing the
// tab's page as before.
void TFM_MainForm::setPreviewBeside(bool on)
{
    MNU_PreviewBeside->setChecked(on);
    if (on == m_preview->isBeside())
        return;
    auto *column = qobject_cast<QBoxLayout *>(centralWidget()->layout());
    QWidget *previewPage = ViewPage->parentWidget();
    if (on) {
        if (!SP_Beside) {
            SP_Beside = new QSplitter(Qt::Horizontal);
            SP_Beside->setObjectName(QStringLiteral("SP_Beside"));
            SP_Beside->setChildrenCollapsible(false);
        }
        m_preview->setBeside(true);
        NB_MainWindow->setCurrentIndex(0);
        column->replaceWidget(NB_MainWindow, SP_Beside);
        SP_Beside->addWidget(NB_MainWindow);
        SP_Beside->addWidget(previewPage);
        NB_MainWindow->show();
        previewPage->show();
        SP_Beside->show();
        SP_Beside->setSizes({m_besideSplit, 1000 - m_besideSplit});
        return;
    }
    m_besideSplit = besideSplit();
    NB_MainWindow->insertWidget(PreviewPageIndex, previewPage);
    column->replaceWidget(SP_Beside, NB_MainWindow);
    NB_MainWindow->show();
    SP_Beside->hide();
    m_preview->setBeside(false);
}

void TFM_MainForm::applyBesideSettings(bool beside, int split)
{
    const QStringList passed = qEnvironmentVariable(StartingBesideVariable).split(QLatin1Char(','));
    qunsetenv(StartingBesideVariable);
    bool splitOk = false;
    const int passedSplit = passed.value(1).toInt(&splitOk);
    if (passed.size() == 2 && (passed.at(0) == QLatin1String("0") || passed.at(0) == QLatin1String("1")) && splitOk) {
        beside = passed.at(0) == QLatin1String("1");
        split = passedSplit;
    }
    m_besideSplit = qBound(BesideSplitMin, split, BesideSplitMax);
    setPreviewBeside(beside);
}

void TFM_MainForm::passBesideMode(QProcessEnvironment &environment) const
{
    environment.insert(QLatin1String(StartingBesideVariable),
                       QStringLiteral("%1,%2").arg(previewBeside() ? 1 : 0).arg(besideSplit()));
}

bool TFM_MainForm::previewBeside() const
{
    return MNU_PreviewBeside->isChecked();
}

// The text's share of the splitter's width in per mille, as last set.
int TFM_MainForm::besideSplit() const
{
    if (!m_preview->isBeside())
        return m_besideSplit;
    const QList<int> sizes = SP_Beside->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total <= 0)
        return m_besideSplit;
    return qBound(BesideSplitMin, qRound(sizes.value(0) * 1000.0 / total), BesideSplitMax);
}

} // namespace kivo
