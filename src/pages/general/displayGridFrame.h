#pragma once
// TDisplayGridFrame: everything the pager shows on its screen — zoom,
// contrast, the delay before standby, the display language and its POCSAG
// alphabets, the start texts and the user name, the screen backlight, the
// cradle backlight, the standby screen, date and time formats, message
// display, the screen lock code and the custom logos.
//
// One row table of 50 rows in nine folding groups, rebuilt for the model at
// each fill (text lengths, the delay's limits and the language list depend
// on it). Tests and code reach the rows by name (rowOf("delay")). Rows whose values depend on each other (the data-network
// operator's name, the GPS position, the energy-saving mode) are bound to
// setters that clear the rows they exclude. The cradle backlight is edited
// with a track bar and previewed as the mixed colour; the two logo rows
// show the logo of the image on a pager and load a new one from a
// monochrome bitmap.
#include "pages/base/stringGridFrame.h"
#include "pages/base/unitCells.h"

#include <QColor>
#include <optional>

class TOpenDialog;
class QFrame;
class QLabel;
class QSlider;

// The colour the cradle shows for the brightness of its red, green and blue
// lights (0..10 each); none when all are off.
std::optional<QColor> cradleMixColour(int red, int green, int blue);

// The longest delay before standby, in seconds, on a model.
int displayDelayMaximum(TSoftMode model);

class TDisplayGridFrame : public TUnitCells<TStringGridFrame>
{
    Q_OBJECT
public:
    using TUnitCells::TUnitCells;
    static TDisplayGridFrame *createDisplayGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;

    // The page check: the delay within its limits and, with the GPS plug-in,
    // no GPS position shown while the GPS is off. byModif: the GPS page is
    // checked again.
    bool testParams(bool byModif);
    bool kitEditorAccepts() override;
    void hideActiveCtrl() override;
    // The logo buttons, under the labels of the two logo rows.
    TCellButton cellButton(int ACol, int ARow) const override;

    // Loads a logo file into the main (or second) logo area; false, with
    // the file's fault shown, when it is missing, not monochrome or of
    // another size (the image is then untouched).
    bool loadLogoFromFile(const QString &fileName, bool isMain);
    // The file dialog, then loadLogoFromFile.
    void loadLogoFile(bool isMain);

    // The track bar of the cradle backlight, while open.
    QFrame *colorTrackBarPanel = nullptr;
    QSlider *colorTrackBar = nullptr;
    TOpenDialog *openLogoFileDialog = nullptr;

protected:
    void finishCreate() override;
    void GridFixedCellClick(int ACol, int ARow) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    bool textEditorCharValidate(QChar c) override;
    void textEditorChange() override;
    void testKitParams() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRowTable();
    void setLanguageNames();
    jov::pages::TRowDef logoRow(bool isMain, bool vesk);
    using TDrawHook = std::function<bool(int, int, QPainter &, const QRect &, int)>;
    // A value cell drawn by its row: the cell, then paint over it.
    TDrawHook paintedValue(std::function<void(QPainter &, const QRect &area, TVorloE2P &, int ARow)> paint);
    TDrawHook alphabetFlag(int flag);
    void drawNoOk(QPainter &painter, const QRect &area) const;
    bool tavrisse() const;
    // The GPS position is shown only with its plug-in: every write clears it without.
    void clearGpsPositionWithoutPlugin(TVorloE2P &image) const;
    bool logoLoadAllowed(int row) const;
    void showTrackBar(int row);
    void trackBarMoved(int position);
    void updateColorTrackBarText();
    void drawLogoCell(QPainter &painter, const QRect &rect, bool isMain);
    void drawLogoButton(QPainter &painter, const QRect &cell, int row);
    // The caption of a logo row's button (none on the second row of a
    // layout with one logo) and where the button lies in the label cell.
    QString logoButtonCaption(int row) const;
    QRect logoButtonIn(const QRect &cell, const QString &caption) const;
    // The hand over an enabled logo button, the arrow elsewhere.
    void updateLogoCursor(const QPoint &pos);

    QLabel *colorTrackBarText = nullptr;
    int FLogoBusyRow = -1;
    TSoftMode FTableModel = SMVorloWP; // the model the row table was built for
};
