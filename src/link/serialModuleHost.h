#pragma once
// What the pager dialogue needs of the program around it: the main window
// (current device object, modification flag, page tree, password edit), the
// data module (commands, model names, port dialog), the message boxes and
// the wait window, and the identity pages (frequency check before a write,
// increment of identity 1 after it).
//
// The shell implements TserialModuleHost; the message-box and wait-window
// members forward to showMessageForm and the wait window's routines.  Tests
// implement it with a recording host.
#include "device/constAndDef.h"
#include "link/RXFctMachine.h"

#include <QByteArray>
#include <QString>

class TVorlo;

// How a pager dialogue ended, reported once it came back to rest.
struct TdialogueOutcome
{
    // The connect state the command started the dialogue with.
    TEtat connectState = ERepos;
    // The command did what it was asked (a read or write completed, the
    // pager acknowledged the sound, the password, the keys...).
    bool success = false;
    // The application text the dialogue ended with: its number, 0 when it
    // ended without a message, -1 for a message of its own (a plug-in's
    // error, the frequency refusal).
    int textNumber = 0;
};

// Message types of the boxes the dialogue shows, and the answers it reads.
enum TserialModuleMsgType : int { smtError = 1, smtInformation = 2, smtConfirmation = 3 };
inline constexpr int smrYes = 6;
inline constexpr int smrCancel = 2;

class TserialModuleHost
{
public:
    virtual ~TserialModuleHost() = default;

    // --- Main window and data module --------------------------------------------
    // The device object of the current model (never null).
    virtual TVorlo *currentVorlo() = 0;
    // Makes the device object of the model's family current and sets its model.
    virtual void selectSoftMode(TSoftMode mode, bool notify) = 0;
    // The model's display name.
    virtual QString vorloName(TSoftMode mode) = 0;
    virtual bool persoModified() = 0;
    virtual void setPersoModified(bool value) = 0;
    // The data module's commands, suspended for the length of a dialogue.
    virtual void suspendActions() = 0;
    virtual void resumeActions() = 0;
    // Refreshes the page tree (its enabled state follows the dialogue).
    virtual void choiceTreeViewUpdate() = 0;
    // Status-bar colour cue of the link speed (cosmetic).
    virtual void setStatusBarHighSpeed(bool high) { (void)high; }
    // The main window's password edit: its text and its maximum length
    // (4 on models 0 to 3, 16 elsewhere).  Every host answers these and the
    // three firmware checks below itself: a default would let a check pass.
    virtual QString passwordText() = 0;
    virtual int passwordMaxLength() = 0;
    // The cradle port dialog (no cradle or several cradles).
    virtual void comPortSelectActionExecute() = 0;
    // The page-tree selection remembered by the read command.
    virtual void clearMemoTreeViewSelectedRef() = 0;
    virtual void restoreMemoTreeViewSelectedRef() = 0;
    // Selects the first tree node, then its first child when it has one.
    virtual void selectFirstTreeNode() = 0;
    // The main window shows the encryption menu page.
    virtual bool showsEncryptionMenuPage() { return false; }
    // After a read: fixed bytes forced, clock bytes from the PC, image checked
    // (true when nothing had to be corrected), first tree node selected, the
    // pager's time zone derived, every page tested and the selected one shown.
    virtual bool completeImageAfterRead() = 0;
    // The write command.
    virtual bool progE2PActionEnabled() = 0;
    virtual QString progE2PActionCaption() = 0;
    virtual void progE2PActionExecute() = 0;
    // Starts again the command of that connect state (after a model switch).
    virtual void restartCommand(TEtat connectState) = 0;
    // The encryption-key check states hand over to the data module.
    virtual void endSetS2P256Params(bool forParams, bool forBoskryptAll)
    {
        (void)forParams;
        (void)forBoskryptAll;
    }
    // The distributor plug-in is bound (firmware of twin models accepted).
    virtual bool distributorOk() = 0;
    // The product identifier of the loaded firmware file (-1: any).
    virtual int softFileProductId() = 0;
    // The loaded firmware suits the pager's bootloader revision.
    virtual bool checkModeFirmwareVersion(quint32 revision) = 0;

