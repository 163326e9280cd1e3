#pragma once
// The receive dispatcher: turns the byte chunks that the cradle port
// receives into checked pager frames and hands each frame to the handler of
// its function code.  It also holds the state of the pager dialogue (`etat`),
// which every part of the link reads to know what the current command
// expects; a dialogue runs from its connect state back to the idle state
// `ERepos`.
//
// A chunk taken while a dialogue runs goes to the serial log as read
// (unless the port's own log hook, which logs every chunk, is attached);
// a chunk that arrives while idle is logged as ignored and dropped.
//
// Reception, byte by byte (see TVorlo for the frame):
//  - with no frame begun, bytes other than STX are skipped;
//  - LEN above 150 (or 0, which no frame has) drops the frame and the rest of
//    its chunk;
//  - a function code other than 1..42, 0xF6 in the Sigfox states, or a code
//    that a bound encryption hook returns, drops the frame and the scan goes
//    on with the next byte;
//  - a complete frame with a wrong ETX, EOT or checksum drops the frame and
//    the rest of its chunk;
//  - a correct frame goes to `onTestReceive` (which may cancel it), then to
//    its handler, or to the reply timer's handler when its code has none;
//    the rest of the chunk is dropped: one chunk delivers at most one frame
//    (the pager answers each request once).
// The frame being assembled never grows beyond its buffer.
//
// Main thread only: the port's receive path hands the chunks over.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class TSerialVorlo;
class TTimer;

// The dialogue states, by number.  Connect states (2..32) wait for the
// pager's version reply; run states follow it.  The numbers without a name
// of their own are unused states that nothing enters.
enum TEtat : quint8 {
    ERepos,                              //  0 idle
    EReset,                              //  1
    EConnectRead,                        //  2
    EConnectWrite,                       //  3
    EConnectEventHisto,                  //  4
    EConnectCynoHisto,                   //  5
    EConnectHisto,                       //  6
    EConnectHistoTX,                     //  7
    EConnectSoft,                        //  8
    EConnectBoskryptParams,              //  9
    EConnetTestVorloForBoskryptSettings, // 10
    EConnectBoskryptSettings,            // 11
    EConnetTestVorloForBoskryptParams,   // 12
    EConnectCryptSettings,               // 13
    EConnectReadNivBatt,                 // 14
    EUnused15,                           // 15
    EUnused16,                           // 16
    EUnused17,                           // 17
    EUnused18,                           // 18
    EConnectRazCryptKeysBeforeChangeKeys, // 19
    EUnused20,                           // 20
    EConnectRazCryptKeys,                // 21
    EUnused22,                           // 22
    EConnectSigfoxReadParams,            // 23
    EConnectSigfoxWriteParams,           // 24
    EConnetTestVorloForCryptSettings,    // 25
    EConnectExecASound,                  // 26
    EConnectExecAnAlarm,                 // 27
    EConnectStopSound,                   // 28
    EConnectWriteNivBatt,                // 29
    EConnectReadSerialNumber,            // 30
    EConnectInitPerso,                   // 31
    EConnectNewPassword,                 // 32
    ELanguages,                          // 33
    ESoft,                               // 34
    EMarkSoft,                           // 35
    ERead,                               // 36
    EReadEventHisto,                     // 37
    EReadCynoHisto,                      // 38
    EReadHisto,                          // 39
    EReadHistoTX,                        // 40
    EReadNivBatt,                        // 41
    EExecASound,                         // 42
    EExecAnAlarm,                        // 43
    EStopSound,                          // 44
    EUnused45,                           // 45
    EUnused46,                           // 46
    ECryptSettings,                      // 47
    EBoskryptSettings,                   // 48
    EBoskryptParams,                     // 49
    EUnused50,                           // 50
    ERazCryptKeysBeforeChangeKeys,       // 51
    EUnused52,                           // 52
    ERazCryptKeys,                       // 53
    EReadSerialNumber,                   // 54
    EWrite,                              // 55
    EWriteSoft,                          // 56
    EInitPerso,                          // 57
    EWriteNivBatt,                       // 58
    EUnused59,                           // 59
    EUnused60,                           // 60
    EUnused61,                           // 61
    ESigfoxReadParams,                   // 62
    ESigfoxWriteParams,                  // 63
    ETestSoftFile,                       // 64
    ENewPassword,                        // 65
    EGotoNormalSpeed,                    // 66
};
inline constexpr int etatCount = 67;

