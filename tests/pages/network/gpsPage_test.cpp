// The GPS page on real images: the timer rule and when it holds, the
// minutes the page shows over the seconds the image keeps, the zones
// behind "Utilisation du geofencing", permanent acquisition, and the IoT
// models' GPS record and tracking message.
#include "networkTestUtils.h"

#include "support/cellInk.h"
#include "support/pageSweep.h"
#include "support/sweepCells.h"
#include "support/userInput.h"

#include "controls/JOVButtonedEdit.h"
#include "controls/colors.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "device/vorlo.h"
#include "pages/base/helpToolForm.h"
#include "pages/network/gpsGridFrame.h"
#include "services/gpsOption.h"
#include "services/pluginCalls.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

using jovtest::FakePageHost;
using networktest::oneZone;
using networktest::PageRig;
using networktest::threeZones;

namespace {

constexpr int gpsValueCol = 1;

struct GpsRig : PageRig<TGPSGridFrame>
{
    explicit GpsRig(TSoftMode model, const std::function<void(FakePageHost &)> &setup = {}) : PageRig(model, setup) {}
    int row(const char *name) const { return page->rowOf(name); }
    // Marked in error as the user sees it (a disabled row shows no error).
    bool marked(const char *name) const
    {
        return page->isCellMarked(gpsValueCol, row(name)) && !page->isRowDisabled(row(name));
    }
    bool disabled(const char *name) const { return page->isRowDisabled(row(name)); }
    QString value(const char *name) const { return cell(gpsValueCol, row(name)); }
    void toggle(const char *name) { ASSERT_TRUE(click(gpsValueCol, row(name))) << name; }
    void type(const char *name, const QString &text)
    {
        ASSERT_TRUE(click(gpsValueCol, row(name)) && editorOpen()) << name;
        retype(text);
    }
};

// Timers in minutes (MAJ, MAJMAX) and seconds (ACQ), GPS on or off.
void setTimers(FakePageHost &host, bool gps, int maj, int majmax, int acq)
{
    host.image->setValidGPS(gps);
    host.image->setMAJ(quint16(maj * 60));
    host.image->setMAJMAX(quint16(majmax * 60));
    host.image->setACQ(quint16(acq));
}

void setZones(TVorloE2P &image, std::initializer_list<int> points)
{
    int zone = 1;
    for (int count : points)
        image.setNbrePtsGeofencing(zone++, quint8(count));
}

TEST(GpsPage, TimerRuleHoldsOnlyWhileGpsIsActive)
{
    struct Case
    {
        const char *what;
        int maj, majmax, acq;
        std::vector<const char *> marked;
    };
    const Case cases[] = {
        {"all valid", 5, 10, 120, {}},
        {"MAJMAX equal to MAJ", 7, 7, 60, {}},
        {"MAJMAX one minute below MAJ", 8, 7, 60, {"majMax"}},
        {"MAJ 0, ACQ too short", 0, 10, 59, {"maj", "acq"}},
        {"MAJMAX over 60, ACQ too long", 10, 61, 181, {"majMax", "acq"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GpsRig off(threeZones, [&](FakePageHost &h) { setTimers(h, false, c.maj, c.majmax, c.acq); });
        // No mark at all, not even one hidden by the greyed row.
        for (const char *timer : {"maj", "majMax", "acq"})
            EXPECT_FALSE(off.page->isCellMarked(gpsValueCol, off.row(timer))) << timer << " marked while GPS is off";
        EXPECT_TRUE(off.page->testImageTempos());

        // Activating GPS on the page marks the invalid timers at once.
        off.toggle("gps");
        EXPECT_TRUE(off.image().validGPS());
        for (const char *timer : {"maj", "majMax", "acq"}) {
            const bool expected = std::find_if(c.marked.begin(), c.marked.end(), [&](const char *m) {
                                      return std::string(m) == timer;
                                  }) != c.marked.end();
            EXPECT_EQ(off.marked(timer), expected) << timer;
        }
        EXPECT_EQ(off.page->testImageTempos(), c.marked.empty());
        // Switched off again: the marks go.
        off.toggle("gps");
        for (const char *timer : {"maj", "majMax", "acq"})
            EXPECT_FALSE(off.page->isCellMarked(gpsValueCol, off.row(timer))) << timer << " marked once GPS is off";
        EXPECT_TRUE(off.page->testImageTempos());
    }
}

TEST(GpsPage, MinutesOnThePageSecondsInTheImage)
{
    GpsRig rig(threeZones, [](FakePageHost &h) { setTimers(h, true, 5, 10, 120); });
    EXPECT_EQ(rig.value("maj"), "5");
    rig.type("maj", QStringLiteral("07"));
    EXPECT_EQ(rig.image().MAJ(), 420);
    EXPECT_EQ(rig.value("maj"), "7");
    EXPECT_TRUE(rig.host.modified);
    // Out of the row's limits: refused, the image keeps its value.
    rig.type("maj", QStringLiteral("16"));
    EXPECT_EQ(rig.image().MAJ(), 420);
}

// Every write-back stores MAJ and MAJMAX as the whole minutes shown (a
// stored 90 s shows "1" and is written 60), whatever the change (a tick
// elsewhere). Writing back again changes nothing. A look is no change: a
// timer closed unchanged stores nothing, not even the whole minutes.
TEST(GpsPage, EveryWriteBackStoresTheTimersInWholeMinutes)
{
    struct Action
    {
        const char *what;
        std::function<void(GpsRig &)> run;
    };
    const auto closeUnchanged = [](GpsRig &rig) {
        ASSERT_TRUE(rig.click(gpsValueCol, rig.row("acq")) && rig.editorOpen());
        jovtest::keyTo(rig.editor(), Qt::Key_Return);
    };
    const Action actions[] = {{"a tick", [](GpsRig &rig) { rig.toggle("hourByGps"); }},
                              {"ACQ closed unchanged", closeUnchanged}};
    for (const Action &action : actions) {
        SCOPED_TRACE(action.what);
        GpsRig rig(threeZones, [](FakePageHost &h) {
            setTimers(h, true, 5, 10, 120);
            h.image->setMAJ(90);
            h.image->setMAJMAX(630);
        });
        EXPECT_EQ(rig.value("maj"), "1");
        EXPECT_EQ(rig.value("majMax"), "10");
        rig.host.modified = false;
        const auto shown = rig.image().bytes();
        action.run(rig);
        if (std::string(action.what) == "ACQ closed unchanged") {
            EXPECT_FALSE(rig.host.modified);
            EXPECT_EQ(rig.image().bytes(), shown);
            EXPECT_EQ(rig.image().MAJ(), 90);
            continue;
        }
        EXPECT_TRUE(rig.host.modified);
        EXPECT_EQ(rig.image().MAJ(), 60);
        EXPECT_EQ(rig.image().MAJMAX(), 600);
        EXPECT_EQ(rig.value("maj"), "1");
        EXPECT_EQ(rig.value("majMax"), "10");
        const auto once = rig.image().bytes();
        closeUnchanged(rig);
        EXPECT_EQ(rig.image().bytes(), once);
    }
}

// Escape stores nothing: a timer between two minutes and, on a model
// without geofencing, the zones the image holds stay as they are; the
// personalisation is not marked modified.
TEST(GpsPage, EscapeLeavesTheImageAsItWas)
{
    for (const char *row : {"autoTracking", "maj", "acq"}) {
        SCOPED_TRACE(row);
        GpsRig rig(threeZones, [](FakePageHost &h) {
            setTimers(h, true, 5, 10, 120);
            h.image->setMAJ(90);
            h.options.noGeofencing = true;
            setZones(*h.image, {4, 0, 3});
        });
        const auto shown = rig.image().bytes();
        rig.host.modified = false;
        ASSERT_TRUE(rig.click(gpsValueCol, rig.row(row)) && rig.editorOpen());
        jovtest::keyTo(rig.editor(), Qt::Key_9, QStringLiteral("9"));
        jovtest::keyTo(rig.editor(), Qt::Key_Escape);
        EXPECT_FALSE(rig.editorOpen());
        EXPECT_EQ(rig.image().bytes(), shown);
        EXPECT_EQ(rig.image().getNbrePtsGeofencing(1), 4);
        EXPECT_EQ(rig.image().MAJ(), 90);
        EXPECT_FALSE(rig.host.modified);
    }
}

TEST(GpsPage, TypedMajMaxBelowMajIsRefused)
{
    GpsRig rig(threeZones, [](FakePageHost &h) { setTimers(h, true, 7, 10, 120); });
    const QString belowMaj = formatText(getApplicationString(55), {qint64(3), qint64(60), QStringLiteral("+ (MAJMAX >= MAJ)"), QString()});
    ASSERT_TRUE(rig.click(gpsValueCol, rig.row("majMax")) && rig.editorOpen());
    rig.editor()->setText(QStringLiteral("6"));
    EXPECT_FALSE(rig.editor()->textOk());
    EXPECT_EQ(rig.editor()->toolTip(), belowMaj);
    EXPECT_EQ(rig.host.balloon, belowMaj);
    // While it is typed, the timer rule marks the row with it.
    EXPECT_TRUE(rig.page->isCellMarked(gpsValueCol, rig.row("majMax")));
    rig.retype(QStringLiteral("6"));
    EXPECT_EQ(rig.image().MAJMAX(), 600) << "a MAJMAX below MAJ is never stored";
    EXPECT_FALSE(rig.page->isCellMarked(gpsValueCol, rig.row("majMax")));
    // Dropped, the refusal goes with its editor; the page's signal ends.
    EXPECT_TRUE(rig.host.balloon.isEmpty());
    EXPECT_FALSE(rig.page->isErrorSignaled());

    // Out of its limits the hint names the rule as well; equal to MAJ passes.
    ASSERT_TRUE(rig.click(gpsValueCol, rig.row("majMax")) && rig.editorOpen());
    rig.editor()->setText(QStringLiteral("61"));
    EXPECT_EQ(rig.editor()->toolTip(), belowMaj);
    rig.editor()->setText(QStringLiteral("7"));
    EXPECT_TRUE(rig.editor()->textOk());
    EXPECT_TRUE(rig.editor()->toolTip().isEmpty());
    rig.retype(QStringLiteral("7"));
    EXPECT_EQ(rig.image().MAJMAX(), 420);

    // Other timers carry no extra text.
    ASSERT_TRUE(rig.click(gpsValueCol, rig.row("acq")) && rig.editorOpen());
    rig.editor()->setText(QStringLiteral("59"));
    EXPECT_EQ(rig.editor()->toolTip(),
              formatText(getApplicationString(55), {qint64(60), qint64(180), QString(), QString()}));
    rig.retype(QStringLiteral("59"), Qt::Key_Escape);
    EXPECT_EQ(rig.image().ACQ(), 120);
}

TEST(GpsPage, UntickingGeofencingErasesEveryZoneOfTheModel)
{
    for (TSoftMode model : {threeZones, oneZone}) {
        SCOPED_TRACE(int(model));
        GpsRig rig(model, [](FakePageHost &h) {
            h.image->setValidGPS(true);
            setZones(*h.image, {0, 0, 0});
        });
        ASSERT_GT(rig.image().NbreMaxPointsGeofencing(), 0);
        const int zones = geofencingZonesMax(int(model));
        // Points in the model's last zone only: the zones are in use.
        rig.image().setNbrePtsGeofencing(zones, 3);
        rig.page->initGrid();
        EXPECT_FALSE(rig.value("geofencing").isEmpty());
        EXPECT_TRUE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));

        rig.toggle("geofencing");
        for (int zone = 1; zone <= zones; ++zone)
            EXPECT_EQ(rig.image().getNbrePtsGeofencing(zone), 0) << "zone " << zone;
        EXPECT_TRUE(rig.value("geofencing").isEmpty());
        EXPECT_FALSE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));

