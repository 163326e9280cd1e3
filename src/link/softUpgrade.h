#pragma once
// The firmware upgrade: writes the application held in the main window's
// flash buffer into the pager through its bootloader.  It is one command of
// the dialogue controller (connect state `EConnectSoft`); the controller
// hands over after the version reply, and this object runs the rest:
//
//   version reply   the loaded file must fit the pager (firmware name,
//                   product); for a pager of a related model the file is
//                   reloaded for that model, keeping the logos edited for
//                   the upgrade;
//   ESoft           code 8: the bootloader answers with the processor's
//                   signature, fuses and lock byte, compared with the file's
//                   (texts 121, 122, 123; then code 16, the pager leaves its
//                   bootloader and `EReset` waits for its acknowledgement);
//   EWriteSoft      every flash page from address 0, in pages of the file's
//                   page size, up to (flash + boot flash) KiB; the pages of
//                   the bootloader's own section are skipped.  The first
//                   page is sent with the receive path and the 200 ms reply
//                   timer (four resends); the later ones synchronously, the
//                   port opened without its receive path, each reply read
//                   within 200 ms.  Every reply must carry the page's address
//                   and its sums (the 8-bit sum, or the 32-bit sum and the
//                   weighted sum Σ (i + 1) × byte i); a page the bootloader
//                   reports as its own (code 20) is accepted on its address.
//                   A page that fails: text 124 and code 16; no reply: the
//                   link is cut (text 99);
//   EMarkSoft       code 17 with the PC's date and time marks the firmware;
//                   the pager's acknowledgement ends with text 103 and the
//                   pager restarts.
// An upgrade that fails never sends the mark.
//
// Main thread only; while pages are written synchronously the handler loops
// and processes window messages after each page.
#include "device/constAndDef.h"
#include "link/VorloSoftFile.h"

#include <QString>

#include <span>

class TRXFctMachine;
class TSerialVorlo;
class TTimer;
class TVorlo;
class TVorloSoftFile;

// What the upgrade needs of the shell: the main window's flash buffer and
// the data module's firmware file object.
class TsoftUpgradeShell
{
public:
    virtual ~TsoftUpgradeShell() = default;
    virtual TFlashBuffer &flashBuffer() = 0;
    virtual TVorloSoftFile &softFile() = 0;
    // The loaded firmware file's name, without folder.
    virtual QString softFileName() = 0;
    // The firmware shown in the status bar.
    virtual void setSelectedSoftName(const QString &name) = 0;
    // The folder last used for the firmware files of a model.
    virtual QString softFolder(TSoftMode model) = 0;
};

// What the upgrade needs of the dialogue controller (and, through it, of the
// shell).
class TsoftUpgradeHost : public TsoftUpgradeShell
{
public:
    // The device object of the current model (never null).
    virtual TVorlo *currentVorlo() = 0;
    // Ends the dialogue in `ERepos` with the message (none when empty).
    virtual void endDialogueWithMessage(const QString &text, int msgDlgType) = 0;
    // The same with application text `number`, which the controller reports
    // as the dialogue's outcome.
    virtual void endDialogueWithText(int number, int msgDlgType);
    // A box shown during the dialogue (received chunks are dropped while it
    // is open); its modal result.
    virtual int showDialogueMessage(const QString &text, int msgDlgType) = 0;
    // Application text `number` is the one the dialogue ends with unless a
    // later one replaces it (an error shown before the pager leaves its
    // bootloader, a question answered No).
    virtual void noteDialogueText(int number) { (void)number; }
    // Resends the kept last frame while retries remain; true when it did.
    virtual bool retryLastFrame() = 0;
    // Asks the pager to switch to 115,200 baud (code 37, data 1); its
    // acknowledgement brings the version reply again.
    virtual void askSpeedUp() = 0;
    // A pager that reports another model than the one in use may take its
    // firmware (twin models, the distributor's twins after a confirmation,
    // the expert's override).
    virtual bool pagerModelAccepted(int pagerModel) = 0;
    // The wait window's gauge.
    virtual void setWaitFormGauge(int maximum) = 0;
    virtual void incWaitFormProgress(int value) = 0;
};

