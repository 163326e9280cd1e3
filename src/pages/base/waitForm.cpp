/*
 * Runs a single modeless wait window and the background thread that keeps its gauge moving. The
 * routines at the end create or reuse the window through the global pointer, give it a kind and a
 * text, and process events until its first show is over. The thread touches no widget: it queues
 * steps to its handler object, and these run in the thread that created the handler. To stop it,
 * the code asks it to end, waits for it, and then deletes it. The window refuses to close until
 * closeOk is set, so closeWaitForm sets that first.
 */
#include "pages/base/waitForm.h"

#include "controls/SimiliBtnFrame.h"
#include "controls/colors.h"
#include "platform/taskbar.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

#include <chrono>

// A QPointer becomes null by itself when the window is deleted, so the tests on it below hold
// whichever way the window went.
QPointer<TwaitForm> waitForm;

namespace {

using jov::platform::TaskbarProgressState;

// Added per step; over the range 0 to 100 a full sweep takes ten steps, and the eleventh goes back
// to the minimum.
constexpr int progressStep = 10;
constexpr int firstShowWaitMs = 5000;

// Default texts: an application text number, or -1 for the fixed text of
// the pager dialogue.
constexpr int kindTexts[] = {75, 76, -1, 280, 269, 271, 74};

TWaitFormKind validKind(int kind)
{
    // The range is tested on the int before the cast, because the enumeration holds 8 bits: 258
    // cast first would become 2 and pass for a pager dialogue, whereas here it gives wfkReadFile.
    return kind >= wfkReadFile && kind <= wfkWait ? TWaitFormKind(kind) : wfkReadFile;
}

QString defaultKindText(TWaitFormKind kind)
{
    // The kind indexes the table without a test, so the caller passes one that validKind has
    // accepted.
    const int index = kindTexts[kind];
    return index < 0 ? QStringLiteral("Connexion au pager") : getApplicationString(index);
}

QLabel *kindIcon(QWidget *form, const char *name, QStyle::StandardPixmap picture)
{
    auto *icon = new QLabel(form);
    icon->setObjectName(QString::fromLatin1(name));
    // The icons share one place and start hidden; applyKind shows one of them at a time.
    icon->setGeometry(23, 32, 32, 32);
    icon->setPixmap(form->style()->standardIcon(picture).pixmap(32, 32));
    icon->hide();
    return icon;
}

} // namespace

// ------------------------------------------------------------------ progress thread

TProgressionThreadHandler::TProgressionThreadHandler(QProgressBar *progressBar, QObject *parent)
    : QThread(parent)
    , FProgressBar(progressBar)
{
}

TProgressionThreadHandler::~TProgressionThreadHandler()
{
    // This runs before the mutex and the condition variable are destroyed, and Qt does not allow a
    // QThread to be destroyed while it runs. On a thread that was never started, wait returns at
    // once.
    askTerminate();
    wait();
}

void TProgressionThreadHandler::askTerminate()
{
    requestInterruption();
    {
        // The flag changes under the mutex so that it cannot slip in between the thread's test and
        // its sleep; the wake-up would be lost and the end delayed by up to sleepDuration.
        std::lock_guard<std::mutex> lock(FMutex);
        FTerminate = true;
    }
    FWake.notify_all();
}

void TProgressionThreadHandler::tick()
{
    if (!FProgressBar)
        return;
    QProgressBar *bar = FProgressBar;
    // With a maximum of 100, 95 goes to 100 and not 105; the full gauge stays for one step, and
    // the next tick starts again at the minimum.
    if (bar->value() < bar->maximum())
        bar->setValue(std::min(bar->value() + progressStep, bar->maximum()));
    else
        bar->setValue(bar->minimum());
    // The taskbar is looked up at every step and may be absent. Negative values are raised to 0,
    // since cast to unsigned they would become huge.
    if (jov::platform::TaskbarProgress *taskbar = jov::platform::taskbarList())
        taskbar->setProgressValue(quint64(std::max(0, bar->value())), quint64(std::max(0, bar->maximum())));
}

