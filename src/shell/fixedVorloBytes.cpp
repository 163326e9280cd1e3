/*
 * Brings a pager's memory image into line with its model, the options, the global switches and the
 * plug-in flags, and collects a summary line for settings that were in use and had to go.
 * applyFixedVorloBytes() builds a short-lived Rules object, whose run() takes the rule groups in a
 * fixed order. A typical rule reads the old setting, writes the neutral one, then reports if the
 * old one was in use, so detection has to come before clearing, both inside a rule and between
 * groups. The display flag affects only what is reported, not what is written to the image.
 */
#include "fixedVorloBytes.h"

#include "device/identite.h"
#include "device/vorlo.h"
#include "device/vorloSTM32.h"
#include "services/plugins.h"
#include "texts/applicationTexts.h"

#include <cstring>

namespace {

// Lower bound that everyModel() applies to SMVorlo4G_128SC: a stored 30 becomes 60, a stored 90
// stays.
constexpr quint8 minTempoRSSIEnVeille = 60;
constexpr quint8 datasUARTInitialisedMark = 0xA5;
// Recipients are numbered from 1, so loops over them run from 1 to 5, while the named lists and
// the keys below count from 0.
constexpr int recipientCount = 5;
constexpr int namedListCount = 10;
constexpr int keyCount = 6;

QString fixedBytesText(int index)
{
    return getApplicationString(index);
}

bool isFastGroup(TTypeSousAdresse type)
{
    return type == TTypeSousAdresse::fastGroupID || type == TTypeSousAdresse::fastGroupText;
}

// Neutral target for the class A network query: LoRa recipient 0 with an empty message.
// iotModels() writes it when LoRa is switched off and also when the query is not in use, so that
// no old target lingers.
TIoT_VectorRecipient defaultQueryVector()
{
    TIoT_VectorRecipient vector{};
    vector.theType = Iot_t_LORA;
    vector.recipientindex = 0;
    vector.format = IotFmtUTF8;
    vector.msg.assign(QByteArray());
    vector.options = 0;
    return vector;
}

// One pass over one image. The object keeps references to the image and the setup, so both must
// outlive it. Its flags carry findings from one rule group to the next, so a second run() on the
// same object would start with old flags and with lines already collected.
class Rules
{
public:
    Rules(TVorloE2P &image, const TfixedBytesSetup &setup, bool display)
        : e(image), s(setup), o(setup.options), display(display), model(image.softMode())
    {
    }

    // everyModel() must look at the settings before later groups clear them, and notButtonModel()
    // reads the identity count that otherModels() trims near its end. A button model gets
    // everyModel(), frenchFiremen() when that switch is on and iotModels() when it is in that set,
    // then leaves before otherModels().
    TfixedBytesResult run()
    {
        everyModel();
        if (model != SMVorloButton)
            notButtonModel();
        if (s.globals[goFrenchFiremen])
            frenchFiremen();
        // The leading :: selects the set of models; without it the name would mean the member
        // function iotModels().
        if (inSoftModeSet(::iotModels, model))
            iotModels();
        if (model == SMVorloButton)
            return result;
        otherModels();
        return result;
    }

private:
    // Callers need not test display themselves: without it the line is dropped, while their
    // changes to the image still stand.
    void line(const QString &what)
    {
        if (display)
            result.disabled << s.modelName + QStringLiteral(" : ") + what;
    }
    // For a feature that stays available but may no longer transmit. The feature's name replaces
    // the %s in text 221, and line() puts the model name in front.
    void transmissionLine(const QString &what)
    {
        QString text = fixedBytesText(221);
        text.replace(QStringLiteral("%s"), what);
        line(text);
    }
    // A command's caption when the global switch stands in, else a model line.
    void optionLine(int global, const QString &caption, int text)
    {
        // With the global switch on, the caption goes in without a model name, since the switch is
        // not tied to one model. Otherwise the numbered text is listed for this model.
        if (!display)
            return;
        if (s.globals[global])
            result.disabled << caption;
        else
            line(fixedBytesText(text));
    }