// The range of the connect states (the version handler acts only there).
inline constexpr quint8 firstConnectState = EConnectRead;
inline constexpr quint8 lastConnectState = EConnectNewPassword;
inline bool isConnectState(TEtat state)
{
    return state >= firstConnectState && state <= lastConnectState;
}

// The value name of a state, as the serial log shows it ("ERepos").
QString etatName(TEtat state);

class TRXFctMachine;

// A frame's handler: its function code and LEN + 2 (the frame is in
// `serialRXBuffer`, STX at index 0).
using TRXFctHandler = std::function<void(quint8 fct, quint32 len)>;
// Called with every correct frame before its handler; setting cancelReceive
// keeps the frame from its handler.
using TTestRXFctHandler = std::function<void(TEtat state, quint8 fct, quint32 len, bool &cancelReceive)>;
// Called by the state setter; it decides itself which state to store.
using TRXMachineStateChange = std::function<void(TEtat newState, TRXFctMachine *Sender)>;

// Filled by the shell when an encryption key plug-in is bound: each returns
// one more function code (beyond 1..42) that reception accepts.
using TCryptFctHook = std::function<quint8()>;
extern TCryptFctHook cryptIdentsFctHook;
extern TCryptFctHook cryptSettingsFctHook;

class TRXFctMachine : public QObject
{
public:
    // Handler slots: one per function code 1..42.
    static constexpr int slotCount = 42;
    // The general-settings code (Sigfox parameters).
    static constexpr quint8 generalSettingsFct = 0xF6;
    // The largest LEN a received frame may have.
    static constexpr quint32 maxFrameLen = 150;
    static constexpr int rxBufferSize = 532;

    explicit TRXFctMachine(QObject *owner = nullptr);

    // Takes one received chunk (see the header comment).
    void receive(const quint8 *buffer, quint32 len);
    // Forgets the frame being assembled.
    void initReceive();

    TEtat etat() const { return FEtat; }
    // Resumes the serial log (unless entering `EWriteSoft`), reopens a port
    // running without its receive path when going idle, logs
    // "New State = " + the name when the state changes (and pauses the log
    // when that state is `EWriteSoft`, unless the global switch keeps it),
    // then lets `onStateChanging` store the state, or stores it.
    void setEtat(TEtat value);
    // Stores the state, nothing else.
    void setEtatWithOutEvent(TEtat value) { FEtat = value; }

    TSerialVorlo *SerialVorlo() const { return FSerialVorlo; }
    void setSerialVorlo(TSerialVorlo *value) { FSerialVorlo = value; }
    TTimer *serialTimer() const { return FSerialTimer; }
    void setSerialTimer(TTimer *value) { FSerialTimer = value; }

    // The handler of function code fct (1..42); other codes read as none and
    // are not written.
    TRXFctHandler RXFct(int fct) const;
    void setRXFct(int fct, const TRXFctHandler &handler);

