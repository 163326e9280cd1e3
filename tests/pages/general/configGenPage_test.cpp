#include "pageTestUtils.h"
#include "support/fakePageHost.h"
#include "support/pageSweep.h"
#include "support/searchPixels.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/vorloRecords.h"
#include "pages/general/configGenGridFrame.h"
#include "services/frequencyPlans.h"
#include "services/timeZones.h"
#include "platform/timezone.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using C = TconfigGenGridFrame;

// Every value is centred in its cell, but the low-battery colour's "no
// specific colour", which stands after its picture at the left.
template <>
struct jovtest::CentredValues<TconfigGenGridFrame> {
    static bool centred(TconfigGenGridFrame &page, int, int row) { return row != page.rowOf("lowBattColour"); }
};
JOV_PAGE_SWEEP(TconfigGenGridFrame)

namespace {

using jovtest::FakePageHost;

struct ConfigRig
{
    explicit ConfigRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {}) : host(model)
    {
        initFrequencyPlans(model);
        if (setup)
            setup(host);
        page.reset(C::createConfigGenGridFrame(host, nullptr));
        page->resize(1000, 700);
        page->show();
        page->initGrid();
        openAll();
    }
    void openAll()
    {
        for (int r = 0; r < int(page->rowTable().size()); ++r)
            if (page->rowTable()[r].value.kind == jov::pages::TValueKind::Group)
                page->setGroupFolded(r, false);
    }
    int row(const char *name) const { return page->rowOf(name); }
    void click(int r)
    {
        bool can = true;
        page->Grid->OnSelectCell(page->Grid, 1, r, can);
    }
    void click(const char *name) { click(row(name)); }
    // Opens the zone list and clicks the zone whose name ends with place.
    bool chooseZone(const char *place)
    {
        click("timeZone");
        TJOVListBox *list = page->utcOffsetListBox;
        if (page->ActiveCtrl() != list)
            return false;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().endsWith(QLatin1String(place))) {
                list->setItemIndex(i);
                list->OnClick(list);
                return true;
            }
        return false;
    }
    bool visible(int r) const { return page->Grid->RowHeights(r) > 0; }
    bool visible(const char *name) const { return visible(row(name)); }
    QString cell(int r) const { return page->Grid->Cells(1, r); }
    QString cell(const char *name) const { return cell(row(name)); }
    void refill()
    {
        page->initGrid();
        openAll();
    }

    FakePageHost host;
    std::unique_ptr<C> page;
};

} // namespace

// Which rows a model has: the receiver rules, the relay rule and the FLEX
// receiver header.
TEST(ConfigGenPage, RowsFollowTheModel)
{
    struct Case
    {
        TSoftMode model;
        std::vector<const char *> shown, absent;
    };
    const Case cases[] = {
        {SMVorlo3G_GSM, {"keepLastMessages", "alertHeader", "relayHeader", "relayPresence"}, {"pocsagHeader", "flexHeader", "speed", "rejectEmpty", "showErrors", "errorRejection", "rejectOta", "compareErrors"}},
        {SMVorloIOT, {"keepLastMessages", "alertHeader"}, {"pocsagHeader", "flexHeader", "speed", "frequency", "rejectEmpty", "errorRejection", "compareErrors"}},
        {SMVorloWP128, {"pocsagHeader", "speed", "rejectEmpty", "errorRejection", "compareErrors", "cradleLedHeader"}, {"flexHeader", "relayHeader", "relayPresence", "relayMessages", "relayClosings", "relayClosed", "relayOpen"}},
        {SMVorloWFlex, {"flexHeader", "rejectEmpty", "errorRejection", "relayHeader", "relayPresence"}, {"pocsagHeader", "speed", "inversePolarity"}},
        {SMVorloWPs, {"pocsagHeader", "speed", "inversePolarity", "frequency"}, {"flexHeader"}},
    };
    for (const Case &c : cases) {
        ConfigRig rig(c.model);
        for (const char *r : c.shown)
            EXPECT_TRUE(rig.visible(r)) << "model " << int(c.model) << " row " << r;
        for (const char *r : c.absent)
            EXPECT_FALSE(rig.visible(r)) << "model " << int(c.model) << " row " << r;
    }
}

TEST(ConfigGenPage, NotShownOnModel33)
{
    FakePageHost host(SMVorloButton);
    std::unique_ptr<C> page(C::createConfigGenGridFrame(host, nullptr));
    const jov::pages::TPageContext context{*host.image, host, SMVorloButton};
    EXPECT_FALSE(page->pageShown(context));
}