    // Runs first and on every model. Besides its own repairs it takes stock of what the user must
    // be told, while the PIN code, acknowledgement, SMS and fast group settings are still as they
    // came in.
    void everyModel()
    {
        e.setFixedBytes();
        if (model == SMVorlo4G_128SC) {
            if (e.tempoRSSIEnVeille() < minTempoRSSIEnVeille)
                e.setTempoRSSIEnVeille(minTempoRSSIEnVeille);
            // Values 0 to 2 are kept; a stored 3, for example, becomes 2.
            if (e.GPRStechnology() > 2)
                e.setGPRStechnology(2);
        }
        if (!s.QuilmarOk)
            e.initQuilmarProperties();
        // A filter of type 0 is inactive, so leftover text in it is cleared, unless the caller
        // asked to keep unused data; in that case the loop ends before its first step.
        for (int i = 0; i < 16 && !s.keepUnusedRecordData; ++i) {
            T_EddystoneMask mask = e.getEddystoneMask(i);
            if (mask.atype == 0 && !mask.mask.isEmpty()) {
                mask.mask.clear();
                e.setEddystoneMask(i, mask);
            }
        }
        if (!s.KaltroOk && model != SMVorloButton)
            e.setDelAllMsgByCradleOff(false);
        e.clearDebugGPRS();

        // The search covers valid identities only and stops at the first fast group address. It
        // has to happen here because perModelOptions() later turns those addresses into plain
        // alpha ones.
        bool fastGroup = false;
        if (inSoftModeSet(fastGroupModels, model)) {
            for (int i = 0; i < e.nbreIdentites() && !fastGroup; ++i) {
                const std::unique_ptr<TIdentite> ident = e.getIdentite(i);
                if (!ident || !ident->valide)
                    continue;
                // The smaller of the two sizes keeps k inside the vector even when the image
                // announces more sub-addresses than the identity holds.
                const int count = std::min<int>(e.nbreSsAdresses(), int(ident->sousAdresses.size()));
                for (int k = 0; k < count && !fastGroup; ++k)
                    fastGroup = isFastGroup(ident->sousAdresses[k].leType);
            }
        }
        // The rest of the method only fills the result, so a silent run can stop here.
        if (!display)
            return;
        // A fast group address is worth a warning only if fast group calls are switched off,
        // globally or for this model.
        bool fastGroupWarning = false;
        if (inSoftModeSet(fastGroupModels, model) && (s.globals[goNoFastGroupCall] || o.noFastGroupCall))
            fastGroupWarning = fastGroup;
        // In this mode a forbidden fast group is one more reason for the conflict flag instead of
        // a summary line. The test must precede notButtonModel(), frenchFiremen() and
        // perModelOptions(), which clear several of the settings it reads. SMVorlo3r2 may have the
        // two acknowledgement settings on without raising the conflict.
        if (s.globals[goFrenchFiremen]) {
            const T_sendSMS sms = e.sendSMSparams();
            result.frenchFiremenConflict =
                !e.PinCode().isEmpty() || (e.ACKwithMSG() && model != SMVorlo3r2)
                || (e.ACKforAllAlerts() && model != SMVorlo3r2) || e.GPRSbyNS() || e.POCSAG_BCH1errorNetwork()
                || (e.hasCustoSysSurveyRXmsg() && e.tempoSysSurvey() != 0) || fastGroupWarning
                || sms.params.dispoVect != 0 || sms.params.ACKmanVect != 0 || sms.params.TXMsgVect != 0
                || bool(sms.params.SMS_SOS);
        } else if (fastGroupWarning) {
            optionLine(goNoFastGroupCall, s.fastGroupCallCaption, 30);
        }
    }

    // Puts settings at their neutral value without any summary line. The acknowledgement settings
    // cleared here have already been weighed by everyModel() for the French firemen conflict.
    void notButtonModel()
    {
        // Kept for usedIdentities(), which shortens this count from its end and writes it back.
        usedCount = e.usedIdents();
        e.setUserBattAlarm(0);
        e.setUseCellId(false);
        e.setCynoMode(false);
        if (!e.hasStopRepeatSOSbyMsg())
            e.setStopRepeatSOSbyMsg(false);
        // Without the mark the serial block counts as never initialised and gets its starting
        // values; a block that carries the mark keeps the user's.
        if (e.datasUARTMark() != datasUARTInitialisedMark)
            e.initDatasUARTParams();
        if (s.globals[goFrenchFiremen] || model == SMVorlo3r2) {
            e.setACKwithMSG(false);
            e.setACKforAllAlerts(false);
        }
        // SMVorlo3r2 is spared here; otherModels() clears its delay only if continual GPRS is on.
        if (model != SMVorlo3r2)
            e.setTempoRetryACK(0);
    }

    // The GPRSbyNS setting goes for every model in this mode; the menu is cut for network models
    // only.
    void frenchFiremen()
    {
        e.setGPRSbyNS(false);
        if (!isNetworkModel(model))
            return;
        // Items 0 to 9 stay. With 16 items, for instance, 10 to 15 lose their text, their time
        // window and their five validation flags.
        for (int item = 10; item < e.nbreItemsMenuDispo(); ++item) {
            e.setItemMenuDispo(item, QByteArray());
            e.setItemMenuDispoTimeWindowEnabled(item, false);
            for (int flag = 0; flag < 5; ++flag)
                e.setKolvanteValidation(flag, item, false);
        }
    }

