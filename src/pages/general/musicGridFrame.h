#pragma once
// TmusicGridFrame: the pager's 22 user ring tones (0 for text messages,
// 1 to 21 the others), composed note by note.
//
// The overview at the top shows each ring tone's state (standard tone,
// composed, in error); a click there shows that ring tone in the note grid:
// a row of check boxes ("Sonnerie standard", and "Sonnerie courte" on the
// Vesk family), the play and stop buttons, then the 45 notes three to a
// row, each with its value, octave and duration (in 10 ms). A ring tone
// ends at its first note "Fin". Every edit is written to the image at once
// and the ring tone read again. Playing sends the notes shown to the pager
// in the cradle.
#include "device/constAndDef.h"
#include "pages/base/stringGridFrame.h"

#include <array>

class QFrame;
class QLabel;
class TmusicHelpForm;

enum TMusicState : int { MSstd = 0, MSperso = 1, MSerror = 2 };

inline constexpr int userMusicCount = 22;
inline constexpr int musicNoteCount = 45;
// Note values: 0 ends the ring tone, 1 to 12 the notes DO to SI, 13 a rest.
inline constexpr int musicEndNote = 0;
inline constexpr int musicRest = 13;

// A composed ring tone's state; iot: the octave must be 1 to 7 (else 0 to 7).
TMusicState checkUserMusic(const TE2PMUSIC &melody, bool iot);
// Whether a ring tone can be played (values and durations; octaves are not
// checked).
bool isUserMusicValid(const TE2PMUSIC &melody);
// The models whose octaves start at 1.
bool musicOctaveFromOne(TSoftMode model);

class TmusicGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    // The note grid's rows: the standard tick, the short tick (Vesk
    // family; one row with the standard tick elsewhere), the column titles,
    // then the notes three to a row.
    enum : int {
        rowStandard = 0,
        rowShort = 1,
        rowTitles = 2,
        firstNoteRow = 3,
        noteRowCount = 18,
        // Columns of the tick rows: the label over labelCol..labelLastCol
        // (its mark in labelMarkCol), the tick over checkCol..checkLastCol,
        // the play button over playFirstCol..playCol, the stop button over
        // stopFirstCol..stopCol.
        labelCol = 0,
        labelMarkCol = 1,
        labelLastCol = 4,
        checkCol = 5,
        checkLastCol = 7,
        playFirstCol = 8,
        playCol = 9,
        stopFirstCol = 10,
        stopCol = 11,
        lastCol = 12,
        // Columns of a note, repeated for the three notes of a row.
        noteColumns = 4
    };
    // The fields of a note, by column.
    enum TNoteField : int { fieldNumber = 0, fieldValue = 1, fieldOctave = 2, fieldDuration = 3 };
    static TNoteField noteField(int ACol) { return TNoteField(ACol % noteColumns); }
    // The rows of the ticks and buttons, of the notes.
    static bool isTickRow(int ARow) { return ARow == rowStandard || ARow == rowShort; }
    static bool isNoteRow(int ARow) { return ARow >= firstNoteRow && ARow < noteRowCount; }

    using TStringGridFrame::TStringGridFrame;
    static TmusicGridFrame *createMusicGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void setGridOptions() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void initStringlistForTextSearch(QStringList &list) override;
    QWidget *getHelpFormForSearchingText() override;

    // The page check: every enabled user ring tone can be played and no
    // ring tone is in error.
    bool testParams();

    // The ring tone shown in the note grid (0..21).
    int selectedMelody() const { return FSelectedMelody; }
    void selectMelody(int melody);
    // No ring tone selected (before another personalisation is read or
    // loaded): the note grid is hidden until one is chosen or the page is
    // filled again, which selects ring tone 1.
    void clearSelectedMelody();
    TMusicState melodyState(int melody) const { return melodyStates[melody]; }
    // The grid cell of note n (1..45): its value column and row.
    static QPoint noteCell(int n);
    // The bytes played for the notes shown: octave x 16 + value, then the
    // duration, up to and including the first note "Fin".
    QByteArray testMelody() const;
    bool isMusicCellDisabled(int ACol, int ARow) const;
    // The text a note cell shows: a note value by its name, nothing on a
    // disabled cell.
    QString noteCellText(int ACol, int ARow) const;
    bool isMusicCellSelectable(int ACol, int ARow) const;
    // The grid asks the page's own rules.
    bool kitCellDisabled(int ACol, int ARow) const override { return isMusicCellDisabled(ACol, ARow); }
    bool kitCellSelectable(int ACol, int ARow) const override { return isMusicCellSelectable(ACol, ARow); }
    // The tick and the two buttons are one cell each over their columns
    // (and over both tick rows outside the Vesk family).
    TGridRect valueCellArea(int ACol, int ARow) const override;
    // The legend of the state pictures (replacing an open one); show: shown
    // at once (else the search shows it when one of its lines matches).
    TmusicHelpForm *buildLegend(bool show);
    TmusicHelpForm *showLegend() { return buildLegend(true); }

    QFrame *Panel1 = nullptr;
    TJOVStringGrid *visuGrid = nullptr;
    QLabel *panelCaption = nullptr;

protected:
    void finishCreate() override;
    QString GridShowHint(int ACol, int ARow) override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    void textEditorChange() override;
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    // The note and octave lists' choice.
    void valuesListBoxClick() override;
    void hideEvent(QHideEvent *event) override;

private:
    void initMusicTexts();
    void readMelody();
    void melodyModified();
    void showSelectedMelody();
    void visuGridSetParams();
    bool visuGridTestParams();
    void visuGridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect);
    // Scrolls the overview so that the selected ring tone's column is in view.
    void visuGridKeepSelectionVisible();
    void setMergedAreas();
    bool veskRows() const;
    bool octaveFromOne() const;
    bool standardTicked() const;
    int noteOfCell(int ACol, int ARow) const;
    void drawButton(QPainter &painter, const QRect &rect, bool play, bool enabled);

    QStringList notesNamesStrings;
    TStringsMemory *notesNamesList = nullptr;
    QStringList constStrings;
    std::array<TMusicState, userMusicCount + 1> melodyStates{};
    int FSelectedMelody = -1;
    std::array<QString, 3> stateTexts;
};