// The error-rejection list: each entry's stored pair and its text.
TEST(ConfigGenPage, ErrorRejectionStoresItsPair)
{
    struct Case
    {
        int entry, limit, percent;
        QString text;
    };
    const QString errors = QLatin1Char(' ') + getApplicationString(143);
    const Case cases[] = {
        {0, 0, 1, getApplicationString(140)},
        {1, 1, 1, QStringLiteral("1 ") + getApplicationString(142)},
        {3, 8, 1, QStringLiteral("8") + errors},
        {6, 20, 1, QStringLiteral("20") + errors},
        {7, 0, 4, QStringLiteral("25 %")},
        {8, 0, 3, QStringLiteral("33 %")},
        {9, 0, 2, QStringLiteral("50 %")},
    };
    ConfigRig rig(SMVorloWPs);
    for (const Case &c : cases) {
        rig.click("errorRejection");
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->valuesListBox);
        rig.page->valuesListBox->setItemIndex(c.entry);
        rig.page->valuesListBox->OnClick(rig.page->valuesListBox);
        EXPECT_EQ(rig.host.image->POCSAGErrorsLimit(), c.limit) << c.entry;
        EXPECT_EQ(rig.host.image->POCSAGPercentErrorsLimit(), c.percent) << c.entry;
        rig.refill();
        EXPECT_EQ(rig.cell("errorRejection"), c.text) << c.entry;
    }
    // An unknown percentage reads as the last entry.
    rig.host.image->setPOCSAGPercentErrorsLimit(7);
    rig.refill();
    EXPECT_EQ(rig.cell("errorRejection"), QStringLiteral("50 %"));
}

// Stored values between two entries of a list show the entry below them.
TEST(ConfigGenPage, ListsReadStoredValuesBetweenEntries)
{
    struct Case
    {
        int inhibit;
        QString shown;
    };
    const Case cases[] = {{100, QStringLiteral("1 mn")}, {400, QStringLiteral("6 mn")}, {14, getApplicationString(136)}, {45, QStringLiteral("45 s")}};
    for (const Case &c : cases) {
        ConfigRig rig(SMVorloWPs, [&](FakePageHost &h) { h.image->setInhibitDoublon(quint16(c.inhibit)); });
        EXPECT_EQ(rig.cell("inhibition"), c.shown) << c.inhibit;
    }
}

TEST(ConfigGenPage, ChoosingAZoneWritesItsOffsetInHoursAndMinutes)
{
    ConfigRig rig(SMVorloWP128);
    ASSERT_TRUE(rig.host.image->hasTimeZoneByMn());
    ASSERT_TRUE(rig.chooseZone("Asia/Kolkata"));
    EXPECT_EQ(rig.host.image->offsetUTC(), 17);
    EXPECT_EQ(rig.host.image->timeZoneMn(), 30);
    EXPECT_FALSE(rig.host.image->validationMenuSummerTime());
    EXPECT_TRUE(rig.host.timeZoneName.endsWith(QStringLiteral("Asia/Kolkata")));
    EXPECT_TRUE(rig.host.modified);
    EXPECT_EQ(rig.page->ActiveCtrl(), nullptr);
}

