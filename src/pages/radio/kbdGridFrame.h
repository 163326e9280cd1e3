#pragma once
// TkbdGridFrame: the key-assignment page of the Vesk family. For each of the
// six keys (three on each side of the pager's picture) the long-press time
// and the action it starts, then the keyboard lock.
//
// The actions come from one table of 30 entries per model; the options and
// one plug-in flag switch entries off. The page's check holds every assigned
// action to what the rest of the personalisation defines (an SOS message, a
// message or status with a name, a lone-worker delay, an enabled profile).
//
// The grid is a picture of the pager with the key cells around it (17 rows,
// columns 0-1 the left keys, 2-4 the picture, 5-6 the right keys), so the
// page draws and edits its own cells; its values are written back all at
// once (writeKeysToImage).
#include "pages/base/stringGridFrame.h"

#include <array>
#include <cstdint>

// One key action: its name in kbdActionNames, how the check treats it, what
// the pager stores (code, argument) and whether the model's options allow it.
struct TKbdAction
{
    std::uint8_t name;
    std::uint8_t kind;
    std::uint8_t code;
    std::uint8_t arg;
    std::uint8_t usable;
};

enum TKbdActionKind : std::uint8_t {
    kbdNone = 0,
    kbdSOS = 1,
    kbdMessage = 2,
    kbdStatus = 3,
    kbdTorch = 4,
    kbdPtiPause = 5,
    kbdRotation = 6,
    kbdBluetoothAck = 7,
    kbdMenu = 8,
    kbdMissing = 255 // the model has no such action
};

inline constexpr int kbdActionCount = 30;
using TKbdActionTable = std::array<TKbdAction, kbdActionCount>;

// The actions of models 12 and 16 (the table in force at creation), 28 and
// 29, 24 and 25.
extern const TKbdActionTable kbdActions_12_16;
extern const TKbdActionTable kbdActions_28_29;
extern const TKbdActionTable kbdActions_24;
extern const TKbdActionTable kbdActions_25;

class TkbdGridFrame : public TStringGridFrame
{
    Q_OBJECT
public:
    using TStringGridFrame::TStringGridFrame;

    static TkbdGridFrame *createKbdGridFrame(TPageHost &host, QWidget *owner = nullptr);
    TStringGridFrame *createFrame(QWidget *owner) override;

    // Where a key sits: its row, its time and action columns.
    struct TKeyCell
    {
        int row;
        int timeCol;
        int actionCol;
    };
    static constexpr std::array<TKeyCell, 6> kbdKeyCells = {{
        {10, 0, 1}, {7, 0, 1}, {12, 6, 5}, {12, 0, 1}, {10, 6, 5}, {7, 6, 5},
    }};
    static constexpr int rowCount = 17;
    static constexpr int lockRow = 15;     // keyboard lock validated
    static constexpr int lockMenuRow = 16; // lock from the user menu
    static constexpr int lockCol = 5;      // the lock rows' boolean cell
    static constexpr int pictureCol = 3;   // the picture's error mark: (3, 1)
    static constexpr int pictureRow = 1;
    static constexpr int longestPress = 10;

    QPixmap veskImage;
    TJOVListBox *kbdActionsListBox = nullptr;
    // The action names by entry and the row labels, rebuilt from the language.
    QStringList kbdActionNames;
    QStringList kbdRowLabels;
    // The shortest long press in seconds (1 on the IoT models, else 2).
    int kbdMinLongPress = 2;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void hideActiveCtrl() override;
    void loadLanguage(const QString &fileName) override;
    void initStringlistForTextSearch(QStringList &list) override;

    // Checks every key against the model's table, its options and the rest
    // of the image; marks the cells and the picture; reports to the
    // configuration group. true when all twelve checks pass.
    bool testParams();
    // Writes the lock rows and the six keys into the image: a key keeps its
    // stored value while its cells still show it (a time between whole
    // seconds, the unused bytes stay as read). A stored action the table
    // does not know stays as read on an unedited write-back; after an edit
    // of the page (edited) it is written as "Inactif". The page is then
    // checked again.
    void writeKeysToImage(bool edited = false);
    // The unedited write-back every page answers.
    void writeBackAllRows() { writeKeysToImage(false); }
    // The keys' time and action cells and the lock rows; each is written
    // back with the whole page.
    std::vector<QPoint> ownCells() const override;
    bool writeOwnCell(int, int) override
    {
        writeKeysToImage(false);
        return true;
    }

    const TKbdActionTable &kbdActionsInForce() const { return FActions; }
    // The entries the action list offers now, in entry order.
    std::vector<int> offeredActions() const;
    // The action cell's entry of a key; -1 for a stored action the table
    // does not know.
    int keyEntry(int key) const;
    bool pictureInError() const { return isCellMarked(pictureCol, pictureRow); }
    // The shown time and action cells of a key.
    QString timeText(int key) const;
    QString actionText(int key) const;

protected:
    void finishCreate() override;
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    QString GridShowHint(int ACol, int ARow) override;
    void textEditorChange() override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;
    // The page's one text editor is the time editor.
    void textEditorKeyDown(int &key, Qt::KeyboardModifiers shift) override { tempoEditorKeyDown(key, shift); }
    void tempoEditorKeyDown(int &key, Qt::KeyboardModifiers shift);

private:
    void buildKbdTexts();
    void readKeysFromImage();
    // The model's table and its usable flags (check steps 1 to 4).
    void selectActionTable();
    // The check of one stored action (code, argument) on the image.
    bool actionOk(TVorloE2P &image, std::uint8_t code, std::uint8_t arg) const;
    int keyAt(int ACol, int ARow, bool &timeCell) const;
    void fillKbdActionsList();
    void kbdActionsListBoxClick();
    void closeActionsList(bool choose);
    bool lockRowsDisabled(int ACol, int ARow) const;
    void drawPicture(QPainter &painter, const QRect &cellRect);
    void drawCentredText(QPainter &painter, const QRect &rect, const QString &text, bool bold, const QColor &colour);
    QString rangeText() const;

    TKbdActionTable FActions{};
    // A key whose stored action the table does not know (shown as "erreur").
    std::array<bool, 6> FUnknown{};
    bool FTesting = false;
    QPixmap FPicture; // veskImage on the cells' background
};
