#pragma once
// TdownloadForm: the modal window that downloads one file with a progress
// bar ("%d %" over it) and a cancel button. The download runs on a thread of
// its own (THttpClient); the window hears of its progress and its end only
// through calls queued to the main thread. Cancel asks the transfer to stop
// (Status goes negative) and the window closes once it has.
#include "pages/base/helpToolForm.h"

#include <atomic>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
namespace jov::services {
class THttpClient;
}

class TdownloadForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TdownloadForm(QWidget *owner = nullptr);
    ~TdownloadForm() override;

    QLabel *textLabel = nullptr;
    QLabel *downloadImage = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *btCancel = nullptr;

    QString Url;
    QString FileName;
    const jov::services::THttpClient *client = nullptr;
    // 0 while running, negative after a cancel.
    std::atomic<int> Status{0};
    // The transfer completed and its file is in place.
    bool succeeded() const { return FSucceeded; }

    void btCancelClick();
    void setPercent(int percent);

protected:
    void FormCreate() override;
    void FormShow() override;
    void Timer1Timer() override;
    void FormCloseQuery(bool &canClose) override;

private:
    void startTask();
    void taskEnded(bool ok);
    std::thread Task;
    std::atomic<bool> FCancel{false};
    bool FSucceeded = false;
    bool FEnded = false;
};

// Downloads address into file behind the download window; true only when
// the whole file arrived (false after an error or a cancel, and no file is
// left then).
bool downloadWithWindow(const jov::services::THttpClient &client, const QString &address, const QString &file);