// The zone cell shows the zone as the list offers it, and the list opens on
// it: the system's zone named by an alias (a machine set to "Etc/UTC") or a
// stored name that spells the zone otherwise. The personalisation's name
// is left as it is.
TEST(ConfigGenPage, TheZoneShownIsTheListsEntryAndTheListOpensOnIt)
{
    struct Case
    {
        const char *system;
        TSoftMode model;
        const char *stored; // the personalisation's zone name; empty: none
        const char *shown;
    };
    const Case cases[] = {
        {"Etc/UTC", SMVorloWPFAS, "", "(UTC+00:00) UTC"},
        {"Etc/UTC", SMVorloWPs, "", "(UTC+00:00) UTC"},
        {"Asia/Calcutta", SMVorloWPFAS, "", "(UTC+05:30) Asia/Kolkata"},
        {"Etc/UTC", SMVorloWPFAS, "(UTC+05:30) Asia/Calcutta", "(UTC+05:30) Asia/Kolkata"},
        {"Etc/UTC", SMVorloWPs, "Europe/Kiev", "(UTC+02:00) Europe/Kyiv"},
        // An alias is shown as the zone it links to, not as the first listed
        // name linked there too.
        {"Etc/UTC", SMVorloWPFAS, "America/Virgin", "(UTC-04:00) America/Puerto_Rico"},
        {"Etc/UTC", SMVorloWPs, "Atlantic/Jan_Mayen", "(UTC+01:00) Europe/Berlin"},
        {"Etc/UTC", SMVorloWPFAS, "Arctic/Longyearbyen", "(UTC+01:00) Arctic/Longyearbyen"},
        // The list's first entry (the farthest west, a whole hour) is an
        // entry like any other.
        {"Etc/UTC", SMVorloWPFAS, "(UTC-11:00) Pacific/Pago_Pago", "(UTC-11:00) Pacific/Pago_Pago"},
        {"Etc/UTC", SMVorloWPs, "Pacific/Pago_Pago", "(UTC-11:00) Pacific/Pago_Pago"},
        {"Pacific/Pago_Pago", SMVorloWPs, "", "(UTC-11:00) Pacific/Pago_Pago"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.system) + ", model " + std::to_string(int(c.model)) + ", stored \"" + c.stored + "\"");
        const QTimeZone system(c.system);
        jov::platform::TimeOverride clock(system, QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC));
        ConfigRig rig(c.model, [&](FakePageHost &h) {
            // The pager set to the system's offset.
            const int total = system.standardTimeOffset(QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC)) / 60 + 720;
            h.image->setOffsetUTC(quint8(total / 60));
            h.image->setTimeZoneMn(quint8(total % 60));
            h.image->setValidationMenuSummerTime(false);
            h.image->setIsSummerTime(false);
            h.timeZoneName = QString::fromUtf8(c.stored);
        });
        EXPECT_EQ(rig.cell("timeZone"), QString::fromUtf8(c.shown));
        // Looking changes nothing: the personalisation keeps its zone's
        // name as it holds it, or none.
        EXPECT_EQ(rig.host.timeZoneName, QString::fromUtf8(c.stored));
        rig.click("timeZone");
        TJOVListBox *list = rig.page->utcOffsetListBox;
        ASSERT_EQ(rig.page->ActiveCtrl(), list);
        ASSERT_GE(list->ItemIndex(), 0);
        EXPECT_EQ(list->item(list->ItemIndex())->text(), QString::fromUtf8(c.shown));
    }
    // The first entry of either list is that zone.
    for (const bool wholeHours : {false, true}) {
        const QStringList names = getTimeZoneNames(wholeHours);
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), QStringLiteral("(UTC-11:00) Pacific/Pago_Pago"));
    }
}

// The automatic time change: ticking it sets the summer time from the zone's
// rule and marks the zone's summer date; unticking clears the mark and keeps
// the rest, and stays unticked while other values are written. It is the one
// tick of the page that the sweep lets normalise.
TEST(ConfigGenPage, TheAutomaticTimeChangeFollowsTheZonesRule)
{
    ConfigRig rig(SMVorlo3_128ti);
    ASSERT_TRUE(rig.host.image->hasTimeZone());
    ASSERT_TRUE(rig.chooseZone("Europe/Paris"));
    TTimeZoneRule rule;
    ASSERT_TRUE(findTimeZoneInfo(rig.host.timeZoneName, rule));
    const bool summerNow = isSummerTimeAt(rule, QDateTime::currentDateTimeUtc());
    TVorloE2P &e = *rig.host.image;
    ASSERT_FALSE(rig.cell("autoChange").isEmpty());

    rig.click("autoChange");
    EXPECT_TRUE(rig.cell("autoChange").isEmpty());
    EXPECT_EQ(e.timeZone().DaylightDate.hour & 0x80, 0);
    EXPECT_TRUE(e.validationMenuSummerTime());
    // Another value written keeps the tick as clicked.
    rig.click("keyBeep");
    EXPECT_TRUE(rig.cell("autoChange").isEmpty());
    // The technician then sets the summer time by hand, against the rule.
    e.setIsSummerTime(!summerNow);
    rig.click("autoChange");
    EXPECT_FALSE(rig.cell("autoChange").isEmpty());
    EXPECT_EQ(e.timeZone().DaylightDate.hour & 0x80, 0x80);
    EXPECT_EQ(e.isSummerTime(), summerNow);
    EXPECT_TRUE(rig.host.modified);

    // Every other cell of the page stays under the sweep's click check.
    for (TSoftMode model : jovtest::offeredPageModels()) {
        ConfigRig on(model);
        if (!on.page->pageShown(jov::pages::TPageContext{*on.host.image, on.host, model}))
            continue;
        for (const QPoint &cell : on.page->customCells())
            if (on.page->customCellNormalises(cell.x(), cell.y())) {
                EXPECT_EQ(cell.y(), on.row("autoChange")) << "model " << int(model) << " row " << cell.y();
            }
    }
}