    // --- End of a dialogue ------------------------------------------------------------
    // Every dialogue started by `selectPortAndSearchVorlo` ends here exactly
    // once, when it is back at rest (link at 57,600 baud, wait window
    // closed, commands resumed).  What the shell does after a command hangs
    // on this call rather than on polling the state or reading texts.
    virtual void dialogueEnded(const TdialogueOutcome &outcome) { (void)outcome; }

    // --- Other pager commands -----------------------------------------------------------
    // The history window, over the controller's history descriptor and buffer.
    virtual void viewHisto(const QString &serialNumber, bool forMessages, bool forMessagesTX)
    {
        (void)serialNumber;
        (void)forMessages;
        (void)forMessagesTX;
    }
    // The melody the ring-tone page prepared, and the alarm of the sound test.
    virtual QByteArray melodyToPlay() { return {}; }
    virtual quint8 anAlarmForExec() { return 0; }
    // The Sigfox settings frame (whole, STX first) the pager returned to the
    // read request, and to the write.
    virtual void SIGFOXParamsActionEndExecute(const QByteArray &frame) { (void)frame; }
    virtual void SIGFOXParamsActionVerifyExecute(const QByteArray &frame) { (void)frame; }

    // --- Encryption keys -------------------------------------------------------------------
    // The keys were erased before new ones: the main window closes its key
    // menu frame.
    virtual void closeMenuFrameHandle() {}
    // After a Boskrypt key sending: back to the Boskrypt parameter page.
    virtual void returnToBoskryptParams() {}
    // The encryption page builds the key file for the identities that manage
    // encryption (identsText: "-identity/index-" items) and sets it in
    // progress; false when it built none.
    virtual bool buildEncryptionKeysFile(const QString &identsText, bool noIdentsButKeys)
    {
        (void)identsText;
        (void)noIdentsButKeys;
        return false;
    }
    // The encryption page's key file name was chosen (Boskrypt sending).
    virtual bool boskryptKeyFileChosen() { return false; }
    // The command that sends the key parameters is enabled; the command that
    // sends them with a new file follows it.
    virtual bool setS2P256ParamsActionEnabled() { return false; }
    virtual void setS2P256ParamsWithNewFileActionEnabled(bool enabled) { (void)enabled; }
    // The interface language (for the key plug-in).
    virtual QString language() { return {}; }

    // --- Message boxes and wait window -------------------------------------------
    // Shows a box (a text beginning with "<JOVHTML>" as markup) and returns
    // its modal result (2 when it could not be shown).
    virtual int showMessage(const QString &text, int msgDlgType, const QString &subject) = 0;
    // The wait window of a pager dialogue ("Connexion au pager").
    virtual void showWaitFormPagerDialog() = 0;
    virtual bool waitFormShown() = 0;
    // "Dialogue en cours ..." once the pager answered.
    virtual void setWaitFormDialogText() = 0;
    // Stops the gauge's own progression: maximum, position 0, percentage shown.
    virtual void setWaitFormGauge(int maximum) = 0;
    virtual void incWaitFormProgress(int value) = 0;
    virtual void closeWaitForm() = 0;
};

// The identity pages' services to the write.
class TidentityServices
{
public:
    virtual ~TidentityServices() = default;
    // Before a write: true when the image's frequencies fit the bands that
    // the pager's serial number names.  Leaves the two flags and the four
    // markup texts that the refusal message shows.
    virtual bool checkFrequencyBands(const QString &serialNumber) = 0;
    bool rxBandsOk = true;
    bool txBandsOk = true;
    QString rxHeading, txHeading, rxDetails, txDetails;
    // After a successful write: whether identity 1 is to be incremented, and
    // the increment itself.
    virtual bool incCheckBoxChecked() = 0;
    virtual void incFirstIdent() = 0;
};

// The services as a pager without frequency limits answers them, with the
// increment option off: until the identity pages provide them.
class TnoLimitIdentityServices : public TidentityServices
{
public:
    bool checkFrequencyBands(const QString &) override
    {
        rxBandsOk = txBandsOk = true;
        return true;
    }
    bool incCheckBoxChecked() override { return false; }
    void incFirstIdent() override {}
};