        // Ticking it offers the map without creating zones; a fill from the
        // image without zones unticks it again.
        const auto before = rig.image().bytes();
        rig.toggle("geofencing");
        EXPECT_FALSE(rig.value("geofencing").isEmpty());
        EXPECT_TRUE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));
        EXPECT_EQ(jovtest::firstDifference(before, rig.image().bytes()), -1);
        rig.page->initGrid();
        EXPECT_TRUE(rig.value("geofencing").isEmpty());
        EXPECT_FALSE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));
    }
}

TEST(GpsPage, NoGeofencingOptionHidesTheRowAndTheCommand)
{
    GpsRig rig(threeZones, [](FakePageHost &h) {
        h.options.noGeofencing = true;
        h.image->setValidGPS(true);
        setZones(*h.image, {4, 0, 0});
    });
    EXPECT_FALSE(rig.shown(rig.row("geofencing")));
    EXPECT_FALSE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));
    QStringList search;
    rig.page->initStringlistForTextSearch(search);
    EXPECT_FALSE(search.contains(QStringLiteral("Geofencing")));
    // Showing the page changes nothing; the zones are not in use, so the
    // first write erases every zone of the model.
    EXPECT_EQ(rig.image().getNbrePtsGeofencing(1), 4);
    rig.image().setNbrePtsGeofencing(3, 5);
    rig.toggle("tracking");
    for (int zone = 1; zone <= 3; ++zone)
        EXPECT_EQ(rig.image().getNbrePtsGeofencing(zone), 0) << "zone " << zone;
}