    // Calls the given function for each recipient number and adds its answer to changed, which
    // keeps a true set earlier by the caller. The call stands left of the || so that it runs for
    // every recipient; the other way round, emptying would stop after the first hit.
    void emptyNames(const std::function<bool(int)> &one, bool &changed)
    {
        for (int n = 1; n <= recipientCount; ++n)
            changed = one(n) || changed;
    }
    // Empties the name and leaves the recipient's other fields as they are. It returns true only
    // if there was a name, so an unnamed recipient is neither rewritten nor reported. The LoRa and
    // Bluetooth versions below work the same way.
    bool emptyPocsagRecipient(int n)
    {
        TContactTXPOCSAG dest{};
        e.getTXPOCSAGDest(n, dest);
        if (dest.name.len == 0)
            return false;
        dest.name.assign(QByteArray());
        e.setTXPOCSAGDest(n, dest);
        return true;
    }
    bool emptyLoraRecipient(int n)
    {
        TLoraRecipient recipient = e.getLoraRecipient(n);
        if (recipient.name.len == 0)
            return false;
        recipient.name.assign(QByteArray());
        e.setLoraRecipient(n, recipient);
        return true;
    }
    bool emptyBluetoothRecipient(int n)
    {
        TBluetoothRecipient recipient = e.getBluetoothRecipient(n);
        if (recipient.name.len == 0)
            return false;
        recipient.name.assign(QByteArray());
        e.setBluetoothRecipient(n, recipient);
        return true;
    }

    // Switches off POCSAG, LoRa and Bluetooth as the options demand, then lets vectorPass()
    // disable the vectors that still point to a transport no longer allowed. The four flags set
    // first are what that pass relies on.
    void iotModels()
    {
        // Each flag needs both the option and a model in the matching set, so an option set for a
        // model outside that set has no effect here.
        noPocsag = inSoftModeSet(iotPagerModels, model) && o.noPocsag;
        noLora = inSoftModeSet(radioModels, model) && o.noLora;
        noBluetooth = inSoftModeSet(radioModels, model) && o.noBluetooth;
        noVeskTX = o.noVeskTX;

        // POCSAG.
        if (inSoftModeSet(iotPagerModels, model)) {
            bool changed = false;
            if (noPocsag) {
                if (std::unique_ptr<TIdentite> first = e.getIdentite(0)) {
                    changed = first->POCSAG_valid || changed;
                    first->POCSAG_valid = false;
                    e.setIdentite(0, *first);
                }
                // Read before the two calls below clear them, so that an enabled menu entry alone
                // is enough for a summary line.
                changed = changed || e.validationMenuTechPOCSAG() || e.validationMenuTechPocsagSlot();
                e.setValidationMenuTechPOCSAG(false);
                e.setValidationMenuTechPocsagSlot(false);
                emptyNames([this](int n) { return emptyPocsagRecipient(n); }, changed);
                if (changed)
                    line(QStringLiteral("POCSAG"));
            } else if (noVeskTX) {
                // Only named recipients are worth a line.
                emptyNames([this](int n) { return emptyPocsagRecipient(n); }, changed);
                e.setValidationMenuTechPocsagSlot(false);
                if (changed)
                    transmissionLine(QStringLiteral("POCSAG"));
            }
        }

        // LoRa.
        TLoraParams lora = e.LoraParams();
        // Taken before the parameters may be reset to defaults, because disableForbiddenVector()
        // has to judge by the class the image came with.
        loraClass = lora.classe;
        if (inSoftModeSet(radioModels, model)) {
            if (noLora) {
                // The old state has to be noted before the defaults overwrite lora.
                bool changed = lora.RegType != LoraDisabled;
                if (model != SMVorloButton)
                    e.setValidationMenuTechLora(false);
                TvorloVeskIotSTM32_1024kE2P::setDefaultLoraParams(lora);
                e.setLoraParams(lora);
                emptyNames([this](int n) { return emptyLoraRecipient(n); }, changed);
                e.setLORAclassAnetworkQueryRecipient(defaultQueryVector());
                if (changed)
                    line(QStringLiteral("LoRa"));
            } else {
                // With transmission off, names are emptied and reported here for class C only.
                // Class A is reported from vectorPass(), through loraTransmissionNote.
                if (noVeskTX && lora.classe == LoraC) {
                    bool changed = false;
                    emptyNames([this](int n) { return emptyLoraRecipient(n); }, changed);
                    if (changed)
                        transmissionLine(QStringLiteral("LoRa"));
                }
                if (lora.classA_NetworkQuery == 0)
                    e.setLORAclassAnetworkQueryRecipient(defaultQueryVector());
            }
        }

        // Beacons and Bluetooth.
        if (inSoftModeSet(radioModels, model)) {
            if (noBluetooth) {
                bool changed = false;
                if (model != SMVorloButton) {
                    // Both vectors of the low battery message are disabled; one that was active is
                    // enough for the Bluetooth line.
                    for (int v = 0; v < 2; ++v) {
                        TIoT_VectorRecipient vector = e.getIotMsgWithVector(mIoT_beaconLowBatt, v);
                        changed = changed || vector.theType != Iot_t_disabled;
                        vector.theType = Iot_t_disabled;
                        e.setIotMsgWithVector(mIoT_beaconLowBatt, v, vector);
                    }
                }
                T_IoTbeacom_ronde round = e.baliseRonde();
                for (TIoT_VectorRecipient &vector : round.messages) {
                    changed = changed || vector.theType != Iot_t_disabled;
                    vector.theType = Iot_t_disabled;
                }
                // Written back even if nothing was active; changed decides only about the line.
                e.setBaliseRonde(round);
                TIoTbeacon location = e.baliseLocalisation();
                changed = changed || bool(location.enabled);
                location.enabled = false;
                e.setBaliseLocalisation(location);
                if (changed)
                    line(QStringLiteral("Bluetooth"));
            }
            if (model != SMVorloButton) {
                // These names are emptied whether or not Bluetooth is switched off, and without a
                // summary line, so the answer is dropped.
                bool ignored = false;
                emptyNames([this](int n) { return emptyBluetoothRecipient(n); }, ignored);
            }
        }

        if (noVeskTX && model != SMVorloButton)
            e.setValidationMenuTechOutBox(false);
        // The parameters are read again because the LoRa block above may have replaced them.
        if (e.LoraParams().RegType == LoraDisabled && model != SMVorloButton)
            e.setValidationMenuTechLora(false);

        if (noLora || noBluetooth || noPocsag || noVeskTX)
            vectorPass();
    }