void TProgressionThreadHandler::run()
{
    FRunningExecute = true;
    // The steps are handed to the main thread; a step still queued when the
    // thread was asked to end (or the handler freed) is dropped.
    auto onMainThread = [this](auto step) {
        // The handler object belongs to the thread that created it, not to the one it runs, so a
        // call queued on it is executed there.
        QMetaObject::invokeMethod(
            this,
            [this, step] {
                if (!isInterruptionRequested())
                    step();
            },
            Qt::QueuedConnection);
    };
    onMainThread([] {
        if (jov::platform::TaskbarProgress *taskbar = jov::platform::taskbarList())
            taskbar->setProgressState(TaskbarProgressState::Normal);
    });
    // The lock is held for the whole loop except while wait_for sleeps. Steps are merely queued
    // under it, so nothing slow happens while askTerminate waits for the mutex.
    std::unique_lock<std::mutex> lock(FMutex);
    while (!FTerminate) {
        onMainThread([this] { tick(); });
        // A timeout leads to the next step. The predicate ignores wake-ups without a cause and
        // ends the sleep early once FTerminate is set.
        FWake.wait_for(lock, std::chrono::milliseconds(sleepDuration), [this] { return FTerminate; });
    }
    FRunningExecute = false;
}

// ------------------------------------------------------------------ wait window

TwaitForm::TwaitForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("waitForm"));
    removeTitleIcon();
    closeOk = false;
    setSize(455, 117);

    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->move(61, 42);
    QFont boldFont(QStringLiteral("Verdana"));
    boldFont.setPixelSize(11);
    boldFont.setBold(true);
    textLabel->setFont(boldFont);

    readFileImage = kindIcon(this, "readFileImage", QStyle::SP_DialogOpenButton);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(23, 81, 409, 22);
    progressBar->setTextVisible(false);
    progressBar->setFont(boldFont);
    progressBar->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; color: %2; border: none; text-align: center; }"
                       "QProgressBar::chunk { background: %3; }")
            .arg(colorFromBGR(clBlue).name(), colorFromBGR(clNavy).name(), colorFromBGR(clSkyBlue).name()));
    saveFileImage = kindIcon(this, "saveFileImage", QStyle::SP_DialogSaveButton);
    serialDialogImage = kindIcon(this, "serialDialogImage", QStyle::SP_DriveNetIcon);
    uninstallImage = kindIcon(this, "uninstallImage", QStyle::SP_TrashIcon);
    downloadImage = kindIcon(this, "downloadImage", QStyle::SP_ArrowDown);
    installImage = kindIcon(this, "installImage", QStyle::SP_DialogApplyButton);
    waitImage = kindIcon(this, "waitImage", QStyle::SP_BrowserReload);

    CaptionPanel->OnDblClick = nullptr;
    closeSpeedButton->hide();
    setCaption(QStringLiteral("  ") + applicationName + QStringLiteral(" : ") + getApplicationString(74));

    progressBar->setRange(0, 100);
    progressBar->setValue(0);

    // Created after the gauge and its range, which the first step uses; that step is asked for as
    // soon as the thread starts.
    aThread = new TProgressionThreadHandler(progressBar, this);
    FTaskbar = jov::platform::taskbarList();
    aThread->start();
}

TwaitForm::~TwaitForm()
{
    // The thread never outlives the gauge it moves.
    stopAndFreeProgressionThread();
}

QLabel *TwaitForm::kindImage(TWaitFormKind kind) const
{
    // The order is that of TWaitFormKind, not that of the members: installImage is at 3, before
    // uninstallImage at 4.
    const QLabel *const images[] = {readFileImage, saveFileImage,  serialDialogImage, installImage,
                                    uninstallImage, downloadImage, waitImage};
    return const_cast<QLabel *>(images[validKind(kind)]);
}

void TwaitForm::applyKind(TWaitFormKind kind, const QString &text)
{
    FKind = validKind(kind);
    textLabel->setText(text.isEmpty() ? defaultKindText(FKind) : text);
    textLabel->adjustSize();
    for (int k = wfkReadFile; k <= wfkWait; ++k)
        kindImage(TWaitFormKind(k))->hide();
    kindImage(FKind)->show();
}