TEST(GpsPage, TheGeofencingCommandIsFoundBySearch)
{
    GpsRig rig(threeZones, [](FakePageHost &h) {
        h.image->setValidGPS(true);
        setZones(*h.image, {4, 0, 0});
    });
    ASSERT_TRUE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));
    QStringList search;
    rig.page->initStringlistForTextSearch(search);
    EXPECT_TRUE(search.contains(QStringLiteral("Geofencing")));
    rig.host.search = QStringLiteral("geofenc");
    EXPECT_TRUE(rig.page->isTextInFrame(QStringLiteral("GEOFENC")));
    rig.page->setActivDisplaySearchingText(true);
    EXPECT_TRUE(rig.page->geofencingBtn->font().underline());
    EXPECT_TRUE(rig.page->geofencingBtn->styleSheet().contains(QStringLiteral("red")));
    rig.page->setActivDisplaySearchingText(false);
    EXPECT_FALSE(rig.page->geofencingBtn->font().underline());
    EXPECT_TRUE(rig.page->geofencingBtn->styleSheet().isEmpty());

    // Not offered (no zone in use): not searched.
    rig.toggle("geofencing");
    ASSERT_FALSE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));
    search.clear();
    rig.page->initStringlistForTextSearch(search);
    EXPECT_FALSE(search.contains(QStringLiteral("Geofencing")));
}

TEST(GpsPage, PermanentAcquisitionFreezesTheTimers)
{
    const auto melbray = [](bool on) {
        return [on](FakePageHost &h) {
            h.flags[TFeatureFlag::Melbrayok] = on;
            h.image->setValidGPS(true);
            h.image->setPermanentGPS(false);
        };
    };
    GpsRig without(threeZones, melbray(false));
    EXPECT_FALSE(without.shown(without.row("permanent")));

    GpsRig rig(threeZones, melbray(true));
    ASSERT_TRUE(rig.shown(rig.row("permanent")));
    for (const char *timer : {"maj", "majMax", "acq"})
        EXPECT_FALSE(rig.disabled(timer)) << timer;
    rig.toggle("permanent");
    EXPECT_TRUE(rig.image().permanentGPS());
    for (const char *timer : {"maj", "majMax", "acq"}) {
        EXPECT_TRUE(rig.disabled(timer)) << timer;
        EXPECT_FALSE(rig.click(gpsValueCol, rig.row(timer))) << timer;
    }
    rig.toggle("permanent");
    for (const char *timer : {"maj", "majMax", "acq"})
        EXPECT_FALSE(rig.disabled(timer)) << timer;
}

TEST(GpsPage, GpsOffDisablesEveryOtherRow)
{
    GpsRig rig(threeZones, [](FakePageHost &h) { h.image->setValidGPS(false); });
    for (const char *name : {"hourByGps", "tracking", "maj", "majMax", "acq"})
        EXPECT_TRUE(rig.disabled(name)) << name;
    EXPECT_FALSE(rig.click(gpsValueCol, rig.row("tracking")));
    rig.toggle("gps");
    for (const char *name : {"hourByGps", "tracking", "maj", "majMax", "acq"})
        EXPECT_FALSE(rig.disabled(name)) << name;
}

// The IoT GPS record: GPS on or off, acquisition and repetition (minutes).
void setIotGps(FakePageHost &host, bool enabled, int acq, int refresh)
{
    TIoT_GPS gps{};
    gps.enabled = enabled;
    gps.tempoACQ = quint8(acq);
    gps.tempoRefresh = quint8(refresh);
    host.image->setIoT_GPS(gps);
}