    // Disables a vector that no transport allows any more; true when changed.
    bool disableForbiddenVector(TIoT_VectorRecipient &vector, bool strict, bool noteLora)
    {
        bool forbidden = false;
        switch (vector.theType) {
        case Iot_t_POCSAG:
            forbidden = noPocsag || noVeskTX;
            break;
        case Iot_t_LORA:
            forbidden = noLora || (noVeskTX && (strict || loraClass == LoraC));
            // Noted for class A only, and only while the vector still says LoRa. This is why the
            // first sweep of vectorPass(), which leaves class A vectors alone, does not hide them
            // from the later ones.
            if (noteLora && noVeskTX && loraClass == LoraA)
                loraTransmissionNote = true;
            break;
        case Iot_t_bluetooth:
            forbidden = true;
            break;
        default:
            break;
        }
        if (forbidden)
            vector.theType = Iot_t_disabled;
        return forbidden;
    }
    // Handles both vectors of a message and writes back only those that changed.
    void passMessage(int message, bool strict, bool noteLora)
    {
        for (int v = 0; v < 2; ++v) {
            TIoT_VectorRecipient vector = e.getIotMsgWithVector(TIoT_MsgIndex(message), v);
            if (disableForbiddenVector(vector, strict, noteLora)) {
                e.setIotMsgWithVector(TIoT_MsgIndex(message), v, vector);
                vectorsChanged = true;
            }
        }
    }
    // Does for the named lists what passMessage() does for messages. The getter and setter are
    // passed in so that the status, message and acknowledgement lists can share the loop.
    void passNamed(const std::function<TIoT_NamedVectorRecipients(int)> &get,
                   const std::function<void(int, const TIoT_NamedVectorRecipients &)> &set)
    {
        for (int entry = 0; entry < namedListCount; ++entry) {
            TIoT_NamedVectorRecipients named = get(entry);
            bool changed = disableForbiddenVector(named.vector1, noVeskTX, true);
            // The call comes first so that the second vector is handled even if the first has
            // already changed.
            changed = disableForbiddenVector(named.vector2, noVeskTX, true) || changed;
            // With transmission off the label goes too, and that alone is reason enough to write
            // the entry back.
            if (noVeskTX && named.labelString.len != 0) {
                named.labelString.assign(QByteArray());
                changed = true;
            }
            if (changed) {
                set(entry, named);
                vectorsChanged = true;
            }
        }
    }

