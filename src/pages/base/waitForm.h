#pragma once
// The wait window: one small modeless window shown while the program reads
// or writes a file, talks to the pager, downloads, installs or uninstalls:
// an icon for the kind of work, a bold text and a 0..100 gauge. Until
// someone reports real progress, a progress thread moves the gauge by
// itself (10 every 250 ms, back to 0 after the maximum); a pager dialogue
// that knows its page count stops the thread and drives the gauge one step
// per page. The gauge is mirrored on the taskbar (when the main window
// installed one before the wait window was created). The user cannot close
// the window; only closeWaitForm does. At most one exists: waitForm.
//
// Pager dialogue: showWaitFormPagerDialog when the search starts;
// setWaitFormDialogText when the pager answers; once the page count is
// known: stopAndFreeProgressionThread, progressBar maximum := count,
// setProgress(0), progressBar text on; incProgress(1) per page;
// closeWaitForm when the dialogue is back at rest.
#include "pages/base/helpToolForm.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

class QLabel;
class QProgressBar;

namespace jov::platform {
class TaskbarProgress;
}

// The kinds of work, each with its icon and default text. Any other value
// counts as wfkReadFile.
enum TWaitFormKind : quint8 {
    wfkReadFile = 0,    // application text 75
    wfkSaveFile = 1,    // application text 76
    wfkPagerDialog = 2, // "Connexion au pager"
    wfkInstall = 3,     // application text 280
    wfkUninstall = 4,   // application text 269
    wfkDownload = 5,    // application text 271
    wfkWait = 6,        // application text 74
};

// Moves a gauge by itself: every sleepDuration ms one step (tick). Each step
// runs on the main thread (the thread only asks for it), so the gauge and
// the taskbar are touched by the main thread alone. Not started by the
// constructor; stop it with askTerminate() and wait().
class TProgressionThreadHandler : public QThread
{
    Q_OBJECT
public:
    explicit TProgressionThreadHandler(QProgressBar *progressBar = nullptr, QObject *parent = nullptr);
    ~TProgressionThreadHandler() override;

    // True while the thread body runs.
    std::atomic<bool> FRunningExecute{false};
    QPointer<QProgressBar> FProgressBar;
    unsigned sleepDuration = 250;

    // One step of the gauge: +10 up to its maximum, then back to its
    // minimum; reported to the taskbar. Main thread.
    void tick();
    // Asks the thread body to end (it wakes from its sleep at once).
    void askTerminate();

protected:
    void run() override;

private:
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FTerminate = false;
};

class TwaitForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TwaitForm(QWidget *owner = nullptr);
    ~TwaitForm() override;

    QLabel *textLabel = nullptr;
    QLabel *readFileImage = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *saveFileImage = nullptr;
    QLabel *serialDialogImage = nullptr;
    QLabel *uninstallImage = nullptr;
    QLabel *downloadImage = nullptr;
    QLabel *installImage = nullptr;
    QLabel *waitImage = nullptr;
    TProgressionThreadHandler *aThread = nullptr;
    // Closing is allowed (set by closeWaitForm only).
    bool closeOk = false;

    // The gauge's position := value, limited to the gauge's range; reported
    // to the taskbar.
    void setProgress(int value);
    void incProgress(int value);
    // Stops the progress thread and frees it; nothing when there is none.
    void stopAndFreeProgressionThread();

    // The kind shown and its icon.
    TWaitFormKind kind() const { return FKind; }
    QLabel *kindImage(TWaitFormKind kind) const;
    void applyKind(TWaitFormKind kind, const QString &text);

protected:
    void FormCloseQuery(bool &canClose) override;
    // Losing the focus changes nothing (the caption keeps its colours).
    void FormDeactivate() override {}
    void Timer1Timer() override;

private:
    jov::platform::TaskbarProgress *FTaskbar = nullptr;
    TWaitFormKind FKind = wfkReadFile;
};

// The wait window on screen, or null.
extern QPointer<TwaitForm> waitForm;

// Creates the window when there is none, shows it with that kind and text
// (empty: the kind's default text), and returns once its first show is done.
void showWaitForm(int kind, const QString &text = QString());
// When the window exists: its kind and text (empty: the kind's default).
void setWaitFormKind(int kind, const QString &text = QString());
void showWaitFormReadFile();
void showWaitFormSaveFile();
void showWaitFormPagerDialog();
// Changes the kind of an open window, else shows one.
void showWaitFormInstall(const QString &text = QString());
void showWaitFormUninstall();
void showWaitFormDownload();
void showWaitFormWait();
// When the window exists: "Dialogue en cours ..." (application text 112).
void setWaitFormDialogText();
// When the window exists: closes and frees it.
void closeWaitForm();