// A number shows its unit in its own cell, centred with it; there is no
// unit column (the third column is the IoT models' vector column, empty
// beside a timer).
TEST(GpsPage, NumbersShowTheirUnitInTheirCell)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
        QString shown;
    };
    const Case cases[] = {{threeZones, "maj", QStringLiteral("5 mn")},
                          {threeZones, "acq", QStringLiteral("120 s")},
                          {threeZones, "autoTracking", QStringLiteral("0 mn")},
                          {SMVorloIOT, "iotAcq", QStringLiteral("2 mn")},
                          {SMVorloIOT, "iotRefresh", QStringLiteral("10 mn")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " on model " + std::to_string(int(c.model)));
        GpsRig rig(c.model, [](FakePageHost &h) {
            setTimers(h, true, 5, 10, 120);
            h.image->setAutomaticTracking(0);
            setIotGps(h, true, 2, 10);
        });
        EXPECT_EQ(rig.page->Grid->ColWidths(2) > 0, c.model == SMVorloIOT);
        const auto [left, right] = jovtest::inkColumns(*rig.page, gpsValueCol, rig.row(c.row));
        ASSERT_GE(left, 0);
        const QFontMetrics metrics(rig.page->Grid->font());
        EXPECT_GE(right - left + 6, metrics.horizontalAdvance(c.shown)) << "the unit is drawn with the number";
        const int middle = rig.page->Grid->ColWidths(gpsValueCol) / 2;
        EXPECT_LE(std::abs((left + right) / 2 - middle), 3) << "centred";
        if (c.model == SMVorloIOT) {
            EXPECT_TRUE(rig.cell(2, rig.row(c.row)).isEmpty());
            EXPECT_EQ(jovtest::inkColumns(*rig.page, 2, rig.row(c.row)).first, -1);
            // Beside the settings the vector column is greyed.
            EXPECT_TRUE(rig.page->Grid->getDisabledCell(2, rig.row(c.row)));
            EXPECT_TRUE(rig.page->Grid->getDisabledCell(2, rig.row("gps")));
            EXPECT_FALSE(rig.page->Grid->getDisabledCell(1, rig.row(c.row)));
        }
    }
}

TEST(GpsPage, IotModelsEditTheGpsRecord)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) { setIotGps(h, true, 2, 10); });
    for (const char *hidden : {"geofencing", "permanent", "maj", "majHelp", "majMax", "acq"})
        EXPECT_FALSE(rig.shown(rig.row(hidden))) << hidden;
    EXPECT_TRUE(rig.shown(rig.row("vector1.message")));
    EXPECT_FALSE(rig.page->geofencingBtn->isVisibleTo(rig.page.get()));

    // The repetition editor takes 0; the timer rule then marks it.
    rig.type("iotRefresh", QStringLiteral("0"));
    EXPECT_EQ(rig.image().IoT_GPS().tempoRefresh, 0);
    EXPECT_TRUE(rig.marked("iotRefresh"));
    EXPECT_FALSE(rig.page->testImageTempos());
    // GPS off: accepted, the mark cleared.
    rig.toggle("gps");
    EXPECT_FALSE(bool(rig.image().IoT_GPS().enabled));
    EXPECT_FALSE(rig.marked("iotRefresh"));
    EXPECT_EQ(rig.image().IoT_GPS().tempoACQ, 2) << "the record is written as a whole";
}

// The header and the columns: the labels in 250 px, or as much as the font
// in use needs to show every label and explanation (drawn across the label
// and value columns) whole; the title at
// the top of the header picture under which the IoT models show the field
// legend's button, centred on the picture elsewhere.
TEST(GpsPage, HeaderAndLabelColumn)
{
    for (TSoftMode model : {SMVorlo3_128ti, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        GpsRig rig(model, [](FakePageHost &h) { setTimers(h, true, 5, 10, 120); });
        const bool iot = model == SMVorloIOT;
        TJOVStringGrid &grid = *rig.page->Grid;
        const QFontMetrics metrics(grid.font());
        EXPECT_GE(grid.ColWidths(0), 250);
        int needed = 250;
        for (const char *row : {"gps", "hourByGps", "tracking", "autoTracking", "permanent", "maj", "majMax", "acq"})
            if (grid.RowHeights(rig.page->rowOf(row)) > 0)
                needed = std::max(needed, metrics.horizontalAdvance(grid.Cells(0, rig.page->rowOf(row))) + 18);
        if (!iot) {
            for (const char *row : {"majHelp", "majMaxHelp", "acqHelp"})
                EXPECT_LE(metrics.horizontalAdvance(grid.Cells(0, rig.page->rowOf(row))),
                          grid.ColWidths(0) + grid.ColWidths(gpsValueCol))
                    << row << " shown whole";
        }
        EXPECT_LE(needed, grid.ColWidths(0)) << "every label whole";
        EXPECT_EQ(rig.page->Grid->ColWidths(gpsValueCol), iot ? 235 : 210);
        const QLabel *title = rig.page->titleLabel;
        const QLabel *picture = rig.page->headerImage;
        EXPECT_EQ(title->y(), iot ? picture->y() : picture->y() + (picture->height() - title->height()) / 2);
        EXPECT_EQ(rig.page->documentHelpBtn->isVisibleTo(rig.page.get()), iot);
        EXPECT_EQ(rig.page->backLightColorsListBox, nullptr) << "no colour cells on this page";
    }
}

// Without IoT, the value cells have bold top, bottom and right lines and
// the labels a bold bottom line (besides the left one of every page); the
// IoT models keep the thin lines.
TEST(GpsPage, BoldLinesFrameTheCellsWithoutIoT)
{
    for (TSoftMode model : {oneZone, SMVorloIOT}) {
        SCOPED_TRACE(int(model));
        GpsRig rig(model, [](FakePageHost &h) { setTimers(h, true, 5, 10, 120); });
        TJOVStringGrid &grid = *rig.page->Grid;
        grid.viewport()->grab();
        const std::vector<QRect> &lines = grid.boldLinesPainted();
        const auto drawn = [&](const QRect &band) { return std::find(lines.begin(), lines.end(), band) != lines.end(); };
        const int w = grid.GridLineWidth();
        const QRect value = grid.CellRect(gpsValueCol, rig.row("gps"));
        const QRect label = grid.CellRect(0, rig.row("gps"));
        ASSERT_FALSE(value.isEmpty());
        const bool bold = model != SMVorloIOT;
        // On the grid line above, or, for the first row, on its own first
        // pixels: the grid is closed at its top.
        const int top = value.top() == 0 ? 0 : value.top() - w;
        EXPECT_EQ(drawn(QRect(value.left() - w, top, value.width() + 2 * w, w)), bold) << "top";
        EXPECT_EQ(drawn(QRect(value.left() - w, value.bottom() + 1, value.width() + 2 * w, w)), bold) << "bottom";
        EXPECT_EQ(drawn(QRect(value.right() - w + 1, value.top(), w, value.height())), bold) << "right";
        EXPECT_EQ(drawn(QRect(label.left() - w, label.bottom() + 1, label.width() + 2 * w, w)), bold) << "label's bottom";
    }
}

// On the IoT models the documentation button opens the legend of the fields
// the tracking message may carry; hiding the page closes it.
TEST(GpsPage, IotDocumentationOpensTheFieldLegend)
{
    closeIotMsgFieldsHelpToolForm();
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) { setIotGps(h, true, 2, 10); });
    rig.page->documentHelpBtn->click();
    ASSERT_TRUE(iotMsgFieldsHelpToolForm);
    EXPECT_TRUE(iotMsgFieldsHelpToolForm->isVisible());
    rig.page->hide();
    EXPECT_FALSE(iotMsgFieldsHelpToolForm);
}