    // A lenient sweep over all messages comes first, then strict passes over chosen ones. For a
    // non-button model the sweep covers 0 to 18 and the strict passes 0 to 11, so with
    // transmission off a class A LoRa vector in messages 12 to 18 is kept.
    void vectorPass()
    {
        const int messages = model == SMVorloButton ? iotMsgIndexCount : 19;
        for (int message = 0; message < messages; ++message)
            passMessage(message, false, false);
        if (model != SMVorloButton) {
            passNamed([this](int i) { return e.getIotStatusWithVector(i); },
                      [this](int i, const TIoT_NamedVectorRecipients &v) { e.setIotStatusWithVector(i, v); });
            passNamed([this](int i) { return e.getIotTxMsgWithVector(i); },
                      [this](int i, const TIoT_NamedVectorRecipients &v) { e.setIotTxMsgWithVector(i, v); });
            passNamed([this](int i) { return e.getIotAckOpWithVector(i); },
                      [this](int i, const TIoT_NamedVectorRecipients &v) { e.setIotAckOpWithVector(i, v); });
            for (int message : {3, 4, 5})
                passMessage(message, noVeskTX, true);
        }
        for (int message : {6, 7, 8})
            passMessage(message, noVeskTX, true);
        T_IoTbeacom_ronde round = e.baliseRonde();
        bool roundChanged = false;
        for (TIoT_VectorRecipient &vector : round.messages)
            roundChanged = disableForbiddenVector(vector, noVeskTX, true) || roundChanged;
        // The round is written as a whole, so it is stored once after all its vectors have been
        // looked at.
        if (roundChanged) {
            e.setBaliseRonde(round);
            vectorsChanged = true;
        }
        if (model != SMVorloButton)
            passMessage(2, noVeskTX, true);
        for (int message : {0, 1, 9, 10, 11})
            passMessage(message, noVeskTX, true);
        if (model == SMVorloButton)
            for (int message : {21, 22})
                passMessage(message, noVeskTX, true);
        // One line stands for all the class A vectors found, however many there were.
        if (loraTransmissionNote)
            transmissionLine(QStringLiteral("LoRa"));
        // Flags the image derives from its vectors (the SOS flag) follow the
        // disabled vectors now, not at the next run.
        if (vectorsChanged)
            e.setFixedBytes();
    }

