#pragma once
// TIotPTIGridFrame: the lone-worker protection of the IoT models: the
// detection type (on the button model), the common delays, the dead-man
// detection ("Absence de mouvement") with its message, the man-down
// detection ("perte de verticalité") with its message, and the message
// sent at the end of a lone-worker alarm.
//
// Rows, by name: type, activation, preAlert, repeat, pause, menuOff,
// vibrator, doubleDetection; deadManHeader, deadManUsed (never shown),
// deadManDelay, the vectors of deadMan; downManHeader, downManUsed (never
// shown), downManDelay, angle, positionReference, the vectors of downMan;
// endHeader, the vectors of stopPTI. A vector's rows are
// <message>.vector1.<row> (the rows of TIotVectorRows).
//
// A detection is in use while its message has an active vector: its delay
// is then at least 5 s, and 0 otherwise. Each fill and each write of a
// vector or of the delay sets the delay so; the fill does so without
// marking the personalisation modified.
//
// Layout: the common rows (type to doubleDetection) carry their label over
// columns 0 and 1 and their value in column 2; below them a label sits in
// column 0 and its value (a delay, the angle, the position reference, a
// format) over columns 1 and 2, as do the messages. A recipient keeps
// column 1, column 2 naming its transport; a vector's header leaves column
// 0 empty, its title over columns 1 and 2. The values stay in column 1 of
// the grid's cells: only their drawing, selection and editors move.
#include "pages/alarm/iotEventMessagesFrame.h"

class QPainter;
class QRect;

class TIotPTIGridFrame : public TIotEventMessagesFrame
{
    Q_OBJECT
public:
    using TIotEventMessagesFrame::TIotEventMessagesFrame;
    static TIotPTIGridFrame *createIotPTIGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    void initGrid() override;
    bool pageShown(const jov::pages::TPageContext &context) const override;

    // The detection type that governs the rows: the stored one on the
    // button model, the only image that holds one; both detections on the
    // others.
    static int detectionType(TVorloE2P &image);
    // The text of a detection type (application text 5 "Saisie vide" for
    // a value the list does not hold).
    static QString detectionTypeText(int stored);
    // The shortest delay of a detection in use.
    static constexpr int minDetectionDelay = 5;

    void showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text) override;

protected:
    void finishCreate() override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    // Where a value is drawn in another column than the kit's, that cell
    // is disabled as the value is; a label's cell is no value's.
    bool kitCellDisabled(int ACol, int ARow) const override;
    // The first rows' label is no cell to choose, their value (column 2)
    // is; a value drawn over columns 1 and 2 is one cell.
    bool kitCellSelectable(int ACol, int ARow) const override;
    TGridRect valueCellArea(int ACol, int ARow) const override;
    int labelColumns(int ARow) const override { return isCommonRow(ARow) ? 2 : 0; }
    // A value of the first rows is drawn in column 2: greyed as that cell is.
    quint8 valueCellFlags(int ACol, int ARow) const override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;

private:
    // The common rows: label over columns 0 and 1, value in column 2.
    bool isCommonRow(int ARow) const;
    // A row below them whose value runs over columns 1 and 2 (drawn here;
    // the messages draw their own).
    bool isWideValueRow(int ARow) const;
    // The area of columns first to last of a row around cell (ACol, ARow).
    QRect spanArea(int ACol, int ARow, const QRect &rect, int first, int last) const;
    // A greyed section title over columns 0 to 2; each cell paints its
    // share.
    void drawDisabledTitle(int ACol, int ARow, QPainter &painter, const QRect &rect);
    // The rows whose editor refuses more than their stored range: the
    // repeat (0 or 10..300) and the detection delays (5..255).
    bool editorLimits(int ARow, int &min, int &max, bool &zeroAccepted) const;
};