// The number editor lies over the value column and, on the IoT models, the
// vector column beside it; what is typed is stored as before.
TEST(GpsPage, NumberEditorSpansTheValueColumns)
{
    struct Case
    {
        TSoftMode model;
        const char *row;
    };
    const Case cases[] = {{SMVorloIOT, "iotAcq"},
                          {SMVorloIOT, "iotRefresh"},
                          {SMVorloIOT, "autoTracking"},
                          {SMVorlo3_128ti, "maj"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.row) + " on model " + std::to_string(int(c.model)));
        GpsRig rig(c.model, [](FakePageHost &h) {
            setTimers(h, true, 5, 10, 120);
            setIotGps(h, true, 2, 10);
        });
        const int row = rig.row(c.row);
        ASSERT_TRUE(rig.shown(row));
        ASSERT_TRUE(rig.click(gpsValueCol, row) && rig.editorOpen());
        const TJOVStringGrid *grid = rig.page->Grid;
        const int expected = c.model == SMVorloIOT
                                 ? grid->ColWidths(gpsValueCol) + grid->GridLineWidth() + grid->ColWidths(gpsValueCol + 1)
                                 : grid->ColWidths(gpsValueCol);
        EXPECT_EQ(rig.editor()->width(), expected);
        EXPECT_EQ(rig.editor()->x(), grid->CellRect(gpsValueCol, row).left());
        rig.retype(QStringLiteral("3"));
        EXPECT_EQ(rig.value(c.row), QStringLiteral("3"));
    }
}

// The tracking message's first vector over POCSAG to recipient 1, in UTF-8.
void setPocsagTracking(FakePageHost &host, const std::function<void(TIoT_VectorRecipient &)> &change)
{
    TIoT_VectorRecipient v = host.image->getIotMsgWithVector(mIoT_Tracking, 0);
    v.theType = Iot_t_POCSAG;
    v.recipientindex = 0;
    v.format = IotFmtUTF8;
    change(v);
    host.image->setIotMsgWithVector(mIoT_Tracking, 0, v);
}

TEST(GpsPage, IotTrackingMessageWaitsForGps)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) {
        // Both timers out of their rule: not marked while GPS is off.
        setIotGps(h, false, 9, 0);
        setPocsagTracking(h, [](TIoT_VectorRecipient &v) { v.options = 0x5A; });
    });
    for (const char *timer : {"iotAcq", "iotRefresh"})
        EXPECT_FALSE(rig.page->isCellMarked(gpsValueCol, rig.row(timer))) << timer;
    for (const char *name : {"vector1.recipient", "vector1.format", "vector1.message", "vector2.recipient"}) {
        EXPECT_TRUE(rig.disabled(name)) << name;
        EXPECT_FALSE(rig.click(gpsValueCol, rig.row(name))) << name;
    }
    rig.toggle("gps");
    for (const char *name : {"vector1.recipient", "vector1.format", "vector1.message", "vector2.recipient"})
        EXPECT_FALSE(rig.disabled(name)) << name;
    EXPECT_TRUE(rig.marked("iotAcq"));
    EXPECT_TRUE(rig.marked("iotRefresh"));

    // A vector written back stores its options as 0.
    ASSERT_TRUE(rig.click(gpsValueCol, rig.row("vector1.format")));
    ASSERT_TRUE(rig.page->aListBox->isVisible());
    rig.page->aListBox->setItemIndex(1);
    rig.page->aListBox->OnClick(rig.page->aListBox);
    EXPECT_EQ(rig.image().getIotMsgWithVector(mIoT_Tracking, 0).options, 0);
}