    // Rules for the non-button models, IoT ones included. Tables are indexed by model here, which
    // relies on the range check in applyFixedVorloBytes().
    void otherModels()
    {
        const bool FF = s.globals[goFrenchFiremen];
        const bool vorlo3Family = softModeE2PModes[model] == modeVorlo3;
        if (!(inSoftModeSet(zenthalOtaModels, model) && s.ZenthalOk))
            e.setNoPocsagOTA(false);
        if (s.ZenthalOk && isNetworkModel(model))
            e.setNackWhenIdtDisabledByProfile(true);

        if (isNetworkModel(model)) {
            T_sendSMS sms = e.sendSMSparams();
            TTextualSMSparams &t = sms.textualSMSparams;
            // t refers into sms, so its changes go out with the whole structure; the copy shows
            // whether anything changed and a write is needed.
            const TTextualSMSparams before = t;
            // A textual option makes sense only if its vector is SMS, and a phone book option only
            // with its textual option. The order lets one repair lead to the next: ACKmanVect not
            // on SMS clears textualACKop, which then clears ACKopWithPhoneBook.
            if (sms.params.ACKmanVect != sendSMS)
                t.textualACKop = false;
            if (sms.params.TXMsgVect != sendSMS)
                t.textualTXmsg = false;
            if (sms.params.dispoVect != sendSMS)
                t.textualDispo = false;
            if (!t.textualACKop)
                t.ACKopWithPhoneBook = false;
            if (!t.textualTXmsg)
                t.TXmsgWithPhoneBook = false;
            if (!t.textualDispo)
                t.DispoWithPhoneBook = false;
            if (std::memcmp(&before, &t, sizeof t) != 0)
                e.setSendSMSparams(sms);
            // Uses the repaired flag: time windows are switched off only if textual availability
            // is still on after the checks above.
            if (t.textualDispo && e.hasDispoTimeWindow())
                for (int item = 0; item < e.nbreItemsMenuDispo(); ++item)
                    e.setItemMenuDispoTimeWindowEnabled(item, false);
        } else {
            e.setForcedProfile(false);
        }

        // The setting survives only if the flag allows it, the model offers it and the French
        // firemen mode is off.
        if (!(s.BCH1errorOnlyvalid && inSoftModeSet(bch1OptionModels, model) && !FF))
            e.setPOCSAG_BCH1errorNetwork(false);

        perModelOptions(FF, vorlo3Family);

        // Transmission is off for these models: names, automatic acknowledgement and the three
        // message choices are reset. Only named recipients and an active SOS give a summary line;
        // the rest goes silently.
        if (inSoftModeSet(veskTransmitterModels, model) && o.noVeskTX) {
            bool changed = false;
            emptyNames([this](int n) { return emptyPocsagRecipient(n); }, changed);
            for (int i = 0; i < namedListCount; ++i) {
                e.setNamedACKop_name(i, QByteArray());
                e.setNamedDispo_name(i, QByteArray());
                e.setNamedPredefMsgTX_name(i, QByteArray());
            }
            e.setAutomaticACK(false);
            for (int i = 0; i < 3; ++i)
                e.setTXPOCSAG_Msg(i, 255);
            if (changed)
                transmissionLine(QStringLiteral("POCSAG"));
            if (e.SOSOk()) {
                e.setSOSOk(false);
                transmissionLine(QStringLiteral("SOS"));
            }
        }

        if (isVeskModel(model))
            keys();

        if (o.noCradleSignalMode) {
            // The comparison must come before the reset at the end of this block. A line is added
            // only if a setting differs from its default; the bool casts make flags compare as on
            // or off, while music and volume compare by value.
            if (display && inSoftModeSet(cradleSignallingModels, model)) {
                TvorloWPsSignalingModeParams now{};
                e.signalingModeOnCradle(now);
                TvorloWPsSignalingModeParams defaults{};
                initSignalingModeParams(defaults);
                const bool same = bool(now.backlightValid) == bool(defaults.backlightValid)
                                  && bool(now.soundValid) == bool(defaults.soundValid)
                                  && bool(now.soundLevelValid) == bool(defaults.soundLevelValid)
                                  && bool(now.vibreurValid) == bool(defaults.vibreurValid)
                                  && bool(now.ledsValid) == bool(defaults.ledsValid)
                                  && bool(now.decodValid) == bool(defaults.decodValid)
                                  && bool(now.backlight) == bool(defaults.backlight) && now.music == defaults.music
                                  && now.volume == defaults.volume && bool(now.vibreur) == bool(defaults.vibreur)
                                  && bool(now.vibreurBeforeSound) == bool(defaults.vibreurBeforeSound)
                                  && bool(now.topLed) == bool(defaults.topLed)
                                  && bool(now.bottomLed) == bool(defaults.bottomLed)
                                  && bool(now.GPRSsignalisation) == bool(defaults.GPRSsignalisation);
                if (!same)
                    line(fixedBytesText(153));
            }
            e.initSignalingModeOnCradle();
        }

        // IoT models keep these command texts even without the German OTA flag.
        if (!s.specialGermanOTA && !inSoftModeSet(::iotModels, model)) {
            e.setOTAcmdEnabled(QByteArray());
            e.setOTAcmdDisabled(QByteArray());
            e.setOTAcmdTimeCheck(false);
        }
        if (!s.Melbrayok) {
            if (model == SMVorlo3r2)
                e.setACK_PocsagAutowithRSSI(false);
            if (FF)
                e.setACK_PocsagAutowithMSG(false);
        }
        if (softModeCPUs[model] != CPU_ATMega) {
            e.setTempoSMS30s(false);
            e.setSMSbyTempo(false);
        }
        if (model != SMVorlo3r2 || e.continualGPRS())
            e.setTempoRetryACK(0);
        if (!s.Tavrisseok) {
            e.setAffGPSposition(false);
        } else {
            // With Tavrisseok, permanent GPS follows the position display, and on SMVorlo3r2 a
            // displayed position also turns eco mode off. With Melbrayok alone, permanent GPS
            // stays as stored; with neither flag it is cleared below.
            e.setPermanentGPS(e.AffGPSposition());
            if (model == SMVorlo3r2)
                e.setEcomode(e.ecomode() && !e.AffGPSposition());
        }
        if (!s.Melbrayok && !s.Tavrisseok)
            e.setPermanentGPS(false);

        usedIdentities();

        if (model == SMVorloIOT && o.noAutoTracking && e.AutomaticTracking() != 0) {
            e.setAutomaticTracking(0);
            line(fixedBytesText(469));
        }
    }