class TsoftUpgrade
{
public:
    // Reply time-outs of the upgrade.
    static constexpr int bootloaderTimeoutMs = 3000;
    static constexpr int firstPageTimeoutMs = 200;
    static constexpr int markTimeoutMs = 2500;

    // Binds the bootloader and page handlers of the dispatcher.
    TsoftUpgrade(TsoftUpgradeHost &host, TRXFctMachine &dispatcher, TTimer &replyTimer);
    TsoftUpgrade(const TsoftUpgrade &) = delete;
    TsoftUpgrade &operator=(const TsoftUpgrade &) = delete;

    // --- From the version reply in `EConnectSoft` -------------------------------------------
    // Application reply (after the controller's checks): the pager's firmware
    // name and product-id field, and the model the pager was identified as.
    void versionReply(const QString &pagerSoftName, const QString &productIdField, int pagerModel);
    // Bootloader-text reply (the pager runs only its bootloader).
    void bootloaderReply(const QString &productIdField, quint32 revision);
    // `ESoft`, code 8, reply timer started.
    void enterBootloader();

    // --- Reply handlers ----------------------------------------------------------------
    // Code 8 in `ESoft`.
    void RXFctMachineGotoBootloaderFct(quint8 fct, quint32 len);
    // Codes 9, 10 and 20 in `EWriteSoft`.
    void RXFctMachineWriteFlashFCT(quint8 fct, quint32 len);
    // Code 27 in `ESoft`: the pager refuses the password; the user may force
    // the bootloader entry (code 24).
    void progProtectionError();

    // --- Reloading the file for the pager's model --------------------------------------------
    bool loadSoftFileForPager(TSoftMode model);
    bool testSoftFileProductId(TVorloSoftFile *file, quint32 id) const;
    bool testSoftFileName(TVorloSoftFile *file, const QString &name) const;

    // --- Rules --------------------------------------------------------------------------
    // The page of size bytes at adr holds only 0xFF (bytes beyond the buffer
    // count as 0xFF).
    static bool isFlashPageEmpty(std::span<const quint8> flash, quint32 adr, quint32 size);
    // The leading pages of the buffer that are not empty.
    static int countUsedFlashPages(std::span<const quint8> flash, quint32 pageSize);
    // The firmware file name fits the firmware name that the pager reports.
    static bool softFileNameFitsPager(const QString &fileName, const QString &pagerName, int model,
                                      const QString &productIdField);
    // A file made for refVorlo (all ones: any) may be written to a pager of
    // that model.
    static bool softFileFitsPagerModel(quint32 refVorlo, int model);

    // Flash address of the page being written.
    quint32 flashAdr = 0;
    // Pages of the running upgrade (the wait window's gauge).
    int GaugeMaxValue = 0;

private:
    TVorlo *vorlo() const;
    TSerialVorlo *port() const;
    void setEtat(int state);
    void startTimer(int intervalMs = 0);
    void stopTimer();
    // Step 3 of the version reply: false when the dialogue ended or waits
    // for another version reply.
    bool fitFileToPager(int pagerModel, bool allowSpeedRestart);
    QString loadedSoftName() const;
    bool checkProcessor(const quint8 *data, quint32 dataLength);
    // An error box during the dialogue; its text is the dialogue's outcome.
    void showError(int textNumber);
    // Checks the page reply in the receive buffer; false when it fails (the
    // page may have been resent: then `etat` stays `EWriteSoft`).
    bool pageReplyOk(quint8 fct, quint32 len, bool &resent);
    bool writesBootSection() const;
    bool inBootSection(quint32 adr) const;
    quint32 flashEnd() const;
    void failPage();
    void sendMark();
    // Writes the next page synchronously; false when the loop must stop.
    bool writePageSynchronously(quint8 &fct, quint32 &len, bool &skipped);

    TsoftUpgradeHost &host;
    TRXFctMachine &rx;
    TTimer &timer;
    TSoftMode upgradeModel = SMVorlo3r2;
};