// The tracking message's one-line editor spans both value columns, as the
// message is drawn.
TEST(GpsPage, TrackingMessageEditorSpansBothValueColumns)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) {
        setIotGps(h, true, 2, 10);
        setPocsagTracking(h, [](TIoT_VectorRecipient &v) { v.msg.assign("POS"); });
    });
    const int row = rig.row("vector1.message");
    ASSERT_TRUE(rig.shown(row));
    ASSERT_TRUE(rig.click(gpsValueCol, row));
    QWidget *editor = rig.page->ActiveCtrl();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor, static_cast<QWidget *>(rig.page->btnTextEditor));
    const TJOVStringGrid *grid = rig.page->Grid;
    EXPECT_EQ(editor->width(), grid->ColWidths(gpsValueCol) + grid->GridLineWidth() + grid->ColWidths(gpsValueCol + 1));
    EXPECT_EQ(editor->x(), grid->CellRect(gpsValueCol, row).left());
}

// The tracking message is one cell over both value columns: a press on its
// left, middle or right part opens its editor over the whole cell, and what
// is typed then is stored; vector 2's likewise.
TEST(GpsPage, APressAnywhereOnATrackingMessageOpensItsEditor)
{
    for (const int vector : {0, 1})
        for (const double share : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE("vector " + std::to_string(vector + 1) + ", at " + std::to_string(share));
            GpsRig rig(SMVorloIOT, [vector](FakePageHost &h) {
                setIotGps(h, true, 2, 10);
                TIoT_VectorRecipient v = h.image->getIotMsgWithVector(mIoT_Tracking, vector);
                v.theType = Iot_t_POCSAG;
                v.recipientindex = 0;
                v.format = IotFmtUTF8;
                v.msg.assign("POS");
                h.image->setIotMsgWithVector(mIoT_Tracking, vector, v);
            });
            const int row = rig.row(vector == 0 ? "vector1.message" : "vector2.message");
            ASSERT_TRUE(rig.shown(row));
            const jovtest::SpannedPress pressed = jovtest::pressWithin(*rig.page, row, gpsValueCol, gpsValueCol + 1, share);
            EXPECT_EQ(pressed.col, gpsValueCol);
            ASSERT_NE(pressed.editor, nullptr) << "the press opens no editor";
            EXPECT_TRUE(pressed.coversCell) << "the editor does not cover the whole message";
            rig.page->btnTextEditor->setText(QStringLiteral("GPS"));
            jovtest::keyTo(rig.page->btnTextEditor, Qt::Key_Return);
            EXPECT_EQ(QByteArray(rig.host.image->getIotMsgWithVector(mIoT_Tracking, vector).msg.bytes()), QByteArray("GPS"));
        }
}

// The tracking message's check marks the value column only.
TEST(GpsPage, TrackingMessageMarkedInItsValueColumnOnly)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) {
        setIotGps(h, true, 2, 10);
        setPocsagTracking(h, [](TIoT_VectorRecipient &v) { v.msg.assign("\x01POS"); });
    });
    EXPECT_FALSE(rig.page->testParams(false));
    const int message = rig.row("vector1.message");
    EXPECT_TRUE(rig.page->isCellMarked(gpsValueCol, message));
    EXPECT_FALSE(rig.page->isCellMarked(2, message));
}

// The grey ink's first and last columns in the tracking message's area
// (both value columns, as the grid paints them), relative to that area.
std::pair<int, int> messageGreyInk(TStringGridFrame &page, int row)
{
    TJOVStringGrid &grid = *page.Grid;
    const QRect first(0, 0, grid.ColWidths(1), grid.RowHeights(row));
    const QRect second(first.right() + 1 + grid.GridLineWidth(), 0, grid.ColWidths(2), first.height());
    QImage picture(first.united(second).size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    grid.OnDrawCell(&grid, 1, row, painter, first, TGridDrawState{});
    grid.OnDrawCell(&grid, 2, row, painter, second, TGridDrawState{});
    painter.end();
    std::pair<int, int> ink{-1, -1};
    for (int x = 2; x < picture.width() - 2; ++x)
        for (int y = 2; y < picture.height() - 2; ++y) {
            const QColor c = picture.pixelColor(x, y);
            const bool grey = qGray(c.rgb()) < 0xE0 && std::abs(c.red() - c.blue()) < 12
                              && std::abs(c.green() - c.blue()) < 12;
            if (grey) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
            }
        }
    return ink;
}

// An empty tracking message shows "Saisie vide" centred over both value
// columns; a message starts 10 pixels in.
TEST(GpsPage, EmptyTrackingMessageShowsTheHelpCentred)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) {
        setIotGps(h, true, 2, 10);
        setPocsagTracking(h, [](TIoT_VectorRecipient &v) { v.msg.assign(""); });
    });
    const int row = rig.row("vector1.message");
    ASSERT_TRUE(rig.shown(row));
    ASSERT_FALSE(rig.disabled("vector1.message"));
    const int width = rig.page->Grid->ColWidths(1) + rig.page->Grid->GridLineWidth() + rig.page->Grid->ColWidths(2);
    const auto [left, right] = messageGreyInk(*rig.page, row);
    ASSERT_GE(left, 0) << "the help text is drawn";
    EXPECT_GT(left, 30);
    EXPECT_NEAR((left + right) / 2.0, width / 2.0, 4.0);

    setPocsagTracking(rig.host, [](TIoT_VectorRecipient &v) { v.msg.assign("POS"); });
    rig.page->initGrid();
    const auto [textLeft, textRight] = jovtest::inkColumns(*rig.page, gpsValueCol, row);
    EXPECT_GE(textLeft, 10);
    EXPECT_LT(textLeft, 16);
}