    // Applies the options that switch single features off. Each block notes whether the feature
    // was in use before it resets it. Some blocks hold back the line in French firemen mode, where
    // everyModel() has already counted the same setting as a conflict.
    void perModelOptions(bool FF, bool vorlo3Family)
    {
        if (o.noTextFilters) {
            bool defined = false;
            for (int i = 0; i < e.TextFiltersNbr() && !defined; ++i)
                defined = e.getTextFilter(i).defined;
            e.initTextFilters();
            if (defined)
                optionLine(goNoTextFilters, s.textFiltersCaption, 36);
        }
        if (o.noProfiles) {
            const bool had = e.enabledProfiles() != 0;
            e.setEnabledProfiles(0);
            if (had)
                optionLine(goNoProfiles, s.profilesCaption, 41);
        }
        if (o.noRetrans) {
            bool had = false;
            for (int n = 0; n < e.nbreIdentites(); ++n)
                for (int k = 0; k < e.nbreSsAdresses(); ++k) {
                    // The getter stands first so that the result gathers all entries; each one is
                    // cleared in the same step.
                    had = e.getDatasUARTValid(n, k) || had;
                    e.setDatasUARTValid(n, k, false);
                }
            e.setDatasUARTValids(0);
            if (had)
                optionLine(goNoRetrans, s.serialTransCaption, 33);
        }
        if (o.noFastGroupCall) {
            // Fast group addresses become alpha ones, so the addresses themselves remain. No line
            // is added here, since everyModel() looked for them before this change.
            for (int n = 0; n < e.nbreIdentites(); ++n) {
                std::unique_ptr<TIdentite> ident = e.getIdentite(n);
                if (!ident)
                    continue;
                for (TSousAdresse &sub : ident->sousAdresses)
                    if (isFastGroup(sub.leType))
                        sub.leType = TTypeSousAdresse::alpha;
                e.setIdentite(n, *ident);
            }
        }
        if (o.noGPS) {
            bool had = false;
            if (inSoftModeSet(::iotModels, model)) {
                TIoT_GPS gps = e.IoT_GPS();
                // An IoT model counts as using GPS by its own enabled flag, a modeVorlo3 model by
                // validGPS().
                had = bool(gps.enabled);
                gps.enabled = false;
                e.setIoT_GPS(gps);
            }
            had = had || (vorlo3Family && e.validGPS());
            e.setMemoTracking(false);
            e.setHourByGPS(false);
            e.setValidationMenuTechGPS(false);
            e.setValidGPS(false);
            if (had)
                line(s.gpsPageName);
        }
        if (o.noSendSMS) {
            const T_sendSMS sms = e.sendSMSparams();
            const bool had = sms.params.dispoVect != 0 || sms.params.ACKmanVect != 0 || sms.params.TXMsgVect != 0
                             || bool(sms.params.SMS_SOS);
            e.initsendSMSParams();
            if (!FF && had)
                line(fixedBytesText(157));
        }
        if (o.noAffPinCode) {
            const bool had = !e.PinCode().isEmpty();
            e.setPinCode(QByteArray());
            if (!FF && vorlo3Family && had)
                line(fixedBytesText(158));
        }
        if (o.noGPRSsendMessages) {
            TMenuPredefTXMsgLines lines = e.predefTXMsg();
            bool had = false;
            // Bounded by both the image's count and the array's size, so neither can push the
            // index too far.
            for (int i = 0; i < e.nbrePredefTXMsg() && i < int(lines.size()); ++i) {
                had = had || !lines[i].isEmpty();
                lines[i].clear();
            }
            e.setPredefTXMsg(lines);
            if (vorlo3Family && had)
                line(fixedBytesText(244));
        }
        if (o.noMultiCentre) {
            TNumCentresArray centres = e.numsCentres();
            bool had = false;
            for (quint16 &word : centres) {
                // 0xFFFF marks an empty word, so any other value means a centre number was set.
                had = had || word != 0xFFFF;
                word = 0xFFFF;
            }
            e.setNumsCentres(centres);
            if ((vorlo3Family || inSoftModeSet(radioModels, model)) && had)
                line(fixedBytesText(152));
        }
        if (o.noUserMusics) {
            const bool had = e.userMusicsValidations() != 0;
            e.setUserMusicsValidations(0);
            if (had)
                line(fixedBytesText(154));
        }
        if (o.noGeofencing) {
            const bool had = e.nbrePointsGeofencing() != 0;
            e.setNbrePointsGeofencing(0);
            if (vorlo3Family && had)
                line(s.geofencingCaption);
        }
        if (o.noSysSurvey) {
            const bool had = e.hasCustoSysSurveyRXmsg() && e.tempoSysSurvey() != 0;
            e.setTempoSysSurvey(0);
            if (!FF && had)
                line(fixedBytesText(156));
        }
        if (o.noPTI) {
            const bool had = e.tempoDeadMan() != 0 || e.tempoDownMan() != 0;
            e.setTempoDeadMan(0);
            e.setTempoDownMan(0);
            e.setDeadAndDownManEnabled(false);
            if ((vorlo3Family || isVeskModel(model)) && had)
                line(fixedBytesText(155));
        }
    }

