/*
 * Puts up the start-up window and keeps its gauge moving from a separate thread while the caller
 * is busy creating objects. The constructor makes the child widgets, then FormCreate fills in
 * texts, branding and positions and prepares the thread; the first show starts it, and closing or
 * destroying the window stops it. FormCreate may also change the global applicationName, so the
 * window has to be constructed before that name is used elsewhere.
 */
#include "splashWindow.h"

#include "shellPictures.h"
#include "startApplication.h"

#include "controls/VersionInfo.h"
#include "controls/colors.h"
#include "pages/base/waitForm.h"
#include "texts/applicationName.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>

TsplashWindow *splashWindow = nullptr;

namespace {
constexpr TColor splashColor = 13071105; // $C77301
constexpr int padding = 3;
constexpr int gaugeHeight = 5;
constexpr int panelWidth = 317;
constexpr int panelHeight = 140;

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

void setRedBoldItalic(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorFromBGR(clRed));
    label->setPalette(palette);
}
} // namespace

TsplashWindow::TsplashWindow(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorFromBGR(splashColor));
    setPalette(palette);
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 30);
    ProgressBar->setTextVisible(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // A child widget paints no background of its own by default; without this the splash blue
    // would show through instead of white.
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel1->setPalette(white);
    Panel1->resize(panelWidth, panelHeight);

    Image1 = makeLabel(Panel1, "Image1", QString());
    Image1->setPixmap(QPixmap::fromImage(splashPicture()));
    // The picture's own size, so it is neither cropped nor padded; 8 above and 8 below make up the
    // panel's 140.
    Image1->setGeometry(8, 8, 80, 124);

    nameLabel = makeLabel(Panel1, "nameLabel", applicationName);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    bold.setPointSize(14);
    nameLabel->setFont(bold);
    nameLabel->setAlignment(Qt::AlignCenter);
    QPalette blue = nameLabel->palette();
    blue.setColor(QPalette::WindowText, colorFromBGR(splashColor));
    nameLabel->setPalette(blue);
    nameLabel->setGeometry(96, 24, 212, 30);

    versionLabel = makeLabel(Panel1, "versionLabel", QString());
    versionLabel->setAlignment(Qt::AlignCenter);
    versionLabel->setGeometry(96, 90, 212, 18);

    testVersionlabel = makeLabel(Panel1, "testVersionlabel", QStringLiteral("Test"));
    setRedBoldItalic(testVersionlabel);
    // Sized here because FormCreate merely moves this label; startApplication decides later
    // whether it is shown.
    testVersionlabel->adjustSize();
    testVersionlabel->hide();

    prodLabel = makeLabel(Panel1, "prodLabel", QStringLiteral("PROD"));
    setRedBoldItalic(prodLabel);
    prodLabel->adjustSize();
    prodLabel->hide();

    debugLabel = makeLabel(Panel1, "debugLabel", QStringLiteral("debug"));
    debugLabel->setGeometry(96, 112, 212, 18);

    VersionInfo1 = new TVersionInfo(this);
    VersionInfo1->setObjectName(QStringLiteral("VersionInfo1"));

    FormCreate();
}

TsplashWindow::~TsplashWindow()
{
    // The thread was given ProgressBar, which the QWidget base destructor deletes with the other
    // children, so it must have ended before that.
    stopProgression();
    if (splashWindow == this)
        splashWindow = nullptr;
}

void TsplashWindow::FormCreate()
{
    debugLabel->clear();
    // The file-version text: version, release and build numbers.
    VersionInfo1->setOptions(voVersion | voRelease | voBuild);
    VersionInfo1->readVersion();
    versionLabel->setText(QStringLiteral("v ") + VersionInfo1->versionString() + QStringLiteral(" build ")
                          + QString::number(VersionInfo1->patchNumber()));
    // The product name of the version info comes first and the branding file may replace it, so
    // nameLabel is set after both.
    if (!VersionInfo1->produit().isEmpty())
        applicationName = VersionInfo1->produit();
    loadBranding(programOrDataFile(QStringLiteral("default.inidll")));
    nameLabel->setText(applicationName);

    // Gauge along the top, the white panel just below it.
    ProgressBar->setGeometry(padding, padding, panelWidth, gaugeHeight);
    Panel1->move(padding, padding + gaugeHeight);
    // 323 by 151: 317 + 6 wide, 140 + 5 + 6 high. Fixed before the centring below, which uses
    // rect().
    setFixedSize(panelWidth + 2 * padding, panelHeight + gaugeHeight + 2 * padding);
    ProgressBar->setValue(ProgressBar->minimum());
    ProgressBar->show();

    aThread = new TProgressionThreadHandler(ProgressBar);

    testVersionlabel->move(185, 61);
    prodLabel->move(96, nameLabel->y() + 18);

    // On an available area of 1920 by 1040 at (0, 0) the centres are (959, 519) and (161, 75), so
    // the window goes to (798, 444).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TsplashWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A further show starts no second run: by then the thread is running, finished or already
    // freed.
    if (aThread && !aThread->isRunning() && !aThread->isFinished())
        aThread->start();
}

void TsplashWindow::stopProgression()
{
    // May be called again, as closeEvent and the destructor both do: the pointer is null after the
    // first call.
    if (!aThread)
        return;
    aThread->askTerminate();
    // Destroying a QThread that still runs ends the program, so the delete waits for the run to
    // return, in steps of 50 ms. A thread that was never started skips the loop.
    while (aThread->isRunning())
        aThread->wait(50);
    delete aThread;
    aThread = nullptr;
}

void TsplashWindow::closeEvent(QCloseEvent *event)
{
    stopProgression();
    QWidget::closeEvent(event);
}