// A tracking message is one cell over both value columns, empty or not: no
// grid line parts it.
TEST(GpsPage, TrackingMessageIsOneCell)
{
    for (const char *message : {"", "POS"}) {
        SCOPED_TRACE(message);
        GpsRig rig(SMVorloIOT, [&](FakePageHost &h) {
            setIotGps(h, true, 2, 10);
            setPocsagTracking(h, [&](TIoT_VectorRecipient &v) { v.msg.assign(message); });
        });
        const int row = rig.row("vector1.message");
        ASSERT_TRUE(rig.shown(row));
        ASSERT_FALSE(rig.disabled("vector1.message"));
        EXPECT_EQ(rig.lineAfter(gpsValueCol, row), rig.lineAfter(gpsValueCol, row, true));
    }
}

// A tracking vector's header is one cell over the label and both value
// columns: one bar (the grid lines between its three columns do not cut
// through it), the label column on the header colour and the title
// starting 10 pixels from its left.
TEST(GpsPage, TrackingVectorHeadersSpanTheLabelColumn)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) { setIotGps(h, true, 2, 10); });
    const QColor header = colorFromBGR(TStringGridFrame::headerColour);
    for (const char *name : {"vector1.vectorHeader", "vector2.vectorHeader"}) {
        SCOPED_TRACE(name);
        const int row = rig.row(name);
        ASSERT_TRUE(rig.shown(row));
        EXPECT_EQ(rig.lineAfter(0, row), header);
        EXPECT_EQ(rig.lineAfter(1, row), header);
        ASSERT_FALSE(rig.page->Grid->Cells(0, row).isEmpty());
        const QImage label = jovtest::cellPicture(*rig.page, row, 0);
        EXPECT_EQ(label.pixelColor(6, label.height() / 2), header);
        int firstWhite = -1;
        for (int x = 0; x < label.width() && firstWhite < 0; ++x)
            for (int y = 2; y < label.height() - 2; ++y) {
                const QRgb pixel = label.pixel(x, y);
                if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200) {
                    firstWhite = x;
                    break;
                }
            }
        EXPECT_GE(firstWhite, 10) << "the title starts 10 pixels in";
        EXPECT_LT(firstWhite, 14);
        // The value columns carry on the same cell, without a title of their
        // own at their left edge.
        const QImage value = jovtest::cellPicture(*rig.page, row, 1);
        EXPECT_EQ(value.pixelColor(value.width() - 3, 2), header);
    }
}

TEST(GpsPage, IotModelWithoutTransmitterShowsNoTrackingMessage)
{
    GpsRig rig(SMVorloIOT, [](FakePageHost &h) {
        h.options.noVeskTX = true;
        TIoT_VectorRecipient bad = h.image->getIotMsgWithVector(mIoT_Tracking, 0);
        bad.theType = Iot_t_POCSAG; // no such recipient: the vector check fails
        bad.recipientindex = 4;
        h.image->setIotMsgWithVector(mIoT_Tracking, 0, bad);
    });
    EXPECT_FALSE(rig.shown(rig.row("vector1.recipient")));
    EXPECT_TRUE(rig.page->testParams(false));

    GpsRig shown(SMVorloIOT, [](FakePageHost &h) {
        TIoT_VectorRecipient bad = h.image->getIotMsgWithVector(mIoT_Tracking, 0);
        bad.theType = Iot_t_POCSAG;
        bad.recipientindex = 4;
        h.image->setIotMsgWithVector(mIoT_Tracking, 0, bad);
    });
    EXPECT_FALSE(shown.page->testParams(false));
    EXPECT_FALSE(shown.host.recipientsChecksBy.empty());
}

TEST(GpsPage, GpsPositionDisplayNeedsGpsWithTavrisse)
{
    const auto setup = [](bool tavrisse) {
        return [tavrisse](FakePageHost &h) {
            h.flags[TFeatureFlag::Tavrisseok] = tavrisse;
            h.image->setAffGPSposition(true);
            h.image->setValidGPS(false);
        };
    };
    GpsRig without(threeZones, setup(false));
    EXPECT_TRUE(without.page->testParams(true));
    EXPECT_FALSE(without.marked("gps"));

    GpsRig with(threeZones, setup(true));
    EXPECT_TRUE(with.marked("gps"));
    const int displayChecks = with.host.displayPageTests;
    EXPECT_FALSE(with.page->testParams(false));
    EXPECT_EQ(with.host.displayPageTests, displayChecks) << "only a check after a change asks the display page";
    with.toggle("gps");
    EXPECT_FALSE(with.marked("gps"));
    EXPECT_GT(with.host.displayPageTests, displayChecks);
}

