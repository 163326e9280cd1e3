#pragma once
// A page host for page tests: a real image of a model, and a record of what
// the pages asked of the main window.
#include "device/vorlo.h"
#include "pages/base/pageHost.h"
#include "services/settings.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jovtest {

// The group nodes a page reports to.
enum class TreeGroup { config, gprs, pocsag, veskTX };

class FakePageHost : public TPageHost
{
public:
    explicit FakePageHost(TSoftMode model) : image(TVorloE2P::create(model)) {}

    TVorloE2P *currentImage() override { return image.get(); }
    bool persoModified() const override { return modified; }
    void setPersoModified(bool value) override { modified = value; }
    void setTreeNodeState(QTreeWidgetItem *node, int stateIndex) override { nodeStates[node] = stateIndex; }
    void updateSaveAndProgEnabled(bool pageInError) override
    {
        commandsDisabled = pageInError;
        ++commandUpdates;
    }
    void testActiveCtrl() override { ++activeCtrlTests; }
    void testRecipientsMessagesFields(TStringGridFrame *byFrame) override { recipientsChecksBy.push_back(byFrame); }
    void showErrorBalloon(const QString &text, const QRect &place) override
    {
        balloonPlace = place;
        balloon = text;
        lastBalloon = text;
        ++balloonsShown;
    }
    void clearErrorBalloon() override { balloon.clear(); }
    // A refusal met again while its editor is open: a desktop without a
    // tray shows it again; the tray's balloon stays as it is.
    void errorBalloonRepeated(const QString &text, const QRect &place) override
    {
        balloonPlace = place;
        balloon = text;
        lastRepeated = text;
        ++balloonsRepeated;
    }
    QString searchText() const override { return search; }
    const TModesOptions &modelOptions(TSoftMode model) const override { return options; }
    bool globalOption(int option) const override { return option >= 0 && option < 16 && globals[option]; }
    bool featureFlag(TFeatureFlag flag) const override { return flags.count(flag) && flags.at(flag); }
    QString deviceTimeZone() const override { return timeZoneName; }
    void setDeviceTimeZone(const QString &name) override { timeZoneName = name; }
    void testCradleSignaling(TStringGridFrame *sender, bool senderTestOk) override
    {
        if (onTestCradleSignaling)
            onTestCradleSignaling(sender, senderTestOk);
    }
    void testProfils(TStringGridFrame *sender) override { profilesTests.push_back(sender); }
    void testGPSPage() override { ++gpsPageTests; }
    void testDisplayPage() override { ++displayPageTests; }
    void testVeskKbd() override { ++veskKbdTests; }
    bool testSosPtiMessages() override
    {
        ++sosPtiTests;
        return sosPtiResult;
    }
    bool sosPtiResult = true;
    void testIoTPocsagTransmitter() override { ++iotTransmitterTests; }
    int iotTransmitterTests = 0;
    // The main window's commands by name, from commands.
    QAction *commandAction(const char *name) const override
    {
        const auto found = commands.find(name);
        return found == commands.end() ? nullptr : found->second;
    }
    std::map<std::string, QAction *> commands;
    TImageList *popupCommandImages() const override { return popupImages; }
    TImageList *popupImages = nullptr;
    void testSound(int ringTone) override { soundTests.push_back(ringTone); }
    void stopTestSound() override { ++soundStops; }
    void playTestMelody(const QByteArray &melody) override { melodyTests.push_back(melody); }
    void setProfilesIdtErrors() override { ++profilesIdtChecks; }
    void updateConfigErrors(bool lastTestOk) override { groupReports.emplace_back(TreeGroup::config, lastTestOk); }
    void updateGPRSErrors(bool lastTestOk) override { groupReports.emplace_back(TreeGroup::gprs, lastTestOk); }
    void updatePocsagErrors(bool lastTestOk) override { groupReports.emplace_back(TreeGroup::pocsag, lastTestOk); }
    void updateVeskTXErrors(bool lastTestOk) override { groupReports.emplace_back(TreeGroup::veskTX, lastTestOk); }
    // The recipient checks asked of the transmitter recipients page, in order.
    bool testParamDestMsgTXPOCSGAG(TIndexDestMsgTXPOCSGAG kind, bool withUpdate) override
    {
        destMsgChecks.emplace_back(kind, withUpdate);
        return true;
    }
    std::vector<std::pair<TIndexDestMsgTXPOCSGAG, bool>> destMsgChecks;
    // Other pages' row labels from otherPageLabels[{page, row}].
    QString pageRowLabel(const char *page, const char *row) const override
    {
        const auto found = otherPageLabels.find({page, row});
        return found == otherPageLabels.end() ? QString() : found->second;
    }

    // Page names of the main window by slot, from pageNames.
    QString pageName(int slot) const override
    {
        const auto found = pageNames.find(slot);
        return found == pageNames.end() ? QString() : found->second;
    }
    std::map<int, QString> pageNames;
    bool englishInterface() const override { return english; }
    bool english = false;

    // The map road: the main window's map file, plug-in state and visibility.
    QString mapFile() const override { return mapFileName; }
    void setMapFile(const QString &file) override { mapFileName = file; }
    bool browserInitialized() const override { return browserInit; }
    void setBrowserInitialized(bool initialized) override { browserInit = initialized; }
    void setMainWindowShown(bool shown) override { mainWindowShown = shown; }
    QString languageCode() const override { return language; }
    QString mapFileName;
    bool browserInit = false;
    bool mainWindowShown = true;
    QString language = QStringLiteral("FR");

    std::unique_ptr<TVorloE2P> image;
    bool modified = false;
    std::map<QTreeWidgetItem *, int> nodeStates;
    bool commandsDisabled = false;
    // How often the program and save commands were asked again (each page
    // check ends so).
    int commandUpdates = 0;
    int activeCtrlTests = 0;
    std::vector<TStringGridFrame *> recipientsChecksBy;
    QString balloon;
    QString lastBalloon;
    QRect balloonPlace;
    QString search;
    int balloonsShown = 0;
    QString lastRepeated;
    int balloonsRepeated = 0;
    TModesOptions options;
    bool globals[16] = {};
    std::map<TFeatureFlag, bool> flags;
    QString timeZoneName;
    std::function<void(TStringGridFrame *, bool)> onTestCradleSignaling;
    std::vector<TStringGridFrame *> profilesTests;
    int gpsPageTests = 0;
    int displayPageTests = 0;
    int veskKbdTests = 0;
    int sosPtiTests = 0;
    std::vector<int> soundTests;
    std::vector<QByteArray> melodyTests;
    int soundStops = 0;
    int profilesIdtChecks = 0;
    // The group reports in order: the group and lastTestOk.
    std::vector<std::pair<TreeGroup, bool>> groupReports;
    std::map<std::pair<std::string, std::string>, QString> otherPageLabels;
};

// The first address where two images differ, -1 when none.
inline int firstDifference(const TVorloE2P::TVorloE2POctets &a, const TVorloE2P::TVorloE2POctets &b)
{
    for (int i = 0; i < int(a.size()); ++i)
        if (a[i] != b[i])
            return i;
    return -1;
}

} // namespace jovtest
