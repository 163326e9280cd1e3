#pragma once
// The device object: the program's side of one pager.  It holds the current
// pager model and the memory image of that model, builds and sends every
// frame that the program sends to a pager, keeps the read-back buffer into
// which pages read from the pager are collected, and answers whether a
// pager's image mark and firmware name fit the model.
//
// The pager frame (both directions):
//
//   byte        content
//   0           0x02 (STX)
//   1           LEN: function code + data bytes
//   2           function code
//   3..LEN+1    data (LEN - 1 bytes), numbers high byte first
//   LEN+2       0x03 (ETX)
//   LEN+3       checksum: sum of bytes 0..LEN+2 modulo 256
//   LEN+4       0x04 (EOT)
//
// Two frames break the LEN rule and the pagers' bootloaders rely on them as
// they are: a firmware page of more than 250 bytes is sent with code 10 and
// LEN = page length + 5 - 256 (modulo 256), and the erase-page frame (code 26)
// keeps the LEN of the full page it replaces although only the 4-byte
// address follows the code.
//
// One device class per processor family; each accepts only the models of
// its family and recreates its image (with the model's factory defaults)
// whenever a model is accepted:
//
//   class           image class                    models               at creation
//   TVorlo          TVorloE2P (kept)               any                  3
//   TVorloATMega    TVorlo3WPE2P                   ATMega but 0 and 6   3
//   TVorloATXMega   Tvorlo_512kE2P                 ATXMega              10
//   TVorloWPF_AS    TvorloWFAS_512kE2P             17                   17
//   TVorloSTM32     TvorloVeskIotSTM32_1024kE2P    24, 28, 29, 32, 33   24
//                   (other models as TVorloATXMega)
//
// The family constructors set their own model after the base construction,
// so no overriding setter needs to run from a base constructor.
#include "device/constAndDef.h"
#include "link/RGRS232.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <span>

class TSerialVorlo;
class TVorloE2P;

using TSoftModeNotifyEvent = std::function<void(QObject *sender, TSoftMode model)>;
using TNotifyCountEvent = std::function<void(QObject *sender, int count)>;

class TVorlo : public QObject
{
public:
    static constexpr quint8 STX = 0x02;
    static constexpr quint8 ETX = 0x03;
    static constexpr quint8 EOT = 0x04;
    // Bytes of a frame around its function code and data: STX, LEN, ETX,
    // checksum, EOT.
    static constexpr int frameOverhead = 5;
    // Room of the firmware page frame (a page of at most 518 bytes).
    static constexpr int softPageFrameSize = 528;
    // Size of the read-back buffer: the largest image.
    static constexpr int tamponSize = 26240;

    explicit TVorlo(QObject *owner = nullptr);
    ~TVorlo() override;
    TVorlo(const TVorlo &) = delete;
    TVorlo &operator=(const TVorlo &) = delete;

    // The 8-bit sum, modulo 256, of the first len bytes of buf.
    static quint8 checksum(const quint8 *buf, quint32 len);
    // The length of the whole frame at the start of bytes when it is all
    // there (STX, LEN, ETX, checksum and EOT in place), else 0.
    static quint32 completeFrameLength(const quint8 *bytes, quint32 count);
    // How the receive path cuts what arrives (TRGRS232::receivePiece): the
    // bytes before an STX at once; from an STX, the frame its length byte
    // announces once all of it is there (checked or not: the dispatcher
    // judges it), 0 while it is still arriving.
    static quint32 receivedPieceLength(const quint8 *bytes, quint32 count);

    // --- Model and image -----------------------------------------------------
    TSoftMode softMode() const { return FSoftMode; }
    // A refused model changes nothing and fires nothing.  The base class
    // accepts any model: it stores it, clears `TimeZone` and keeps the image.
    virtual void setSoftMode(TSoftMode value);
    // The memory image of the current model (never null).
    TVorloE2P *EEPROM() const { return FE2P.get(); }
    TUsedCPU usedCPU() const;
    T_MODE_EEPROM vorloMode() const;

    // The time-zone text of the personalisation (kept for the shell and the
    // pages).
    QString TimeZone() const { return FTimeZone; }
    void setTimeZone(const QString &value) { FTimeZone = value; }

    // The mark read from a pager (7 characters) is acceptable for the class
    // and the model.
    virtual bool E2POK(const QByteArray &mark);
    // The firmware name reported by a pager fits the model.
    virtual bool softNameOK(const QString &name);
    // The same rule for any model.
    static bool softNameMatchesMode(const QString &name, int model);
    // The first model whose product identifier is that decimal text, or -1.
    static int modelOfProductId(const QString &productId);
    // One of the four device objects accepts the model (models 0, 6, 18 and
    // 19 have none: the program cannot select them).
    static bool modelHasDeviceObject(int model);