// The zone text the map sends, taken into the image.
TEST(GpsZones, ZoneTextFromTheMap)
{
    const auto zonesRig = [](TSoftMode model) {
        auto rig = std::make_unique<GpsRig>(model, [](FakePageHost &h) {
            h.image->setValidGPS(true);
            setZones(*h.image, {2, 0, 0});
        });
        rig->host.modified = false;
        return rig;
    };
    const QString triangle = QStringLiteral("[[48.5,2.25],[48.75,2.5],[-10,-170.125]]");
    {
        SCOPED_TRACE("every zone removed on the map: nothing changes");
        auto rig = zonesRig(threeZones);
        const auto before = rig->image().bytes();
        EXPECT_FALSE(rig->page->setGeofencingData(QStringLiteral(";;")));
        EXPECT_EQ(jovtest::firstDifference(before, rig->image().bytes()), -1);
        EXPECT_FALSE(rig->host.modified);
    }
    {
        SCOPED_TRACE("one zone of three points");
        auto rig = zonesRig(threeZones);
        EXPECT_TRUE(rig->page->setGeofencingData(triangle + ";;"));
        TVorloE2P &e = rig->image();
        ASSERT_EQ(e.getNbrePtsGeofencing(1), 3);
        EXPECT_NEAR(geofencingLatitude(e.getLatGeofencing(1, 0)), 48.5, 1e-4);
        EXPECT_NEAR(geofencingLongitude(e.getLongGeofencing(1, 0)), 2.25, 1e-4);
        EXPECT_NEAR(geofencingLatitude(e.getLatGeofencing(1, 2)), -10.0, 1e-4);
        EXPECT_NEAR(geofencingLongitude(e.getLongGeofencing(1, 2)), -170.125, 1e-4);
        EXPECT_EQ(e.getNbrePtsGeofencing(2), 0);
        EXPECT_TRUE(rig->host.modified);
    }
    {
        SCOPED_TRACE("zones 1 and 3, a fourth item ignored");
        auto rig = zonesRig(threeZones);
        EXPECT_TRUE(rig->page->setGeofencingData(triangle + ";;" + "[[1,1],[2,2],[3,3],[4,4]];[[5,5],[6,6],[7,7]]"));
        EXPECT_EQ(rig->image().getNbrePtsGeofencing(1), 3);
        EXPECT_EQ(rig->image().getNbrePtsGeofencing(2), 0);
        EXPECT_EQ(rig->image().getNbrePtsGeofencing(3), 4);
    }
    for (const QString &bad : {QStringLiteral("{\"a\":1};;"), QStringLiteral("[[1,2],[3,4],[5,6];;"),
                               QStringLiteral(";not json;"), QString(70000, QLatin1Char(' '))}) {
        SCOPED_TRACE("not a JSON array: nothing stored");
        auto rig = zonesRig(threeZones);
        const auto before = rig->image().bytes();
        EXPECT_FALSE(rig->page->setGeofencingData(bad));
        EXPECT_EQ(jovtest::firstDifference(before, rig->image().bytes()), -1);
        EXPECT_FALSE(rig->host.modified);
    }
    for (const QString &outside : {QStringLiteral("[[91,2],[48,2],[47,3]]"), QStringLiteral("[[45,180.5],[48,2],[47,3]]"),
                                   QStringLiteral("[[\"45\",2],[48,2],[47,3]]"), QStringLiteral("[[45],[48,2],[47,3]]")}) {
        SCOPED_TRACE("a point that is no coordinate: the zone is stored empty");
        auto rig = zonesRig(threeZones);
        rig->page->setGeofencingData(outside + ";" + triangle + ";");
        EXPECT_EQ(rig->image().getNbrePtsGeofencing(1), 0);
        EXPECT_EQ(rig->image().getNbrePtsGeofencing(2), 3);
    }
    {
        SCOPED_TRACE("a one-zone model stores zone 1 only");
        auto rig = zonesRig(oneZone);
        ASSERT_GT(rig->image().NbreMaxPointsGeofencing(), 0);
        {
            EXPECT_TRUE(rig->page->setGeofencingData(triangle + ";[[1,1],[2,2],[3,3],[4,4]];"));
            EXPECT_EQ(rig->image().getNbrePtsGeofencing(1), 3);
            EXPECT_EQ(GetGeofencingParams(rig->image(), "fr").NptsZone[1], 0);
        }
    }
}

} // namespace

// The page exists where the program's per-model options can show it: the
// models whose GPS option is fixed on never show it (model 17's image, for
// one, keeps no GPS timers). Everywhere else the image keeps what the page
// edits.
namespace {
void withTheProgramsGpsOption(FakePageHost &h)
{
    h.options.noGPS = noGPSForced(h.image->softMode());
}
} // namespace

TEST(GpsPage, ShownOnlyWhereTheImageKeepsItsSettings)
{
    int shown = 0;
    for (TSoftMode model : jovtest::offeredPageModels()) {
        SCOPED_TRACE(int(model));
        FakePageHost host(model);
        withTheProgramsGpsOption(host);
        std::unique_ptr<TGPSGridFrame> page(TStringGridFrame::create<TGPSGridFrame>(host, nullptr));
        const jov::pages::TPageContext context{*host.image, host, model};
        const bool pageShown = static_cast<TStringGridFrame &>(*page).pageShown(context);
        if (model == SMVorloWPFAS) {
            EXPECT_FALSE(pageShown) << "model 17 has no GPS page";
        }
        if (!pageShown)
            continue;
        ++shown;
        TVorloE2P &e = *host.image;
        if (isSTM32ImageModel(int(model))) {
            TIoT_GPS gps = e.IoT_GPS();
            gps.tempoACQ = 2;
            gps.tempoRefresh = 30;
            e.setIoT_GPS(gps);
            EXPECT_EQ(e.IoT_GPS().tempoACQ, 2);
            EXPECT_EQ(e.IoT_GPS().tempoRefresh, 30);
            continue;
        }
        e.setValidGPS(true);
        e.setMAJ(5 * 60);
        e.setMAJMAX(10 * 60);
        e.setACQ(120);
        EXPECT_TRUE(e.validGPS());
        EXPECT_EQ(e.MAJ(), 5 * 60);
        EXPECT_EQ(e.MAJMAX(), 10 * 60);
        EXPECT_EQ(e.ACQ(), 120);
    }
    EXPECT_GT(shown, 0);
}

TEST(PageSweep, TGPSGridFrame)
{
    jovtest::sweepPage<TGPSGridFrame>(withTheProgramsGpsOption);
}

TEST(PageSweep, TGPSGridFrameWithPlugins)
{
    jovtest::sweepPage<TGPSGridFrame>([](FakePageHost &h) {
        withTheProgramsGpsOption(h);
        h.flags[TFeatureFlag::Tavrisseok] = true;
        h.flags[TFeatureFlag::Melbrayok] = true;
    });
}