// A zone chosen from the list sets the summer-time flag from the present
// moment as the program's clock gives it, the same that the automatic time
// change reads: the tick stays on for the zone just chosen, in summer as in
// winter.
TEST(ConfigGenPage, AZoneChosenTakesItsSummerTimeFromTheProgramsClock)
{
    struct Case
    {
        const char *what;
        QDateTime now;
        bool summer;
    };
    const Case cases[] = {
        {"July", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), true},
        {"January", QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        jov::platform::TimeOverride clock(jov::platform::systemTimeZone(), c.now);
        ConfigRig rig(SMVorlo3_128ti);
        ASSERT_TRUE(rig.chooseZone("Europe/Paris"));
        EXPECT_TRUE(rig.host.image->validationMenuSummerTime());
        EXPECT_EQ(rig.host.image->isSummerTime(), c.summer);
        EXPECT_FALSE(rig.cell("autoChange").isEmpty());
        // Ticking the change again after unticking it keeps the flag.
        rig.click("autoChange");
        rig.click("autoChange");
        EXPECT_EQ(rig.host.image->isSummerTime(), c.summer);
    }
}

TEST(ConfigGenPage, SameStartAndEndOfAnActiveWindowIsRefused)
{
    struct Case
    {
        const char *flagRow, *startRow, *stopRow;
        HourOfDay (TVorloE2P::*start)();
        void (TVorloE2P::*setStart)(const HourOfDay &);
        void (TVorloE2P::*setStop)(const HourOfDay &);
    };
    const Case cases[] = {
        {"quietWindow", "quietStart", "quietStop", &TVorloE2P::noSoundStart, &TVorloE2P::setNoSoundStart, &TVorloE2P::setNoSoundStop},
        {"lowBattWindow", "lowBattStart", "lowBattStop", &TVorloE2P::noLowBattStart, &TVorloE2P::setNoLowBattStart,
         &TVorloE2P::setNoLowBattStop},
    };
    for (const Case &c : cases) {
        for (const bool active : {true, false}) {
            ConfigRig rig(SMVorloWPs, [&](FakePageHost &h) {
                (h.image.get()->*c.setStart)(HourOfDay{quint8(22 | (active ? 0x80 : 0)), 0});
                (h.image.get()->*c.setStop)(HourOfDay{22, 0});
            });
            EXPECT_EQ(rig.page->testParams(nullptr), !active);
            EXPECT_EQ(rig.page->isCellInError(1, rig.row(c.startRow)), active);
            EXPECT_EQ(rig.page->isCellInError(1, rig.row(c.stopRow)), active);
            if (active) {
                EXPECT_EQ(rig.page->GridShowHint(1, rig.row(c.stopRow)), getApplicationString(289));
            }
        }
    }
}

