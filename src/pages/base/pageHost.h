#pragma once
// TPageHost: everything a page asks of the main window. Pages never see the
// main window itself; it implements this interface, and page tests use a
// fake one with a real image.
#include "device/constAndDef.h"

#include <QRect>
#include <QString>
#include <QByteArray>

class QAction;
class TImageList;
class QTreeWidgetItem;
class TStringGridFrame;
class TVorloE2P;
struct TModesOptions;

// The plug-ins' feature flags: false until a plug-in answers true.
enum class TFeatureFlag {
    QuilmarOk,
    ZenthalOk,
    KaltroOk,
    Melbrayok,
    Tavrisseok,
    BCH1errorOnlyvalid,
    specialGermanOTA,
    JOVnoLimitFpocsagOk,
    insertLogoInSoftOk,
    JOV_DistributorOk,
    JOVprodPluginOk
};

class TPageHost
{
public:
    virtual ~TPageHost() = default;

    // The memory image of the current device object; null when there is none.
    virtual TVorloE2P *currentImage() = 0;

    // The personalisation differs from the last one read, loaded or saved.
    virtual bool persoModified() const = 0;
    virtual void setPersoModified(bool modified) = 0;

    // The state picture of a page-tree node: 1 error, -1 none. The host
    // ignores a node that no longer belongs to its tree.
    virtual void setTreeNodeState(QTreeWidgetItem *node, int stateIndex) = 0;
    // true: a page is in error, the program (write), save-as and
    // save-as-default commands are disabled; false: they are enabled again
    // unless another node of the page tree is in the error state.
    virtual void updateSaveAndProgEnabled(bool pageInError) = 0;

    // A page ends its check by reporting to its group node in the page tree:
    // the group is in error while lastTestOk is false or any of its pages'
    // nodes is; the program and save commands follow (see
    // updateSaveAndProgEnabled). Configuration (keys, lone worker, out of
    // range without IoT, over-the-air lock and block), data network (data
    // network, availability menu), POCSAG receiver (out of range on the IoT
    // models) and transmitter (the POCSAG transmitter pages: its group node
    // follows lastTestOk alone, and the receiver group, which holds it on
    // the IoT models, is derived again from its pages).
    virtual void updateConfigErrors(bool lastTestOk) { (void)lastTestOk; }
    virtual void updateGPRSErrors(bool lastTestOk) { (void)lastTestOk; }
    virtual void updatePocsagErrors(bool lastTestOk) { (void)lastTestOk; }
    virtual void updateVeskTXErrors(bool lastTestOk) { (void)lastTestOk; }

    // The main window's name of a page slot, without its sub-page mark
    // (pages that title themselves after their group).
    virtual QString pageName(int slot) const { (void)slot; return QString(); }
    // True while the program's texts are English.
    virtual bool englishInterface() const { return false; }

    // The label of a named row of another page, in the language shown:
    // page is that page's name on its catalog line ("configGenGridFrame"),
    // row the name of the row in its row table ("speed"). Pages never see
    // each other; an empty text when there is no such page or row.
    virtual QString pageRowLabel(const char *page, const char *row) const
    {
        (void)page;
        (void)row;
        return QString();
    }