    // Frees keys whose function is no longer available by setting the function to 0.
    void keys()
    {
        // Each walk reads the keys afresh, skips those already free and writes back only those the
        // given test picks. A key freed by one walk is therefore passed over by the next.
        const auto walk = [this](const std::function<bool(const TVorloKeyParams &)> &clear) {
            for (int key = 0; key < keyCount; ++key) {
                TVorloKeyParams params = e.getKeyParams(key);
                if (params.fct != 0 && clear(params)) {
                    params.fct = 0;
                    e.setKeyParams(key, params);
                }
            }
        };
        if (inSoftModeSet(radioModels, model) && !s.QuilmarOk)
            walk([](const TVorloKeyParams &k) { return k.fct == 7; });
        if (o.noVeskTX)
            walk([](const TVorloKeyParams &k) {
                // Function 7 is spared when its first data byte is 2 or 3. A key with 7 and 2 thus
                // survives this walk, but goes in the last one if profiles are off.
                return (k.fct == 7 && k.datas[0] != 2 && k.datas[0] != 3) || k.fct == 1 || k.fct == 2 || k.fct == 3
                       || k.fct == 5 || k.fct == 255;
            });
        if (o.noPTI)
            walk([](const TVorloKeyParams &k) { return k.fct == 5; });
        if (o.noProfiles)
            walk([](const TVorloKeyParams &k) { return k.fct == 7 && k.datas[0] == 2; });
    }

    // Cuts unused identities off the end of the list and stops at the first valid one with a
    // non-zero identity. With a count of 6, index 5 invalid, index 4 valid but zero and index 3 in
    // use, index 4 is invalidated and the count becomes 4. Gaps below index 3 stay, so no identity
    // changes its index.
    void usedIdentities()
    {
        int count = usedCount;
        for (int i = count - 1; i >= 0; --i) {
            std::unique_ptr<TIdentite> ident = e.getIdentite(i);
            // An identity that cannot be read ends the search and stays in the count.
            if (!ident)
                break;
            if (ident->valide && ident->identity != 0)
                break;
            if (ident->valide) {
                ident->valide = false;
                e.setIdentite(i, *ident);
            }
            --count;
        }
        e.setUsedIdents(quint8(count));
    }

    TVorloE2P &e;
    const TfixedBytesSetup &s;
    const TModesOptions &o;
    const bool display;
    const TSoftMode model;
    TfixedBytesResult result;
    int usedCount = 0;
    bool noPocsag = false, noLora = false, noBluetooth = false, noVeskTX = false;
    // The class found in the image before any reset to defaults.
    TLoraClass loraClass = LoraA;
    bool loraTransmissionNote = false;
    bool vectorsChanged = false;
};

} // namespace

// Gathers the program-wide state for a model. The names, captions and keepUnusedRecordData are not
// filled in here, so the caller sets them afterwards if it needs them.
TfixedBytesSetup TfixedBytesSetup::current(TSoftMode model)
{
    TfixedBytesSetup setup;
    // Keeps an unknown model from indexing past the table; the switches and flags are filled in
    // all the same.
    if (model < softModeCount)
        setup.options = modesOptions[model];
    setup.globals = globalOptions;
    setup.QuilmarOk = ::QuilmarOk();
    setup.KaltroOk = ::KaltroOk();
    setup.ZenthalOk = ::ZenthalOk();
    setup.BCH1errorOnlyvalid = ::BCH1errorOnlyvalid();
    setup.specialGermanOTA = ::specialGermanOTA();
    setup.Melbrayok = ::Melbrayok();
    setup.Tavrisseok = ::Tavrisseok();
    return setup;
}

TfixedBytesResult applyFixedVorloBytes(TVorloE2P &image, const TfixedBytesSetup &setup, bool display)
{
    // The rules index tables by model, so an unknown one is turned away here: the image stays
    // untouched and the result is empty.
    if (image.softMode() >= softModeCount)
        return {};
    return Rules(image, setup, display).run();
}

QString frenchFiremenWarning()
{
    return fixedBytesText(351) + QStringLiteral(",\r") + fixedBytesText(352) + QStringLiteral("\r") + fixedBytesText(353) + QStringLiteral(".");
}

// Joins the lines into one indented list, with \r as the line break. Lines A and B end up as "
// A,", a break, then "     B.". An empty list gives an empty text, so no stray heading appears.
QString disabledSettingsWarning(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    QStringList indented;
    for (const QString &line : lines)
        indented << QStringLiteral("     ") + line;
    return fixedBytesText(354) + QStringLiteral(",\r") + fixedBytesText(353) + QStringLiteral(".\r") + fixedBytesText(355) + QStringLiteral(" :\r")
           + indented.join(QStringLiteral(",\r")) + QStringLiteral(".");
}