TEST(ConfigGenPage, TimeEditorAppendsTheColonAndRefusesBadTimes)
{
    ConfigRig rig(SMVorloWPs, [](FakePageHost &h) { h.image->setNoSoundStart(HourOfDay{0x80 | 8, 0}); });
    rig.click("quietStop");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    rig.page->textEditor->setText(QStringLiteral("12"));
    EXPECT_EQ(rig.page->textEditor->text(), QStringLiteral("12:"));
    EXPECT_EQ(rig.page->textEditor->cursorPosition(), 3);

    const HourOfDay before = rig.host.image->noSoundStop();
    rig.page->textEditor->setText(QStringLiteral("24:00"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    EXPECT_EQ(rig.host.balloon, getApplicationString(424));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->noSoundStop().hours, before.hours);
    EXPECT_EQ(rig.host.image->noSoundStop().minutes, before.minutes);

    // A good time is stored; the start keeps its "active" bit.
    rig.click("quietStart");
    rig.page->textEditor->setText(QStringLiteral("07:45"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->noSoundStart().hours, 0x80 | 7);
    EXPECT_EQ(rig.host.image->noSoundStart().minutes, 45);
}

// Typed key by key: the colon the editor puts after two digits stands for
// the one the user types next; Backspace takes it away again.
TEST(ConfigGenPage, ATimeTypedKeyByKeyKeepsOneColon)
{
    struct Case
    {
        const char *typed;
        bool backspace; // one Backspace after the typing
        const char *shown;
    };
    const Case cases[] = {
        {"07:45", false, "07:45"},
        {"0745", false, "07:45"},
        {"07:", false, "07:"},
        {"07", true, "07"},
        {"07:", true, "07"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.backspace ? " then Backspace" : ""));
        ConfigRig rig(SMVorloWPs, [](FakePageHost &h) { h.image->setNoSoundStart(HourOfDay{0x80 | 8, 0}); });
        rig.click("quietStart");
        ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
        rig.page->textEditor->selectAll();
        generaltest::type(rig.page->textEditor, QString::fromLatin1(c.typed));
        if (c.backspace)
            generaltest::press(rig.page->textEditor, Qt::Key_Backspace);
        EXPECT_EQ(rig.page->textEditor->text(), QString::fromLatin1(c.shown));
    }
    ConfigRig rig(SMVorloWPs, [](FakePageHost &h) { h.image->setNoSoundStart(HourOfDay{0x80 | 8, 0}); });
    rig.click("quietStart");
    rig.page->textEditor->selectAll();
    generaltest::type(rig.page->textEditor, QStringLiteral("07:45"));
    EXPECT_TRUE(rig.page->textEditor->textOk());
    generaltest::press(rig.page->textEditor, Qt::Key_Return);
    EXPECT_EQ(rig.host.image->noSoundStart().hours, 0x80 | 7);
    EXPECT_EQ(rig.host.image->noSoundStart().minutes, 45);
}

// A refused typed number shows its limits alone, without the unit drawn
// beside the cell.
TEST(ConfigGenPage, ARefusedTypedNumberShowsItsLimitsAlone)
{
    ConfigRig rig(SMVorloWPs, [](FakePageHost &h) {
        h.image->setUnllimitedAlert(false);
        h.image->setDureeAlerte(10);
    });
    rig.click("alertDuration");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    rig.page->textEditor->selectAll();
    generaltest::type(rig.page->textEditor, QStringLiteral("0"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    EXPECT_EQ(rig.host.balloon, QStringLiteral("Saisie incorrecte ! (de 1 à 99 ) "));
}

// Rows 28 and 29 must stay below the alert duration, in the image and in
// the editor.
TEST(ConfigGenPage, CrescendoAndVibratorStayBelowTheAlertDuration)
{
    ConfigRig rig(SMVorloWPs, [](FakePageHost &h) {
        h.image->setUnllimitedAlert(false);
        h.image->setDureeAlerte(10);
        h.image->setDureeSonBas(10);
        h.image->setDureeVibreurBeforeSon(2);
    });
    EXPECT_FALSE(rig.page->testParams(nullptr));
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row("crescendo")));
    EXPECT_FALSE(rig.page->isCellInError(1, rig.row("vibratorBefore")));
    const QString hint = formatText(getApplicationString(55), {qint64(1), qint64(99), QStringLiteral("s"), getApplicationString(139)});
    EXPECT_EQ(rig.page->GridShowHint(1, rig.row("crescendo")), hint);
    // Its group is open and its header marked.
    EXPECT_TRUE(rig.page->isCellInError(1, rig.row("alertHeader")));
    // A marked header does not fold its group.
    rig.click("alertHeader");
    EXPECT_FALSE(rig.page->isGroupFolded(rig.row("alertHeader")));
    EXPECT_TRUE(rig.visible("crescendo"));

    rig.host.image->setDureeAlerte(20);
    rig.host.image->setDureeSonBas(5);
    rig.refill();
    rig.click("crescendo");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 2);
    rig.page->textEditor->setText(QStringLiteral("27"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    EXPECT_EQ(rig.host.balloon, hint);
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->dureeSonBas(), 5);

    rig.click("crescendo");
    rig.page->textEditor->setText(QStringLiteral("19"));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->dureeSonBas(), 19);
}

TEST(ConfigGenPage, AMarkedRowOpensItsFoldedGroup)
{
    FakePageHost host(SMVorloWPs);
    host.image->setUnllimitedAlert(false);
    host.image->setDureeAlerte(0);
    std::unique_ptr<C> page(C::createConfigGenGridFrame(host, nullptr));
    page->show();
    page->initGroupedRows(); // as after a model change: every group folded
    page->initGrid();
    EXPECT_TRUE(page->isCellInError(1, page->rowOf("alertDuration")));
    EXPECT_FALSE(page->isGroupFolded(page->rowOf("alertHeader")));
    EXPECT_TRUE(page->isGroupFolded(page->rowOf("inhibitionHeader"))); // a group without errors stays folded
    EXPECT_GT(page->Grid->RowHeights(page->rowOf("alertDuration")), 0);
}

