/*
 * Builds a small firmware image with a pattern, writes it as a firmware file, loads it back and
 * runs an upgrade of it against a simulated bootloader on the same line. The constructor ties
 * port, dispatcher, timer and upgrade together with callbacks. Received bytes go to the
 * dispatcher, whose state changes set the timer. Each frame sent is kept, so that a time-out can
 * repeat it before giving up. A run ends when the state is back at ERepos, and the boxes, states
 * and gauge values recorded on the way are there to be checked.
 */
#include "support/softUpgradeRig.h"

#include "support/waitFor.h"
#include "texts/applicationTexts.h"

#include <QDir>

namespace jovtest {

namespace {

constexpr int msgInformation = 2;
constexpr int msgConfirmation = 3;
constexpr int resultNo = 7;
constexpr int resultOk = 1;
constexpr int lineBytes = 32;

// Upper-casing the digits also turns the prefix into 0X, so the prefix is put back: 2048 gives
// 0x00000800.
QString hex8(quint32 value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"),
                                                                                          QLatin1String("0x"));
}

} // namespace

std::unique_ptr<TVorlo> deviceObjectOf(TSoftMode model)
{
    // The two special families are tested first; only the models left over are told apart by their
    // CPU.
    std::unique_ptr<TVorlo> device;
    if (model == SMVorloWPFAS)
        device = std::make_unique<TVorloWPF_AS>();
    else if (isSTM32ImageModel(model))
        device = std::make_unique<TVorloSTM32>();
    else if (softModeCPUs[model] == CPU_ATMega)
        device = std::make_unique<TVorloATMega>();
    else
        device = std::make_unique<TVorloATXMega>();
    device->setSoftMode(model);
    return device;
}

QByteArray SmallImage::bytes() const
{
    QByteArray out(usedBytes, '\0');
    // The page term keeps pages distinct: i * 7 alone repeats every 256 bytes, so with 128-byte
    // pages, pages 0 and 2 would be equal. With it they start with 0x01 and 0x1B.
    for (int i = 0; i < usedBytes; ++i)
        out[i] = char((i * 7 + i / pageSize * 13 + 1) & 0xFF);
    return out;
}

fixture::App SmallImage::app() const
{
    fixture::App a;
    a.nom = QString::fromLatin1(softModeShortNames[model]);
    a.cpu = QString::fromLatin1(softModeCPUSignatures[model]);
    a.id = QString::number(softModeProductIds[model]);
    a.flashSize = QString::number(flashKiB);
    a.bootFlashSize = QString::number(bootKiB);
    a.flashPageSize = QString::number(pageSize);
    a.fuses = fuses;
    // The bootloader's section ends the flash (word addresses).
    a.bootStart = hex8(quint32(flashKiB) * 512);
    // The end is inclusive, and a KiB holds 512 words: 4 KiB of application and 1 KiB of boot give
    // 0x00000800 to 0x000009FF.
    a.bootEnd = hex8(quint32(flashKiB + bootKiB) * 512 - 1);
    a.logoStart = hex8(0x100);
    a.logoEnd = hex8(0x1FF);
    // The fixture's default lines also start at address 0 and must not mix with the image's.
    a.lines.clear();
    const QByteArray data = bytes();
    for (int at = 0; at < data.size(); at += lineBytes)
        a.lines.append({hex8(quint32(at)), QString::fromLatin1(data.mid(at, lineBytes).toHex().toUpper())});
    return a;
}

LoadedFirmware::LoadedFirmware(const SmallImage &smallImage, const QString &fileFolder)
    : image(smallImage), folder(fileFolder), flash(std::make_unique<TFlashBuffer>())
{
    const fixture::App app = image.app();
    fileName = app.nom + QStringLiteral(" ") + app.version + QStringLiteral(".JOVsoftrev3");
    fixture::File document;
    document.apps = {app};
    const QString path = QDir(folder).filePath(fileName);
    TSoftFileError error = XSF_OK;
    // The load is tried only if the file was written; either failure just leaves loaded false, and
    // the error code is not kept.
    loaded = fixture::writeFile(path, fixture::text(document))
        && file.load(path, flash->data(), quint32(flash->size()), error);
}

BootProcessor LoadedFirmware::processor() const
{
    const fixture::App app = image.app();
    return bootProcessorOf(app.cpu.toLatin1(), app.fuses.toLatin1(), app.locks.toLatin1());
}

QByteArray LoadedFirmware::bytes(int size) const
{
    return QByteArray(reinterpret_cast<const char *>(flash->data()), size);
}

