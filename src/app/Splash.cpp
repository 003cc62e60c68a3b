/*
 * Builds the frameless About dialog and runs it modally, centred on a screen. The constructor
 * leaves the OK button hidden and the version text bare; ShowAbout completes both before it blocks
 * in exec. takeAboutAtStart reads the environment mark that ShellCommands::openInNewWindows leaves
 * for the programs it starts.
 */
#include "Splash.h"

#include "Icons.h"
#include "ProductInfo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kivo {

namespace {

// The label is made without a parent; adding it to the layout gives it to the widget that holds
// the layout, which then owns it.
QLabel *addLine(QVBoxLayout *layout, const QString &text, const char *name)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    return label;
}

// The program's picture, drawn when the window is first painted: the About
// window opens before anything else, so its making should cost little.
class ProgramPicture : public QWidget {
public:
    explicit ProgramPicture(QWidget *parent = nullptr) : QWidget(parent), m_icon(programIcon())
    {
        setFixedHeight(Side);
    }
    QSize sizeHint() const override { return {Side, Side}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Only the height is fixed, so the layout may make the widget wider than the picture. The
        // square is therefore centred: in a widget 300 wide it covers x from 118 to 181.
        QRect area(0, 0, Side, Side);
        area.moveCenter(rect().center());
        QPainter painter(this);
        m_icon.paint(&painter, area);
    }

private:
    static constexpr int Side = 64;
    QIcon m_icon;
};

} // namespace

TFM_Splash::TFM_Splash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFM_Splash"));
    setFixedSize(350, 285);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    // Without this the panel would not paint the Window colour set in its palette below.
    panel->setAutoFillBackground(true);
    QPalette silver = panel->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(silver);
    outer->addWidget(panel);

    auto *layout = new QVBoxLayout(panel);
    auto *picture = new ProgramPicture;
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    layout->addWidget(picture);

    QLabel *name = addLine(layout, ProductName, "ProductName");
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    name->setFont(bold);

    Version = addLine(layout, VersionText, "Version");
    addLine(layout, QStringLiteral("Support: ") + SupportAddress, "Support");
    addLine(layout, QStringLiteral("Web Page: ") + HomePageAddress, "WebPage");

    BT_OK = new QPushButton(QStringLiteral("OK"), panel);
    BT_OK->setObjectName(QStringLiteral("BT_OK"));
    BT_OK->setDefault(true);
    BT_OK->hide();
    connect(BT_OK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(BT_OK, 0, Qt::AlignCenter);
}

void ShowAbout(QWidget *parent)
{
    TFM_Splash about(parent);
    // The label then reads "Version 2.30 /32".
    about.Version->setText(about.Version->text() + VersionSuffix);
    about.BT_OK->show();
    // With neither a parent nor a primary screen the dialog is left unmoved. On a free area of
    // 1920 by 1080 at the origin, the centre (959, 539) less (175, 142) puts the corner at (784,
    // 397).
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        about.move(area.center() - QPoint(about.width() / 2, about.height() / 2));
    }
    about.exec();
}

bool takeAboutAtStart()
{
    // Only the variable's presence counts, not its value. It must be read before it is removed,
    // and it is removed because new windows inherit this process's environment: a later "New Kivo
    // Window" would otherwise start as if its About window had been shown.
    const bool shown = qEnvironmentVariableIsSet(AboutShownVariable);
    qunsetenv(AboutShownVariable);
    return !shown;
}

} // namespace kivo