TEST(ConfigGenPage, NumberRowsRefuseZeroAndKeepTheirLength)
{
    ConfigRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setCradleLed(true);
        h.image->setCradleLedFixedLight(true);
        h.image->setCradleLedFixedLightTime(30);
    });
    ASSERT_TRUE(rig.visible(rig.page->rowOf("cradleFixedLightTime")));
    rig.click(rig.page->rowOf("cradleFixedLightTime"));
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->textEditor);
    EXPECT_EQ(rig.page->textEditor->MaxLength(), 3);
    rig.page->textEditor->setText(QStringLiteral("0"));
    EXPECT_FALSE(rig.page->textEditor->textOk());
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->cradleLedFixedLightTime(), 30);
}

TEST(ConfigGenPage, RelayRowsFollowThePresenceSignal)
{
    ConfigRig rig(SMVorlo3_128ti, [](FakePageHost &h) {
        h.image->setSignalByRelais(false);
        h.image->setCradleRel(true);
        h.image->setDureeRel(0);
    });
    const auto row = [&](const char *name) { return rig.page->rowOf(name); };
    // A relay closing time of 0 is marked only while the relay is on.
    EXPECT_TRUE(rig.page->isCellInError(1, row("relayClosed")));
    EXPECT_TRUE(rig.visible(row("relayMessages")));
    rig.click(row("relayPresence"));
    EXPECT_TRUE(rig.host.image->signalByRelais());
    EXPECT_FALSE(rig.host.image->cradleRel());
    for (int r = row("relayMessages"); r <= row("relayOpen"); ++r)
        EXPECT_FALSE(rig.visible(r)) << r;
    EXPECT_FALSE(rig.page->isCellInError(1, row("relayClosed")));
    EXPECT_TRUE(rig.page->testParams(nullptr));
}

TEST(ConfigGenPage, ExactFrequencyOfTheTwoSpecialModels)
{
    for (TSoftMode m : {SMVorloWPr2, SMVorloWPr3}) {
        ConfigRig rig(m);
        int band = -1;
        EXPECT_TRUE(rig.page->isFRXok(band, 85.955L)) << int(m);
    }
}