// The firmware file goes into the line's own folder, so line must stay declared before firmware.
UpgradeRig::UpgradeRig(const SmallImage &smallImage)
    : image(smallImage), firmware(smallImage, line.env.path()), vorlo(deviceObjectOf(smallImage.model))
{
    // The pager: the processor the file names, the flash the file fills.
    const quint32 flashBytes = quint32(image.flashKiB + image.bootKiB) * 1024;
    bootloader = std::make_unique<SimulatedBootloader>(firmware.processor(), int(flashBytes), image.pageSize);
    // Byte addresses here, unlike the file's word addresses: 4096 to 5119 for the default image.
    bootloader->setBootSection(quint32(image.flashKiB) * 1024, flashBytes - 1);
    bootloader->attach(line.pager);

    // The program's side: port, device object, dispatcher, reply timer.
    vorlo->setSerialPort(&line.port);
    rx.setSerialVorlo(&line.port);
    rx.setSerialTimer(&timer);
    timer.OnTimer = [this](QObject *) { timeOut(); };
    rx.onStateChanging = [this](TEtat state, TRXFctMachine *sender) {
        // The old state is read before the new one is stored below, as leaving ESoft is what
        // brings back the 2000 ms interval.
        const TEtat old = sender->etat();
        states.append(state);
        if (state == ESoft)
            timer.setInterval(TsoftUpgrade::bootloaderTimeoutMs);
        else if (old == ESoft)
            timer.setInterval(2000);
        sender->setEtatWithOutEvent(state);
        if (state == ERepos)
            timer.setEnabled(false);
    };
    rx.setOnACK([this](quint8, quint32) { acknowledged(); });
    rx.setOnProgProtectionError([this](quint8, quint32) {
        if (rx.etat() == ESoft)
            upgrade->progProtectionError();
    });
    line.port.onReceive = [this](const quint8 *buffer, quint32 len) { rx.receive(buffer, len); };
    line.port.beforeSend = [this](QObject *, const quint8 *buf, quint32 len) {
        lastFrame = QByteArray(reinterpret_cast<const char *>(buf), qsizetype(len));
        retries = 4;
    };
    line.port.setBaudRate(57600);
    line.port.open();
    upgrade = std::make_unique<TsoftUpgrade>(*this, rx, timer);
}

UpgradeRig::~UpgradeRig()
{
    // The callbacks capture this, so they are detached before the port closes and the members go.
    line.port.onReceive = nullptr;
    line.port.beforeSend = nullptr;
    timer.OnTimer = nullptr;
    line.port.close();
}

// Idle is also reached after an error or a time-out, so the boxes must be checked to know how the
// upgrade ended.
bool UpgradeRig::run(int timeoutMs)
{
    upgrade->enterBootloader();
    return waitFor([this] { return rx.etat() == ERepos; }, timeoutMs);
}

QByteArray UpgradeRig::programFlash() const
{
    return firmware.bytes((image.flashKiB + image.bootKiB) * 1024);
}

void UpgradeRig::endDialogueWithMessage(const QString &text, int msgDlgType)
{
    rx.waitResponseBeforeGotoRepos = true;
    timer.setEnabled(false);
    if (!text.isEmpty())
        boxes.append({text, msgDlgType});
    rx.waitResponseBeforeGotoRepos = false;
    rx.setEtat(ERepos);
}

int UpgradeRig::showDialogueMessage(const QString &text, int msgDlgType)
{
    boxes.append({text, msgDlgType});
    // Only confirmations use up a prepared answer.
    if (msgDlgType != msgConfirmation)
        return resultOk;
    if (answers.empty())
        return resultNo;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

bool UpgradeRig::retryLastFrame()
{
    if (retries == 0) {
        if (rx.etat() == EWriteSoft)
            timer.setInterval(2000);
        return false;
    }
    --retries;
    if (rx.etat() == EWriteSoft)
        timer.setInterval(TsoftUpgrade::firstPageTimeoutMs);
    line.port.sendRetry(reinterpret_cast<const quint8 *>(lastFrame.constData()), quint32(lastFrame.size()));
    // timeOut has stopped the timer; without this restart, an unanswered repeat would never time
    // out.
    timer.setEnabled(true);
    return true;
}

// The dialogue controller's reply time-out, as far as the upgrade meets it.
void UpgradeRig::timeOut()
{
    // A tick that arrives once the timer is disabled must not end or repeat anything.
    if (!timer.Enabled())
        return;
    rx.initReceive();
    timer.setEnabled(false);
    timer.setInterval(2000);
    if (!line.port.openedWithoutRXThread() && retryLastFrame())
        return;
    // Kept before the return to ERepos, since the text depends on where the dialogue stopped.
    const TEtat state = rx.etat();
    rx.setEtat(ERepos);
    // The later states are tested first; a state below both limits ends without a box.
    if (state >= ERead)
        boxes.append({getApplicationString(99), 1});
    else if (state >= EConnectRead)
        boxes.append({getApplicationString(100), 1});
}

void UpgradeRig::acknowledged()
{
    // An acknowledgement ends the dialogue only in these two states, with a message after the mark
    // and silently after the reset.
    if (rx.etat() == EMarkSoft)
        endDialogueWithMessage(getApplicationString(103), msgInformation);
    else if (rx.etat() == EReset)
        rx.setEtat(ERepos);
}

} // namespace jovtest
