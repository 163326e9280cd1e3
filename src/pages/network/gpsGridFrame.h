#pragma once
// TGPSGridFrame: the pager's GPS settings. Whether GPS is active, whether
// the clock is set by GPS, whether tracking commands are memorised, the
// automatic tracking period, the use of geofencing zones, permanent
// acquisition and the acquisition timers. On the IoT models the page edits
// the image's IoT GPS record (acquisition and repetition in minutes) and
// the tracking message with its two emission vectors instead of the timers.
//
// Rows, by name: gps, hourByGps, tracking, autoTracking, geofencing,
// permanent, maj, majHelp, majMax, majMaxHelp, acq, acqHelp, iotAcq,
// iotRefresh, then vector1.<row> and vector2.<row> (iotVectorRows.h).
//
// The timers are held to their rule by testTempos, not by the page check:
// while GPS is off on the page every timer is accepted and none is marked.
// The zones themselves are drawn on the map (the Geofencing command, shown
// while the zones are in use); unticking "Utilisation du geofencing" erases
// every zone of the model.
//
// The map road: the command opens the map plug-in's window on the map page
// (the program's resource "map", written with its libraries taken from the
// plug-in's folder into the program's private folder) with the zones of the
// image, and hides the main window. The zone text the map sends replaces
// the zones (setGeofencingData); when the map closes the page is filled
// again and the main window comes back.
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "services/pluginCalls.h"

class TJOVSpeedButton;
class QLabel;
struct TIotVector;

class TGPSGridFrame : public TStringGridFrameWithIotMsgParams
{
    Q_OBJECT
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
    static TGPSGridFrame *createGpsGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    TJOVSpeedButton *geofencingBtn = nullptr;
    QLabel *waitLabel = nullptr;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    // The command's button and the wait label keep the program's texts.
    void getWithOutListForMultilanguage(QStringList *list) override;
    // The row labels and, while it is offered, the Geofencing command.
    void initStringlistForTextSearch(QStringList &list) override;
    // Also paints the Geofencing command as a hit while it holds the text.
    void setActivDisplaySearchingText(bool on) override;

    // The timer rule: true when the timers are valid or GPS is off on the
    // page. IoT models: acq 1 to 3 and maj 1 to 60 minutes (majmax unused);
    // other models: maj 1 to 15, majmax 3 to 60 and not below maj (minutes),
    // acq 60 to 180 seconds. Marks the timer rows once the page is filled.
    bool testTempos(int maj, int majmax, int acq);
    // testTempos with the image's timers.
    bool testImageTempos();
    // The page check: the tracking message's vectors on the IoT models (then
    // the re-test of the pages sharing message fields); elsewhere, with the
    // Tavrisse plug-in, the GPS position display needs GPS active (byModif:
    // the display page checks itself again).
    bool testParams(bool byModif);

    // Whether the image's zones hold any point (the model's zones only).
    static bool zonesInUse(TVorloE2P &image);
    // Whether the Geofencing command is offered: not on the IoT models, not
    // with noGeofencing, and while the zones are in use (or the row was
    // ticked since the page was filled).
    bool geofencingOffered() const;

    const char *writeBackNormalises() const override;

    // The zones the map sends (message 1124): the three zones in order
    // joined by ";", each empty or a JSON array of [latitude, longitude]
    // pairs. A text of at most 2 characters (";;", every zone removed on the
    // map) changes nothing; an item that is not a JSON array stores nothing
    // (false). Otherwise the zones replace those of GeoData and the image's
    // (the model's zones only; a zone with a point that is no coordinate
    // gets 0 points) and persoModified is set.
    bool setGeofencingData(const QString &APolygons);
    // Parses a zone text into data's zones; false (data unchanged) when an
    // item is not a JSON array or the text is longer than any map sends.
    static bool parseGeofencingZones(const QString &text, TGeofencingDatas &data);
    // The zones read when the map was opened.
    TGeofencingDatas GeoData;

    // Opens the map (nothing without the map plug-in): the map page written,
    // the plug-in initialised at the first opening of the run, the grid and
    // the command hidden behind the wait label, the main window hidden.
    void geofencingHandler();
    // The map closed: the grid again, filled from the image.
    void browserClosed();
    // Writes the map page into file (UTF-8, CR LF), its six library
    // elements pointing into pluginFolder; false when it was not written.
    static bool writeMapPage(const QString &file, const QString &pluginFolder);

protected:
    void finishCreate() override;
    // IoT models: the number editor spans the value and vector columns.
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    void testKitParams() override;
    // Every write-back also stores the timers MAJ and MAJMAX as the whole
    // minutes shown, and on a model without geofencing erases the zones
    // (not in use there).
    void writeBackPage() override;
    // A typed timer within its row's limits, MAJMAX not below the image's
    // MAJ; while it is typed the timer rule marks the timers with it.
    bool textEditorTextValidate() override;
    void textEditorChange() override;

private:
    void fitLabels();
    // The tracking message on one line; an empty one shows the editor's help
    // text centred.
    bool drawTrackingMessage(int ACol, int ARow, QPainter &painter, const QRect &rect);
    bool isIotModel() const;
    // The hint of the typed timer when it is refused, else empty.
    QString typedTimerHint();
    void updateGeofencingCommand();
    bool FTesting = false;
    // "Utilisation du geofencing" ticked on the page before any zone is
    // drawn (the command to draw them is then offered).
    bool FGeofencingTicked = false;
};

// The map page's file, in the program's private folder.
inline constexpr const char *geofencingMapFileName = "318269DF-6B27-4E85-84F4-48885EEAC5A3.html";

// The Geofencing command's map: opens it when the page shown is the GPS page.
void geofencingOnCurrentFrame(TStringGridFrame *currentFrame);