void TwaitForm::setProgress(int value)
{
    // QProgressBar ignores a value outside its range, so without the limit an excessive value
    // would leave the gauge where it was: with a maximum of 12, 15 gives 12.
    progressBar->setValue(std::clamp(value, progressBar->minimum(), progressBar->maximum()));
    if (FTaskbar)
        FTaskbar->setProgressValue(quint64(std::max(0, progressBar->value())),
                                   quint64(std::max(0, progressBar->maximum())));
}

void TwaitForm::incProgress(int value)
{
    setProgress(progressBar->value() + value);
}

void TwaitForm::stopAndFreeProgressionThread()
{
    // Both the close query and the destructor come here, so a second call has to find nothing to
    // do.
    if (!aThread)
        return;
    aThread->askTerminate();
    aThread->wait();
    delete aThread;
    aThread = nullptr;
}

void TwaitForm::FormCloseQuery(bool &canClose)
{
    canClose = closeOk;
    if (!closeOk)
        return;
    // The thread goes before the taskbar is reset; a late step would otherwise show progress there
    // again.
    stopAndFreeProgressionThread();
    if (FTaskbar) {
        FTaskbar->setProgressValue(0, 100);
        FTaskbar->setProgressState(TaskbarProgressState::NoProgress);
    }
}

void TwaitForm::Timer1Timer()
{
    // Timer1 is read before the inherited handler runs, so the test tells its state on entry. The
    // shift of 20 pixels starts from the position that handler leaves.
    const bool firstTick = Timer1 != nullptr;
    ThelpToolForm::Timer1Timer();
    if (firstTick)
        move(x(), y() + 20);
}

// ------------------------------------------------------------------ routines

void showWaitForm(int kind, const QString &text)
{
    if (!waitForm)
        waitForm = TmodelForm::create<TwaitForm>(nullptr);
    // A second guarded pointer, because events processed below may close the window and clear the
    // global one.
    QPointer<TwaitForm> form = waitForm;
    form->show();
    form->raise();
    setWaitFormKind(kind, text);
    // Returns once the window's first show is complete (its first-show timer
    // has run); events queued meanwhile run too.
    QDeadlineTimer deadline(firstShowWaitMs);
    // The deadline is tested between waits; the gauge's steps arrive as events every 250 ms, so a
    // wait does not outlast it by much while the thread runs.
    while (form && form->Timer1 && form->isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void setWaitFormKind(int kind, const QString &text)
{
    if (waitForm)
        waitForm->applyKind(validKind(kind), text);
}

void showWaitFormReadFile()
{
    showWaitForm(wfkReadFile);
}

void showWaitFormSaveFile()
{
    showWaitForm(wfkSaveFile);
}

void showWaitFormPagerDialog()
{
    showWaitForm(wfkPagerDialog);
}

void showWaitFormInstall(const QString &text)
{
    if (waitForm)
        setWaitFormKind(wfkInstall, text);
    else
        showWaitForm(wfkInstall);
}

void showWaitFormUninstall()
{
    showWaitForm(wfkUninstall);
}

void showWaitFormDownload()
{
    showWaitForm(wfkDownload);
}

void showWaitFormWait()
{
    showWaitForm(wfkWait);
}

void setWaitFormDialogText()
{
    if (waitForm) {
        // Text alone: the kind and its icon stay as they are.
        waitForm->textLabel->setText(getApplicationString(112));
        waitForm->textLabel->adjustSize();
    }
}

void closeWaitForm()
{
    if (!waitForm)
        return;
    TwaitForm *form = waitForm;
    // The global is cleared before the window closes, so code that runs during the closing already
    // finds no wait window.
    waitForm = nullptr;
    // Without this the close query would refuse, leaving the thread and the taskbar to the
    // destructor, which does not reset the taskbar.
    form->closeOk = true;
    form->close();
    delete form;
}