    // --- Port ---------------------------------------------------------------
    // The cradle port, shared and not owned; may be null.
    TSerialVorlo *serialPort() const { return FSerialPort; }
    void setSerialPort(TSerialVorlo *value) { FSerialPort = value; }
    // The port's events: unassigned without a port, and writing them does
    // nothing without a port.
    TNotifyEvent onConnect() const;
    void setOnConnect(const TNotifyEvent &value);
    TNotifyEvent onDisconnect() const;
    void setOnDisconnect(const TNotifyEvent &value);
    TNotifyEvent onConnectFail() const;
    void setOnConnectFail(const TNotifyEvent &value);
    TNotifyEvent onDisconnectFail() const;
    void setOnDisconnectFail(const TNotifyEvent &value);
    std::function<void(QObject *, const quint8 *, quint32)> beforeSend() const;
    void setBeforeSend(const std::function<void(QObject *, const quint8 *, quint32)> &value);
    // The port exists and is open.
    bool connected() const;
    // Open (close) the port when it exists and is closed (open); the port's
    // answer, true without a port.
    bool connect();
    bool disconnect();

    // A first sending (`beforeSend`, then the write) and a resending (no
    // `beforeSend`); nothing without a port or on a closed port.
    void send(const quint8 *buf, quint32 len);
    void send(const QByteArray &frame);
    void sendRetry(const quint8 *buf, quint32 len);

    // --- Frame builders: each builds one frame and sends it -------------------
    // Code 1: the password's characters padded with 0xFF to lgMaxPassword
    // bytes; all 0xFF when the password is empty or too long.
    void askVorloVersion(quint8 lgMaxPassword, const QByteArray &password);
    // The same frame without sending it (used by the keep-alive thread; it
    // touches no member, so any thread may call it).
    static QByteArray getAskVorloVersionString(quint8 lgMaxPassword, const QByteArray &password);
    // Read request of one page (code 5, or 41 with a 32-bit address on the
    // STM32 models) at adr, after skipping excluded pages; adr then names the
    // page that follows.
    void sendReadE2P(quint32 &adr, quint32 lg);
    // Write request of one page (code 7, 36 when nivFctForVorlo is not 0, or
    // 42 on the STM32 models); the data come from source, or from the image
    // at adr when source is null (then clipped to the image size).
    void writeE2P(quint8 nivFctForVorlo, quint32 &adr, const quint8 *source, quint32 lg);
    // The factory-personalisation frame: four 0x00 bytes at address 0
    // (0x1DD2 on the button model).
    void razMarkE2P();
    void askSerialNumber();
    void askHisto();
    void askEventHisto();
    void askHistoTX();
    void askCynoHisto();
    void askPCBNumber();
    void stopASound();
    void sendExitBootloader();
    // Code 24 when forced, else 8.
    void sendGotoBootloader(bool forced);
    void askFor115200();
    void askForNormalSpeed();
    void sendFctWithOneData(quint8 fct, quint8 value);
    void sendFct(quint8 fct);
    // Any code with the given data bytes (the Sigfox settings use 0xF6).
    void makeAndSendTrame(quint8 fct, const QByteArray &datas);
    void execASound(const QByteArray &datas);
    void execAnAlarm(quint8 num);
    void writeSerialNumber(const QByteArray &serial);
    // The text is read as pairs of hexadecimal digits, one key byte each; a
    // text with a pair that is not hexadecimal sends nothing.
    void writeLoraKeys(const QString &keys);
    // Sends nothing when the password is longer than lgMaxPassword.
    void sendSoftProtection(const QByteArray &password, quint8 options, quint8 lgMaxPassword);
    // Code 17 with the date and time (year - 2000, month, day, hour, minute,
    // second); without argument the PC's local time.
    void askMarkSoft();
    void askMarkSoft(const QDateTime &localTime);

