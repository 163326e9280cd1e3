/*
 * Runs one file transfer on a worker thread while a modal window shows its percentage. The first
 * timer tick starts the worker, which reports progress and its end through calls queued to the
 * window's thread; taskEnded then joins it and sets the modal result. Cancelling only raises two
 * flags, Status and FCancel, which the transfer looks at, so the window stays open until the
 * worker has ended.
 */
#include "downloadForm.h"


#include "controls/JOVFormCaptionPanel.h"
#include "controls/SimiliBtnFrame.h"
#include "services/httpClient.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

TdownloadForm::TdownloadForm(QWidget *owner)
    : ThelpToolForm(owner)
{
}

TdownloadForm::~TdownloadForm()
{
    // The worker uses this object, so it is told to stop and waited for before the members go.
    FCancel = true;
    if (Task.joinable())
        Task.join();
}

void TdownloadForm::FormCreate()
{
    ThelpToolForm::FormCreate();
    setObjectName(QStringLiteral("downloadForm"));
    resize(456, 150);
    textLabel = new QLabel(this);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setGeometry(70, 40, 360, 24);
    QFont bold = textLabel->font();
    bold.setBold(true);
    textLabel->setFont(bold);
    textLabel->setText(getApplicationString(271));
    downloadImage = new QLabel(this);
    downloadImage->setObjectName(QStringLiteral("downloadImage"));
    downloadImage->setGeometry(23, 34, 32, 32);
    downloadImage->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(32, 32));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(23, 78, 409, 22);
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    // A child of the bar and of the same size, so the percentage is drawn over it in place of the
    // bar's own text.
    Label1 = new QLabel(ProgressBar);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 0, 409, 22);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(bold);
    btCancel = new QPushButton(this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setGeometry(183, 110, 90, 26);
    btCancel->setText(getCancelText());
    connect(btCancel, &QPushButton::clicked, this, &TdownloadForm::btCancelClick);
    setEscapeButton(btCancel);

    removeTitleIcon();
    CaptionPanel->OnDblClick = nullptr;
    closeSpeedButton->hide();
    setCaption(QStringLiteral("  ") + applicationName + QStringLiteral(" : ") + getApplicationString(74));
    setPercent(0);
}

void TdownloadForm::FormShow()
{
    if (Timer1)
        centreOnActiveWindow(*this);
    ThelpToolForm::FormShow();
}

void TdownloadForm::setPercent(int percent)
{
    ProgressBar->setValue(percent);
    Label1->setText(QStringLiteral("%1 %").arg(percent));
}

void TdownloadForm::Timer1Timer()
{
    // Read before the inherited handler runs, so that a Timer1 cleared by that handler still
    // counts as the first tick.
    const bool firstTick = Timer1 != nullptr;
    ThelpToolForm::Timer1Timer();
    if (firstTick)
        startTask();
}

void TdownloadForm::startTask()
{
    if (!client || Task.joinable())
        return;
    // The worker gets its own copies of the client, address and file name. Widgets belong to the
    // window's thread, hence the queued calls.
    Task = std::thread([this, http = *client, url = Url, file = FileName] {
        const auto progress = [this](qint64 received, qint64 total) {
            if (Status.load() < 0)
                return false;
            if (total > 0) {
                // Computed in 64 bits, as received * 100 would pass the range of an int from about
                // 21 MB. The fraction is dropped: 1500000 of 4000000 gives 37. Without a known
                // total the bar does not move.
                const int percent = int(received * 100 / total);
                QMetaObject::invokeMethod(this, [this, percent] { setPercent(percent); }, Qt::QueuedConnection);
            }
            return true;
        };
        const jov::services::THttpResult result = http.download(url, file, progress, &FCancel);
        const bool ok = result.ok && Status.load() >= 0;
        QMetaObject::invokeMethod(this, [this, ok] { taskEnded(ok); }, Qt::QueuedConnection);
    });
}

void TdownloadForm::taskEnded(bool ok)
{
    // Queuing this call is the worker's last act, so the join hardly waits.
    if (Task.joinable())
        Task.join();
    FSucceeded = ok;
    // Set before the modal result, because FormCloseQuery refuses to close while it is false.
    FEnded = true;
    setModalResult(ok ? mrOk : mrCancel);
}

void TdownloadForm::btCancelClick()
{
    // Status drops from 0 to -1, which makes the progress callback return false and the result
    // count as failed. The button is disabled, so one click is all it takes.
    Status.fetch_sub(1);
    FCancel = true;
    btCancel->setEnabled(false);
}

void TdownloadForm::FormCloseQuery(bool &canClose)
{
    // Only the end of the task closes the window.
    canClose = FEnded;
}

bool downloadWithWindow(const jov::services::THttpClient &client, const QString &address, const QString &file)
{
    // The QPointer turns null if the form is destroyed during ShowModal; the result is then false
    // and the delete does nothing.
    QPointer<TdownloadForm> form = TmodelForm::create<TdownloadForm>(nullptr);
    form->Url = address;
    form->FileName = file;
    form->client = &client;
    form->ShowModal();
    const bool ok = form && form->succeeded();
    delete form.data();
    return ok;
}