// Two columns show, labels (300, wider where a label needs it) and values
// (370); a number and the frequency carry their unit in their own cell,
// where their editor opens too.
TEST(ConfigGenPage, UnitsStandInTheValueCellsBesideNoUnitColumn)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        QString drawn;
    };
    const Case cases[] = {
        {SMVorloWPs, "alertDuration", QStringLiteral("20 s")},
        {SMVorloWPr2, "frequency", QStringLiteral("85.955 MHz")},
        {SMVorlo3_128ti, "relayClosed", QStringLiteral("7 s")},
        {SMVorlo3_128ti, "relayClosings", QStringLiteral("3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << int(c.model) << ", " << c.row);
        ConfigRig rig(c.model, [](FakePageHost &h) {
            h.image->setUnllimitedAlert(false);
            h.image->setDureeAlerte(20);
            h.image->setFrequenceSynthetiseur(85955000);
            h.image->setSignalByRelais(false);
            h.image->setCradleRel(true);
            h.image->setDureeRel(7);
            h.image->setNbreCoupsRel(3);
        });
        ASSERT_TRUE(rig.visible(c.row));
        rig.page->Grid->setTopRow(rig.row(c.row));
        const std::vector<int> widths = generaltest::shownColumnWidths(*rig.page);
        ASSERT_EQ(widths.size(), 2u);
        EXPECT_GE(widths[0], 300);
        EXPECT_EQ(widths[1], 370);
        EXPECT_EQ(rig.page->Grid->Cells(1, rig.row(c.row)) + (c.drawn.contains(u' ') ? c.drawn.mid(c.drawn.indexOf(u' ')) : QString()),
                  c.drawn);
        EXPECT_TRUE(generaltest::drawsText(*rig.page, rig.row(c.row), 1, c.drawn)) << "not drawn as " << c.drawn.toStdString();
        rig.click(c.row);
        EXPECT_TRUE(generaltest::editorOverCell(*rig.page, rig.row(c.row), 1));
        rig.page->hideActiveCtrl();
    }
}

TEST(ConfigGenPage, FrequencyEditorStoresOnlyAcceptedFrequencies)
{
    ConfigRig rig(SMVorloWPr2, [](FakePageHost &h) { h.image->setFrequenceSynthetiseur(85955000); });
    ASSERT_TRUE(rig.visible("frequency"));
    rig.click("frequency");
    ASSERT_EQ(rig.page->ActiveCtrl(), rig.page->FRXEdit);
    int band = -1;
    ASSERT_FALSE(rig.page->isFRXok(band, 998));
    rig.page->FRXEdit->setText(QStringLiteral("998"));
    EXPECT_EQ(rig.page->FRXEdit->palette().color(QPalette::Base), QColor(Qt::red));
    rig.page->hideActiveCtrl();
    EXPECT_EQ(rig.host.image->frequenceSynthetiseur(), 85955000u);
    EXPECT_FALSE(rig.host.modified);
}

// Each check ends with the cross-page calls: the cradle check only for the
// page's own calls, the profiles check always.
TEST(ConfigGenPage, ChecksCallTheCrossPageChecks)
{
    ConfigRig rig(SMVorloWPs);
    std::vector<std::pair<TStringGridFrame *, bool>> calls;
    rig.host.onTestCradleSignaling = [&](TStringGridFrame *s, bool ok) { calls.emplace_back(s, ok); };
    rig.host.profilesTests.clear();
    const bool ok = rig.page->testParams(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, rig.page.get());
    EXPECT_EQ(calls[0].second, ok);
    EXPECT_EQ(rig.host.profilesTests.size(), 1u);

    FakePageHost other(SMVorloWPs);
    std::unique_ptr<C> sender(C::createConfigGenGridFrame(other, nullptr));
    rig.page->testParams(sender.get());
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(rig.host.profilesTests.size(), 2u);
}

// While searching every group is open and the labels that hold the text
// are underlined in red.
TEST(ConfigGenPage, TheSearchOpensEveryGroupAndUnderlinesMatchingLabels)
{
    FakePageHost host(SMVorloWPs);
    std::unique_ptr<C> page(C::createConfigGenGridFrame(host, nullptr));
    page->resize(900, 700);
    page->show();
    page->initGroupedRows();
    page->initGrid();
    ASSERT_TRUE(page->isGroupFolded(page->rowOf("alertHeader")));
    ASSERT_LE(page->Grid->RowHeights(page->rowOf("crescendo")), 0);
    host.search = QStringLiteral("duree");
    page->setActivDisplaySearchingText(true);
    for (int r = 0; r < int(page->rowTable().size()); ++r) {
        if (page->isRowShown(r)) {
            EXPECT_GT(page->Grid->RowHeights(r), 0) << r;
        }
    }
    page->Grid->setTopRow(page->rowOf("alertHeader"));
    TJOVStringGrid &grid = *page->Grid;
    const QImage shot = grid.viewport()->grab().toImage();
    EXPECT_GT(jovtest::countPixels(shot, grid.CellRect(0, page->rowOf("crescendo")), jovtest::isHitRed), 10);
    EXPECT_EQ(jovtest::countPixels(shot, grid.CellRect(0, page->rowOf("alertHeader")), jovtest::isHitRed), 0);
}

// A group's header shows its arrow at the right end of the bar, white on
// the bar's colour, pointing down while the group is closed and up while it
// is open; nothing at the bar's left end but the title.
TEST(ConfigGenPage, GroupHeadersShowTheirArrowAtTheRightOfTheBar)
{
    const QColor bar(0x01, 0x73, 0xC7);
    const auto isBar = [bar](const QColor &c) {
        return std::abs(c.red() - bar.red()) < 6 && std::abs(c.green() - bar.green()) < 6
               && std::abs(c.blue() - bar.blue()) < 6;
    };
    const auto isWhite = [](const QColor &c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; };
    const auto isDark = [](const QColor &c) { return c.red() < 130 && c.green() < 130 && c.blue() < 130; };
    for (const TSoftMode model : {SMVorloWPs, SMVorlo3r2, SMVorloWP128, SMVorloIOT}) {
        for (const bool folded : {true, false}) {
            SCOPED_TRACE(testing::Message() << "model " << int(model) << (folded ? ", folded" : ", open"));
            ConfigRig rig(model);
            const int header = rig.row("alertHeader");
            rig.page->setGroupFolded(header, folded);
            TJOVStringGrid &grid = *rig.page->Grid;
            grid.setTopRow(header);
            QRect title = grid.CellRect(0, header);
            for (int c = 1; c < rig.page->stateCol(); ++c)
                if (grid.ColWidths(c) > 0)
                    title |= grid.CellRect(c, header);
            ASSERT_FALSE(title.isEmpty());
            const QImage shot = grid.viewport()->grab().toImage();
            // The arrow: 16 pixels square, 3 from the bar's right end.
            const QRect arrow(title.right() - 18, title.center().y() - 8, 16, 16);
            const QRect upper(arrow.left(), arrow.top(), 16, 8);
            const QRect lower(arrow.left(), arrow.top() + 8, 16, 8);
            const int whiteUp = jovtest::countPixels(shot, upper, isWhite);
            const int whiteDown = jovtest::countPixels(shot, lower, isWhite);
            EXPECT_GT(whiteUp + whiteDown, 15);
            // Down: its wide side at the top; up: at the bottom.
            if (folded)
                EXPECT_GT(whiteUp, whiteDown);
            else
                EXPECT_GT(whiteDown, whiteUp);
            // The bar's colour around it (below the bold top line an open
            // group's framed title has at the top of the view).
            const QRect around = arrow.adjusted(0, 1, 0, 0);
            for (const QPoint corner : {around.topLeft(), around.topRight(), around.bottomLeft(), around.bottomRight(),
                                        QPoint(arrow.left() - 4, arrow.center().y())})
                EXPECT_TRUE(isBar(shot.pixelColor(corner))) << corner.x() << "," << corner.y();
            // No dark mark before the title.
            const QRect start(title.left() + 2, title.top() + 3, 8, title.height() - 6);
            EXPECT_EQ(jovtest::countPixels(shot, start, isDark), 0);
            EXPECT_GT(jovtest::countPixels(shot, start, isBar), 20);
        }
    }
}

// The page's own texts, as its language block holds them: the labels of the
// rows before the cradle's, in row order (list entries are not translated
// there; those made of application texts follow the language).
TEST(ConfigGenPage, ItsOwnTextsAreItsLabelsInRowOrder)
{
    ConfigRig rig(SMVorloWPs);
    ASSERT_NE(rig.page->fixedColsStrings, nullptr);
    ASSERT_EQ(rig.page->ownTexts.size(), 57);
    EXPECT_EQ(rig.page->ownTexts.first(), QStringLiteral("10 derniers messages non effaçables"));
    EXPECT_EQ(rig.page->ownTexts[rig.row("alertDuration")], QStringLiteral("Durée"));
    EXPECT_EQ(rig.page->ownTexts.last(), QStringLiteral("à"));
    EXPECT_EQ(rig.page->ownTexts.last(), rig.page->Grid->Cells(0, rig.row("quietStop")));
}

// The clock's ticks, clicked as the technician clicks them, on models with
// and without the pager's rule of the two changes, in a zone with a summer
// time and in one without: a tick either stores what it shows, which the
// page opened again shows too, or is greyed and a click leaves everything
// as it was (nothing marked, nothing for "Quitter" to ask about).
TEST(ConfigGenPage, TheClockTicksHoldWhatAClickShowsOrAreGreyed)
{
    for (const TSoftMode model : {SMVorloWP, SMVorlo3r2, SMVorloVesk, SMVorlo3_128_3G, SMVorloIOT}) {
        for (const char *zone : {"Europe/Paris", "Asia/Tokyo"}) {
            ConfigRig rig(model);
            ASSERT_TRUE(rig.chooseZone(zone)) << zone;
            for (const char *name : {"autoChange", "summerMenu", "summerNow"}) {
                for (int click = 0; click < 2; ++click) {
                    const std::string where = "model " + std::to_string(int(model)) + ", " + zone + ", \"" + name
                                              + "\", click " + std::to_string(click + 1);
                    rig.refill();
                    const int r = rig.row(name);
                    if (!rig.visible(r))
                        continue;
                    TJOVStringGrid &grid = *rig.page->Grid;
                    const auto image = rig.host.image->bytes();
                    const QString shown = rig.cell(r);
                    const bool greyed = grid.getDisabledCell(1, r);
                    rig.host.modified = false;
                    jovtest::clickAt(grid.viewport(), grid.CellRect(1, r).center());
                    if (greyed) {
                        EXPECT_EQ(rig.cell(r), shown) << where;
                        EXPECT_TRUE(rig.host.image->bytes() == image) << where;
                        EXPECT_FALSE(rig.host.modified) << where;
                        continue;
                    }
                    EXPECT_NE(rig.cell(r), shown) << where;
                    EXPECT_FALSE(rig.host.image->bytes() == image) << where << ": the tick flipped, no byte changed";
                    const QString clicked = rig.cell(r);
                    rig.refill();
                    EXPECT_EQ(rig.cell(r), clicked) << where << ": the page opened again shows another tick";
                }
            }
        }
    }
}