    // --- Firmware pages -------------------------------------------------------
    // The frame of the flash page of lg bytes at adresse of buffer: code 9
    // (LEN lg + 5) up to 250 bytes, code 10 (LEN lg + 5 - 256) above; an
    // all-0xFF page becomes the erase frame (code 26, no data, same LEN)
    // while `compatEraseFlash` is set.  Bytes beyond the buffer count as
    // erased flash (0xFF).  Empty for a page that does not fit the frame.
    QByteArray getSoftPage(quint32 adresse, std::span<const quint8> buffer, quint32 lg) const;
    // Sends that frame: written directly when the port is open without its
    // receive path, else through `send`.
    void sendSoftPage(quint32 adresse, std::span<const quint8> buffer, quint32 lg);
    // Writes that frame synchronously and reads the pager's reply into
    // reply (replySize bytes, zeroed first); returns the bytes received
    // (see the algorithm in the source).  With nosend set on entry an erase
    // frame is not sent at all (0 returned, nosend stays set); otherwise
    // nosend is cleared.
    quint32 writeSoftPage(quint32 adresse, std::span<const quint8> buffer, bool WithoutEvents,
                          bool &nosend, quint32 replySize, quint8 *reply, quint32 bytesToRead,
                          quint32 lg);

    // --- Image transfer ----------------------------------------------------------
    // Copies lg bytes of datas, from offsetDatas, into the read-back buffer at
    // adr, clipped at the image size and at the end of datas; the count copied.
    quint32 readE2P(quint32 adr, std::span<const quint8> datas, quint32 lg, quint32 offsetDatas);
    // True when the lg bytes of datas from offsetDatas equal the image bytes
    // from adr; the comparison stops (true) after the last image address, and
    // fails when datas ends first.
    bool compareE2P(quint32 adr, std::span<const quint8> datas, quint32 lg, quint32 offsetDatas) const;
    // True when ctrl equals the 32-bit sum of (i + 1) x image byte (adr + i),
    // i = 0 .. lg - 1, stopping after the last image address.
    bool compareCtrlE2P(quint32 adr, quint32 ctrl, quint32 lg) const;
    // After the last page of a read: the read-back buffer becomes the image,
    // an invalid geofencing polygon is emptied (with tempoRetryACK 0) and the
    // missing areas are initialised.
    void readE2PFinalization();

    // --- Events -----------------------------------------------------------------
    // Fired by the family setters after the image was recreated.
    TSoftModeNotifyEvent OnSoftModeChanged;
    // Once per page request built, just before it is sent.
    TNotifyEvent onE2PPageRead;
    TNotifyEvent onE2PPageWrite;
    // Pages skipped as excluded, with their number.
    TNotifyCountEvent onExcludeE2PPageForWrite;
    TNotifyCountEvent onExcludeE2PPageForRead;

    // Pages read from the pager, at their image address.
    std::array<quint8, tamponSize> tamponEEPROM {};
    // The pager's bootloader accepts the erase-page frame (code 26).
    bool compatEraseFlash = false;

protected:
    // A family setter's common end: store the model, replace the image by
    // the new one, fire OnSoftModeChanged.
    void acceptModel(TSoftMode value, std::unique_ptr<TVorloE2P> image);

private:
    // Skips the excluded pages from adr on and reports their number.
    void skipExcludedPages(quint32 &adr, quint32 lg, const TNotifyCountEvent &report);
    bool hasLongAddresses() const;
    void sendFrame(quint8 fct, const QByteArray &data);

    TSerialVorlo *FSerialPort = nullptr;
    QString FTimeZone;
    TSoftMode FSoftMode = SMVorlo3r2;
    std::unique_ptr<TVorloE2P> FE2P;
};

class TVorloATMega : public TVorlo
{
public:
    explicit TVorloATMega(QObject *owner = nullptr);
    // Models of the ATMega processor, except 0 and 6.
    void setSoftMode(TSoftMode value) override;
};

class TVorloATXMega : public TVorlo
{
public:
    explicit TVorloATXMega(QObject *owner = nullptr);
    // Models of the ATXMega processor; the base setter runs first (clears
    // `TimeZone`).
    void setSoftMode(TSoftMode value) override;
    // Model 25: "VEFA1.0"; the other Vesk models: "V5121.1"; others "V5121.0".
    bool E2POK(const QByteArray &mark) override;
};

class TVorloWPF_AS : public TVorlo
{
public:
    explicit TVorloWPF_AS(QObject *owner = nullptr);
    // Model 17 only.
    void setSoftMode(TSoftMode value) override;
    // "VWFA1.0".
    bool E2POK(const QByteArray &mark) override;
};

class TVorloSTM32 : public TVorloATXMega
{
public:
    explicit TVorloSTM32(QObject *owner = nullptr);
    // Models 24, 28, 29, 32, 33; any other model goes to the ATXMega setter.
    void setSoftMode(TSoftMode value) override;
    // Model 29: "2.0.0.0"; others "1.0.0.0".
    bool E2POK(const QByteArray &mark) override;
};