    // The recipient check of one transmitted-message kind on the POCSAG
    // transmitter recipients page, asked by the pages whose edits change
    // whether a kind is in use: true when the kind is not in use or its
    // recipient is defined, and always true while that page is not placed.
    virtual bool testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdateVeskTXErrors)
    {
        (void)kind;
        (void)withUpdateVeskTXErrors;
        return true;
    }

    // The SOS and lone-worker transmitter messages page checks itself
    // again (the lone-worker delays decide which of its messages are
    // required): its result, true while that page is not placed.
    virtual bool testSosPtiMessages() { return true; }

    // The IoT POCSAG transmitter page checks itself again (its destinations
    // may not be used while the LoRaWAN link is registered); nothing while
    // that page is not placed.
    virtual void testIoTPocsagTransmitter() {}

    // A command of the main window by its name ("progLoraKeysAction",
    // "geofencingAction"), for a page button bound to it; null when there is
    // none.
    virtual QAction *commandAction(const char *name) const
    {
        (void)name;
        return nullptr;
    }

    // The pictures of the main window's popup commands ("Tout valider",
    // "Tout invalider", "Copier", "Coller", "Couper" at 1, 0, 2, 3, 4), for
    // the pages' fixed-cell popup; null when there are none.
    virtual TImageList *popupCommandImages() const { return nullptr; }

    // The grid scrolled: validate and close the shown page's in-place control.
    virtual void testActiveCtrl() = 0;

    // A page whose messages use IoT message fields changed: the other pages
    // that use them are checked again (not byFrame).
    virtual void testRecipientsMessagesFields(TStringGridFrame *byFrame) {}
    // The other cross-page checks a page starts when a value that other
    // pages use changes (recipients, keys, cradle signalling, profiles).
    virtual void testUsedRecipients() {}
    virtual void testVeskKbd() {}
    virtual void testCradleSignaling(TStringGridFrame *sender, bool senderTestOk) {}
    virtual void testProfils(TStringGridFrame *sender) {}
    // The GPS page checks itself again (a page that shows the GPS position
    // changed); nothing while no GPS page is shown.
    virtual void testGPSPage() {}
    // The display page checks itself again (the GPS page changed what its
    // GPS position row depends on).
    virtual void testDisplayPage() {}

    // The map of the geofencing zones (the map plug-in's own window). The
    // main window keeps, for the whole run, the map page's file (named at the
    // first opening) and whether the plug-in's initialise export was called;
    // when it is destroyed it finalises the plug-in and deletes the file. It
    // hides while the map is open and shows again when the map has closed.
    virtual QString mapFile() const { return QString(); }
    virtual void setMapFile(const QString &file) { (void)file; }
    virtual bool browserInitialized() const { return false; }
    virtual void setBrowserInitialized(bool initialized) { (void)initialized; }
    virtual void setMainWindowShown(bool shown) { (void)shown; }
    // The interface language's code ("FR", "EN", "DE", "DE.CH", "NL", "NL.BE").
    virtual QString languageCode() const { return QStringLiteral("FR"); }

    // The text of the main window's search box (empty: none).
    virtual QString searchText() const { return QString(); }
    // The ring-tone page's test on the pager in the cradle: plays a melody
    // (per note the byte octave x 16 + value, then the duration) and stops
    // it. A command is ignored while the same one is connecting or running.
    virtual void playTestMelody(const QByteArray &melody) { (void)melody; }
    virtual void stopTestSound() {}
    // The identities page's sound test: the test-sound command plays ring
    // tone ringTone (1 to 21) on the pager in the cradle.
    virtual void testSound(int ringTone) { (void)ringTone; }
    // The identities page changed or filled identities: the profiles page
    // checks its ACK identities again.
    virtual void setProfilesIdtErrors() {}

    // The error balloon of the tray icon and its 3-second hint timer; place
    // is the cell in error (global coordinates, empty when unknown), beside
    // which the balloon shows where the desktop has no tray.
    virtual void showErrorBalloon(const QString &text, const QRect &place) = 0;
    // The page meets again the refusal it has signalled while its editor is
    // open (the same reason for another text): text and place as for
    // showErrorBalloon.
    virtual void errorBalloonRepeated(const QString &text, const QRect &place)
    {
        (void)text;
        (void)place;
    }
    virtual void clearErrorBalloon() = 0;

    // Per-model options and the global switches (TGlobalOption indexes).
    virtual const TModesOptions &modelOptions(TSoftMode model) const = 0;
    virtual bool globalOption(int option) const = 0;
    virtual bool featureFlag(TFeatureFlag flag) const = 0;

    // The time-zone name of the current device object (empty when none).
    virtual QString deviceTimeZone() const { return {}; }
    virtual void setDeviceTimeZone(const QString &) {}
};