    // Named slots.
#define JOV_RX_SLOT(name, setter, code)                                         \
    TRXFctHandler name() const { return RXFct(code); }                           \
    void setter(const TRXFctHandler &handler) { setRXFct(code, handler); }
    JOV_RX_SLOT(onVerFCT, setOnVerFCT, 1)
    JOV_RX_SLOT(onReadEepFCT, setOnReadEepFCT, 5)
    JOV_RX_SLOT(onACK, setOnACK, 6)
    JOV_RX_SLOT(onWriteEepFCT, setOnWriteEepFCT, 7)
    JOV_RX_SLOT(onGotoBootloaderFct, setOnGotoBootloaderFct, 8)
    JOV_RX_SLOT(onWriteFlashFCT, setOnWriteFlashFCT, 9)
    JOV_RX_SLOT(onWriteFlashFCT2, setOnWriteFlashFCT2, 10)
    JOV_RX_SLOT(onGotoAppFct, setOnGotoAppFct, 16)
    JOV_RX_SLOT(onGotoFlashMarkFct, setOnGotoFlashMarkFct, 17)
    JOV_RX_SLOT(onReadSNFct, setOnReadSNFct, 18)
    JOV_RX_SLOT(onWriteSNFct, setOnWriteSNFct, 19)
    JOV_RX_SLOT(onWriteFlashAdrInBLFCT, setOnWriteFlashAdrInBLFCT, 20)
    JOV_RX_SLOT(onNACK, setOnNACK, 21)
    JOV_RX_SLOT(onGetHistoFCT, setOnGetHistoFCT, 22)
    JOV_RX_SLOT(onSetProgProtectionFCT, setOnSetProgProtectionFCT, 23)
    JOV_RX_SLOT(onForcedGotoBootloaderFct, setOnForcedGotoBootloaderFct, 24)
    JOV_RX_SLOT(onGetEventHistoFCT, setOnGetEventHistoFCT, 25)
    JOV_RX_SLOT(onEraseFlashPageFCT, setOnEraseFlashPageFCT, 26)
    JOV_RX_SLOT(onProgProtectionError, setOnProgProtectionError, 27)
    JOV_RX_SLOT(onVerFCTcompatEraseFlash, setOnVerFCTcompatEraseFlash, 28)
    JOV_RX_SLOT(onReadNivBattFCT, setOnReadNivBattFCT, 29)
    JOV_RX_SLOT(onExecSoundFCT, setOnExecSoundFCT, 31)
    JOV_RX_SLOT(onStopSoundFCT, setOnStopSoundFCT, 32)
    JOV_RX_SLOT(onExecAlarmFct, setOnExecAlarmFct, 33)
    JOV_RX_SLOT(onWriteNivBattFCT, setOnWriteNivBattFCT, 34)
    JOV_RX_SLOT(onGetCynoHistoFCT, setOnGetCynoHistoFCT, 35)
    JOV_RX_SLOT(onWriteEepFCT2, setOnWriteEepFCT2, 36)
    JOV_RX_SLOT(onAsk115200FCT, setOnAsk115200FCT, 37)
    JOV_RX_SLOT(onGetHistoTXFCT, setOnGetHistoTXFCT, 40)
    JOV_RX_SLOT(onReadEep32FCT, setOnReadEep32FCT, 41)
    JOV_RX_SLOT(onWriteEep32FCT, setOnWriteEep32FCT, 42)
#undef JOV_RX_SLOT

    // Frames with the general-settings code (0xF6).
    TRXFctHandler onGeneralSettingsFCT;
    TTestRXFctHandler onTestReceive;
    TRXMachineStateChange onStateChanging;

    // While set, received chunks are dropped (a message box of the dialogue
    // is open).
    bool waitResponseBeforeGotoRepos = false;
    // The frame being assembled, STX at index 0; handlers read their frame
    // here.
    std::array<quint8, rxBufferSize> serialRXBuffer {};

private:
    bool acceptsFunctionCode(quint8 fct) const;
    void deliverFrame();
    void logIgnoredChunk(const quint8 *buffer, quint32 len);
    void restartReplyTimer();

    TEtat FEtat = ERepos;
    TSerialVorlo *FSerialVorlo = nullptr;
    TTimer *FSerialTimer = nullptr;
    std::array<TRXFctHandler, slotCount> RXFctArray;
    quint32 serialBufferIndex = 0;
    quint32 waitForLength = 0;
};
