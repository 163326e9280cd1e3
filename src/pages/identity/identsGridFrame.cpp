/*
 * Shows the identities of the current image as bands of four grid rows and takes edits back into
 * it. A fill runs from image to cells, band by band; a click toggles a cell or opens an editor,
 * and closing that editor writes the cells back to the image. The cells are therefore the working
 * copy, and the last column keeps the error and disabled marks of its row as text. One flag holds
 * back storing while a fill runs, another holds back page-wide checks during batches. A change of
 * count alters the image first, then refills the grid.
 */
#include "pages/identity/identsGridFrame.h"
#include "pages/base/listOnCell.h"
#include "pages/identity/identityShared.h"

#include "controls/ImageList.h"
#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVMemo.h"
#include "controls/JOVPopupMenu.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/multilanguage.h"
#include "device/identite.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/identity/identColumns.h"
#include "pages/identity/identsHelpForm.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"
#include "texts/typeTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <functional>
#include <QSet>

#include <algorithm>

using namespace jov::pages;
using namespace jov::pages::identity;

// The page whose memo holds a cut band, shared by the pages of this class so that a cut in one can
// be pasted in another. As a QPointer it turns null when that page is destroyed, and the cut band
// is lost with it.
QPointer<TidentsGridFrame> identsClipboardOwner;
// One legend window serves the pages of this class. Its associatedFrame tells which page it
// belongs to, and a page tests that before it deletes the window.
QPointer<TidentsHelpForm> TidentsGridFrame::identsHelpForm;

namespace {

using jov::pages::identity::ringToneCount;
// Counts the state column lastCol too, so a cut or copied band carries its marks along with its
// values.
constexpr int bandColCount = TidentsGridFrame::lastCol + 1;

// The columns whose first header row opens no column menu: the blinking
// half of the backlight pair and the LED columns.
bool headerOpensNoMenu(int col)
{
    return col == colOf("blinking") || col == colOf("leds") || col == colOf("ledsBottom");
}

// Column 12 gives "-12-". The dash on both sides keeps column 2 ("-2-") from being found inside
// the marker of column 12, so markers can be joined in one text and removed one by one.
QString markerOf(int col)
{
    return QLatin1Char('-') + QString::number(col) + QLatin1Char('-');
}
// Kept in the same state text as the column markers. The star is no column number, so adding or
// removing this mark leaves the error marks of the row alone.
const QString disabledMark = QStringLiteral("-*-");

using jov::pages::identity::app;

// Reverse of categoryCell: "1" gives 0, "2" gives 1 and any other text, "0" included, gives 255.
// identRowsToImage tests for that 255 before it stores the identity's own ring tone.
quint8 categoryCode(const QString &cell)
{
    return cell == QLatin1String("1") ? 0 : cell == QLatin1String("2") ? 1 : 255;
}

// A code other than 0 and 1 is shown as "0". It does not survive a write-back unchanged unless it
// was 255: a stored 7 becomes "0" and is written as 255.
QString categoryCell(quint8 code)
{
    return code == 0 ? QStringLiteral("1") : code == 1 ? QStringLiteral("2") : QStringLiteral("0");
}

// Finds the first table entry whose three colour flags match those of the sub-address. A
// combination that the table lacks is shown as item 0, and the next write-back of the row then
// stores the colours of item 0.
int backlightIndexOf(const TSousAdresse &s)
{
    for (int k = 0; k < int(backlightCdes.size()); ++k)
        if (bool(backlightCdes[k].blue) == s.blueBacklightOnRXAlert && bool(backlightCdes[k].red) == s.redBacklightOnRXAlert
            && bool(backlightCdes[k].green) == s.greenBacklightOnRXAlert)
            return k;
    return 0;
}

} // namespace

// ------------------------------------------------------------ static tables

int TidentsGridFrame::cellKind(int col, int offset)
{
    // Kind 0 stands for a cell that does nothing when clicked. It is returned outside the four
    // band rows and for the state column.
    if (offset < 0 || offset > 3 || col < 0)
        return 0;
    if (col < int(identColumns.size()))
        return identColumns[size_t(col)].kinds[size_t(offset)];
    // The columns between the end of the table and lastCol have no entry of their own: their four
    // rows share kind 1.
    return col < lastCol ? 1 : 0;
}

// Rows are offsets within a band, so one table serves every identity. For an area that toggles,
// clickCell reads the old value at the area's last column and first row, so the value column has
// to be the third number of its entry.
const TMergeCellsDefArray &TidentsGridFrame::bandMerges()
{
    // Column from, band row from, column to, band row to.
    static const TMergeCellsDefArray merges = {
        {colOf("valid"), 0, colOf("valid"), 3},
        {colOf("leftPairLabel"), 0, colOf("leftPairValue"), 0},   // address
        {colOf("rightPairLabel"), 0, colOf("rightPairValue"), 0}, // identity type
        {colOf("leftPairValue"), 1, colOf("rightPairValue"), 1},  // name
        {colOf("leftPairLabel"), 2, colOf("leftPairValue"), 2},   // priority
        {colOf("rightPairLabel"), 2, colOf("rightPairValue"), 2}, // crescendo
        {colOf("leftPairLabel"), 3, colOf("leftPairValue"), 3},   // vibrator
        {colOf("commSlot"), 0, colOf("commSlot"), 3},
        {colOf("rightPairLabel"), 3, colOf("rightPairValue"), 3}, // vibrator before sound
        {colOf("vibratorSequence"), 0, colOf("vibratorSequence"), 3}};
    return merges;
}

const TMergeCellsDefArray &TidentsGridFrame::headerMerges()
{
    static const TMergeCellsDefArray merges = [] {
        // Joins the two header rows over the columns first to last. A single column is given as
        // the same number twice.
        auto pair = [](int first, int last) { return TMergeCellsDef{first, 0, last, 1}; };
        TMergeCellsDefArray m = {pair(colOf("number"), colOf("number")), pair(colOf("valid"), colOf("identAlert")),
                                 pair(colOf("letter"), colOf("subAddressType"))};
        for (int c : {colOf("vibratorSequence"), colOf("commSlot"), colOf("loraPort"), colOf("noSpecificParams"),
                      colOf("fastAlert"), colOf("toneOnly"), colOf("predefMessage"), colOf("fastGroupMessage"),
                      colOf("showReceived"), colOf("hide5Chars"), colOf("techAck"), colOf("operationalAck"),
                      colOf("readConfirmation"), colOf("led"), colOf("leds"), colOf("relay"), colOf("retransmission")})
            m.push_back(pair(c, c));
        m.push_back(pair(colOf("backlight"), colOf("blinking")));
        m.push_back(pair(colOf("ringTone"), colOf("volume")));
        m.push_back(pair(colOf("vibrator"), colOf("vibratorThenSound")));
        // The filter and profile headings are merged in the first header row only: the second one
        // holds the number of each filter or profile, which initGrid writes.
        m.push_back({firstFilterCol, 0, firstFilterCol + filterColCount - 1, 0});
        m.push_back({firstProfileCol, 0, firstProfileCol + profileColCount - 1, 0});
        return m;
    }();
    return merges;
}

// Returns the index into bandMerges of the area that covers the cell, both ends included, or -1.
// Index 0 is a real area (the validity column), so callers must test for a negative result, not
// for zero. The name's label is in no area: leftPairLabel at offset 1 gives -1.
int TidentsGridFrame::bandMergeOf(int col, int offset)
{
    const TMergeCellsDefArray &m = bandMerges();
    for (int i = 0; i < int(m.size()); ++i)
        if (col >= m[i][0] && col <= m[i][2] && offset >= m[i][1] && offset <= m[i][3])
            return i;
    return -1;
}

// A fixed count makes the count edit read-only, hides the + and - buttons, disables cutting and
// makes setIdentCount return at once.
bool identCountFixedFor(TSoftMode model)
{
    return softModeCPUs[model] == CPU_ATMega || inSoftModeSet(fixedIdentCountModels, model);
}

// Moves the count one identity at a time and reads it back from the image after each step.
// std::clamp needs an upper bound of at least 1, so the image must have room for one identity.
void setUsedIdentCount(TVorloE2P &e, int n)
{
    n = std::clamp(n, 1, e.nbreIdentites());
    int used = e.usedIdents();
    // Lowering works from the end: from 5 to 3, the identities at index 4 and then 3 are made
    // invalid and the count goes to 4, then 3. Their addresses stay stored, and raising the count
    // later finds them again.
    while (n < used) {
        const std::unique_ptr<TIdentite> ident = e.getIdentite(used - 1);
        ident->valide = false;
        e.setIdentite(used - 1, *ident);
        e.setUsedIdents(quint8(used - 1));
        used = e.usedIdents();
    }
    while (n > used) {
        // An identity that comes into use keeps a valid address it already holds. Otherwise it
        // gets its index plus 11: the fourth identity, index 3, gets 14.
        const std::unique_ptr<TIdentite> ident = e.getIdentite(used);
        if (!isValidRIC(ident->identity))
            ident->identity = quint32(used + 11);
        ident->valide = true;
        if (inSoftModeSet(stm32LiteModels, e.softMode()))
            ident->POCSAG_valid = true;
        e.setIdentite(used, *ident);
        // The count is raised by hand only while it still leaves out the identity just written, so
        // a setIdentite that had raised it would not be counted twice.
        if (e.usedIdents() <= used)
            e.setUsedIdents(quint8(used + 1));
        used = e.usedIdents();
    }
}

quint32 TidentsGridFrame::nextIdentAddress(quint32 address, TSoftMode model)
{
    return nextIdentAddress(address, isFlexModel(model));
}

// With the flex rule the addresses run from 1 to 2031614 and start over: 2031613 gives 2031614,
// which gives 1. Without it the numbers that isValidRIC refuses are skipped, and the search
// restarts at 8 once it is past 2097143 without a valid number.
quint32 TidentsGridFrame::nextIdentAddress(quint32 address, bool flexRule)
{
    quint32 next = address + 1;
    if (flexRule)
        return next > 2031614 ? 1 : next;
    while (!isValidRIC(next)) {
        if (next > 2097143)
            return 8;
        ++next;
    }
    return next;
}

bool TidentsGridFrame::addressTextValid(const QString &text, TSoftMode model)
{
    return isFlexModel(model) ? isValidFlexAddressText(text) : isValidRICText(text);
}

// Reads the image and not the cells, so it needs no page. It stops at the first used identity with
// a bad address or with priority on a sub-address that has no ring tone.
bool TidentsGridFrame::identitiesValid(TVorloE2P &image)
{
    const TSoftMode model = image.softMode();
    const int count = std::min<int>(image.usedIdents(), image.nbreIdentites());
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<TIdentite> ident = image.getIdentite(i);
        // Identity 1 is tested even if its stored flag is off, because the page treats it as valid
        // whatever the flag says. The others count only when valid.
        if (!ident || (i > 0 && !ident->valide))
            continue;
        if (!addressTextValid(QString::number(ident->identity), model))
            return false;
        const int subCount = std::min<int>(image.nbreSsAdresses(), int(ident->sousAdresses.size()));
        for (int k = 0; k < subCount; ++k)
            if (priorityWithoutRingTone(*ident, k))
                return false;
    }
    return true;
}

// Ring tone 0 means none. An index outside the identity's sub-addresses is no failure, so callers
// may pass one without a test.
bool TidentsGridFrame::priorityWithoutRingTone(const TIdentite &ident, int k)
{
    return ident.prio_ && k >= 0 && k < int(ident.sousAdresses.size()) && ident.sousAdresses[size_t(k)].melodie == 0;
}

// --------------------------------------------------------------- the page

TidentsGridFrame::TidentsGridFrame(TPageHost &host, QWidget *owner) : TStringGridFrame(host, owner)
{
    // The constructor builds the controls and the in-place editors. The handlers that need the
    // grid, the image or the session options are mostly attached later, in finishCreate.
    setObjectName(QString::fromLatin1(pageName));
    doc_Ref = 0;
    initGridErrorsHint(107, 514);

    // The options and editors under the title.
    helpPanel->setFixedHeight(97);
    identitiesGroupBox = new QGroupBox(helpPanel);
    identitiesGroupBox->setObjectName(QStringLiteral("identitiesGroupBox"));
    identitiesGroupBox->setTitle(QStringLiteral("Recherche / Nombre"));
    identitiesGroupBox->setGeometry(330, 4, 250, 60);
    searchIdentEdit = new TJOVEdit(identitiesGroupBox);
    searchIdentEdit->setObjectName(QStringLiteral("searchIdentEdit"));
    searchIdentEdit->setGeometry(8, 22, 70, 26);
    searchIdentEdit->CharsLimittingOption().setIsLimitChars(true);
    searchIdentEdit->CharsLimittingOption().setIsCharValidating(true);
    searchIdentEdit->onCharValidate = [](QChar c) { return c.isDigit(); };
    searchIdentEdit->setMaxLength(3);
    NIdentsLabel = new QLabel(identitiesGroupBox);
    NIdentsLabel->setObjectName(QStringLiteral("NIdentsLabel"));
    NIdentsLabel->setText(QStringLiteral("/"));
    NIdentsLabel->setGeometry(84, 22, 12, 26);
    NIdentsEdit = new TJOVEdit(identitiesGroupBox);
    NIdentsEdit->setObjectName(QStringLiteral("NIdentsEdit"));
    NIdentsEdit->setGeometry(100, 22, 60, 26);
    NIdentsEdit->CharsLimittingOption().setIsLimitChars(true);
    NIdentsEdit->CharsLimittingOption().setIsCharValidating(true);
    NIdentsEdit->onCharValidate = [this](QChar c) { return c.isDigit() && !identCountFixed(); };
    NIdentsEdit->setMaxLength(3);
    // A count passes from 1 up to the image's capacity: with room for 32, 32 passes while 33, 0
    // and an empty text fail. Without an image there is no upper limit.
    NIdentsEdit->onTextValidate = [this](QWidget *) {
        bool ok = false;
        const int v = NIdentsEdit->text().toInt(&ok);
        TVorloE2P *e = image();
        return ok && v >= 1 && (!e || v <= e->nbreIdentites());
    };
    addIdentButton = new TJOVSpeedButton(identitiesGroupBox);
    addIdentButton->setObjectName(QStringLiteral("addIdentButton"));
    addIdentButton->setText(QStringLiteral("+"));
    addIdentButton->setGeometry(166, 22, 30, 26);
    delIdentButton = new TJOVSpeedButton(identitiesGroupBox);
    delIdentButton->setObjectName(QStringLiteral("delIdentButton"));
    delIdentButton->setText(QStringLiteral("-"));
    delIdentButton->setGeometry(200, 22, 30, 26);

    testSoundGroupBox = new QGroupBox(helpPanel);
    testSoundGroupBox->setObjectName(QStringLiteral("testSoundGroupBox"));
    testSoundGroupBox->setGeometry(590, 4, 250, 60);
    testSoundComboBox = new QComboBox(testSoundGroupBox);
    testSoundComboBox->setObjectName(QStringLiteral("testSoundComboBox"));
    testSoundComboBox->setGeometry(8, 22, 100, 26);
    testSoundBtn = new TJOVSpeedButton(testSoundGroupBox);
    testSoundBtn->setObjectName(QStringLiteral("testSoundBtn"));
    testSoundBtn->setText(QStringLiteral("\u25B6"));
    testSoundBtn->setGeometry(116, 22, 40, 26);
    stopTestSoundBtn = new TJOVSpeedButton(testSoundGroupBox);
    stopTestSoundBtn->setObjectName(QStringLiteral("stopTestSoundBtn"));
    stopTestSoundBtn->setText(QStringLiteral("\u25A0"));
    stopTestSoundBtn->setGeometry(160, 22, 40, 26);
    // The count's buttons and the ring test's are tools of the page that
    // act at once: Tab reaches them, Space presses them.
    for (TJOVSpeedButton *tool : {addIdentButton, delIdentButton, testSoundBtn, stopTestSoundBtn})
        tool->setFocusPolicy(Qt::TabFocus);

    incCheckBox = new QCheckBox(helpPanel);
    incCheckBox->setObjectName(QStringLiteral("incCheckBox"));
    incCheckBox->setText(QStringLiteral("Incrémentation de l'identité 1 lors d'une programmation réussie"));
    incCheckBox->setGeometry(330, 70, 420, 22);
    multiplIdentCheckBox = new QCheckBox(helpPanel);
    multiplIdentCheckBox->setObjectName(QStringLiteral("multiplIdentCheckBox"));
    multiplIdentCheckBox->setText(QStringLiteral("Autoriser plusieurs identités identiques"));
    multiplIdentCheckBox->setGeometry(565, 70, 300, 22);

    // Covers the lower right 16 by 16 pixels of the header picture, hence the raise() below.
    // setMemoIdentRows shows and hides it as the memo of a cut band is filled and emptied.
    clipboardImage = new QLabel(helpPanel);
    clipboardImage->setObjectName(QStringLiteral("clipboardImage"));
    clipboardImage->setToolTip(QStringLiteral("Presse-papier occupé"));
    clipboardImage->setGeometry(headerImage->x() + headerImage->width() - 16, headerImage->y() + headerImage->height() - 16,
                                16, 16);
    clipboardImage->setPixmap(identsPicture(clipboardPicture, 16));
    clipboardImage->raise();
    clipboardImage->hide();

    // In-place lists.
    auto makeList = [this](const char *name) {
        // A child of the viewport, so its position is given in the same coordinates as the cells
        // it opens over.
        auto *list = new TJOVListBox(Grid->viewport());
        list->setObjectName(QLatin1String(name));
        list->setItemHeight(jov::pages::componentItemHeight(*list));
        setMouseTrackingColours(list);
        list->OnClick = [this](TJOVListBox *l) { listChosen(l); };
        list->OnKeyDown = [this](TJOVListBox *l, QKeyEvent *event) {
            // The grid has the focus after either key, as after the kit's lists.
            if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
                event->accept();
                listChosen(l);
                Grid->setFocus();
            } else if (event->key() == Qt::Key_Escape) {
                // Escape does not reach listChosen, so no cell changes. The band's row heights are
                // then set again from its validity.
                event->accept();
                l->hide();
                hideActiveCtrl();
                foldIdentBand(identNumForRow(FListCell.y()));
                Grid->setFocus();
            }
        };
        list->hide();
        return list;
    };
    subAdrTypeListBox = makeList("subAdrTypeListBox");
    identAlertTypeListBox = makeList("identAlertTypeListBox");
    a2ColListBox = makeList("a2ColListBox");
    ledsListBox = makeList("ledsListBox");
    ledsListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
    for (int i = 0; i < 4; ++i)
        ledsListBox->addItem(QString::number(i));
    // The item number is made of two flags: 1 for the top LED, 2 for the bottom one, 3 for both, 0
    // for none. clickCell composes it from the two cells and listChosen splits it again. For both,
    // the 16-pixel pictures start at 17 left and 1 right of the centre, which leaves a gap of two
    // pixels.
    FLedItems = [this](QPainter &p, int index, const QRect &rect) {
        if (index == 0) {
            p.drawPixmap(rect.center().x() - noOkImage.width() / 2, rect.center().y() - noOkImage.height() / 2, noOkImage);
            return;
        }
        const QPixmap &top = FSmallPictures[3];
        const QPixmap &bottom = FSmallPictures[4];
        const int y = rect.center().y() - 8;
        if (index == 1)
            p.drawPixmap(rect.center().x() - 8, y, top);
        else if (index == 2)
            p.drawPixmap(rect.center().x() - 8, y, bottom);
        else {
            p.drawPixmap(rect.center().x() - 17, y, top);
            p.drawPixmap(rect.center().x() + 1, y, bottom);
        }
    };

    msgPredefEdit = new TJOVMemo(Grid->viewport());
    msgPredefEdit->setObjectName(QStringLiteral("msgPredefEdit"));
    msgPredefEdit->resize(230, 50);
    // The vertical cursor keys and the page keys end the edit and store it as Return does, so they
    // do not move within the text. Escape closes without storing.
    msgPredefEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            msgPredefClose(false);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                   || key == Qt::Key_Up || key == Qt::Key_Down) {
            key = 0;
            msgPredefClose(true);
        }
    };
    msgPredefEdit->hide();

    unfixedCellsPopupMenu = new TJOVPPopupMenu(this);
    unfixedCellsPopupMenu->setObjectName(QStringLiteral("unfixedCellsPopupMenu"));
    unfixedCellsAllEnableItem = unfixedCellsPopupMenu->addAction(QStringLiteral("Tout valider"));
    unfixedCellsAllEnableItem->setObjectName(QStringLiteral("unfixedCellsAllEnableItem"));
    unfixedCellsAllDisableItem = unfixedCellsPopupMenu->addAction(QStringLiteral("Tout invalider"));
    unfixedCellsAllDisableItem->setObjectName(QStringLiteral("unfixedCellsAllDisableItem"));
    // Drawn as the same items of the header's menu: pictures in a narrow
    // side column, on white.
    setMenuItemImageIndex(unfixedCellsAllEnableItem, 1);
    setMenuItemImageIndex(unfixedCellsAllDisableItem, 0);
    unfixedCellsPopupMenu->barWidth = fixedCellsPopupMenu->barWidth;
    unfixedCellsPopupMenu->OnDrawItem = [](TJOVPPopupMenu *menu, QAction *item, QPainter &canvas, const QRect &rect,
                                           TOwnerDrawState state) {
        drawPopupMenuItem(menu, item, canvas, colorFromBGR(clWhite), state & odSelected, rect);
    };
    connect(unfixedCellsAllEnableItem, &QAction::triggered, this, [this] { setBlockBooleanForAllIdents(true); });
    connect(unfixedCellsAllDisableItem, &QAction::triggered, this, [this] { setBlockBooleanForAllIdents(false); });
}

// The count edit still exists while this body runs, and the object that restores its text asks
// this page for the count. It is removed here, while the page is whole.
TidentsGridFrame::~TidentsGridFrame()
{
    jov::pages::identity::TStoredValueField::forget(*NIdentsEdit);
    // The legend is shared, so it is deleted only if it belongs to this page and not to another
    // one that opened it since.
    if (identsHelpForm && identsHelpForm->associatedFrame == this)
        delete identsHelpForm.data();
}

TidentsGridFrame *TidentsGridFrame::createTidentsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TidentsGridFrame>(host, owner);
}

TStringGridFrame *TidentsGridFrame::createFrame(QWidget *owner)
{
    return createTidentsGridFrame(host(), owner);
}

// Completes the page after construction: pictures, grid callbacks, connections and texts. It works
// without an image, since the handlers ask for the image when they run.
void TidentsGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    identCopyIndex = -1;
    identsInvalidValueText = app(56);
    testSoundGroupBox->setTitle(app(165));
    anAlarmForExec = sessionOptions().ringToneForTest;
    // The pictures of the header and of the legend.
    Images = new TImageList(32, 32, this);
    Images16x16 = new TImageList(16, 16, this);
    // Every header picture is made in two sizes. The 16-pixel ones also serve the LED list, which
    // draws numbers 3 and 4 for the top and bottom LED.
    for (int i = 0; i < int(FPictures.size()); ++i) {
        FPictures[i] = headerPicture(i, 32);
        FSmallPictures[i] = headerPicture(i, 16);
        Images->add(FPictures[i].toImage());
        Images16x16->add(FSmallPictures[i].toImage());
    }
    FCryptImage = identsPicture(27, 16);
    FNoVibratorImage = identsPicture(25, 16);
    FNoCustomParamImage = identsPicture(14, 16);

    // The grid asks for these states cell by cell, and they are worked out from the other cells.
    // Switching the vibrator off, for instance, disables the vibrator sequence at the next repaint
    // with nothing else to update.
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellDisabled(c, r); };
    Grid->OnGetSelectableCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellSelectable(c, r); };
    // The press selects (toggles, opens the editor): the release adds nothing.
    Grid->OnClick = nullptr;
    Grid->viewport()->installEventFilter(this);
    // Qt otherwise sends mouse moves only while a button is down, and the hand cursor and the
    // column sizing of GridMouseMove depend on moves without a button.
    Grid->viewport()->setMouseTracking(true);
    helpPanel->installEventFilter(this);
    connect(documentHelpBtn, &QAbstractButton::clicked, this, [this] { buildLegend(true); });
    connect(addIdentButton, &QAbstractButton::clicked, this, [this] {
        if (TVorloE2P *e = image())
            setIdentCount(QString::number(e->usedIdents() + 1));
    });
    connect(delIdentButton, &QAbstractButton::clicked, this, [this] {
        if (TVorloE2P *e = image(); e && e->usedIdents() > 1)
            setIdentCount(QString::number(e->usedIdents() - 1));
    });
    NIdentsEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (identCountFixed()) {
            key = 0;
            return;
        }
        // The count takes effect on Return, not while it is typed. A number out of range is
        // brought into range by setUsedIdentCount: 0 gives 1. The refill then shows the count that
        // resulted.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            setIdentCount(NIdentsEdit->text());
        }
    };
    // The search is limited by the identities in use, not by the capacity, and fails without an
    // image, where there is nothing to go to.
    searchIdentEdit->onTextValidate = [this](QWidget *) {
        bool ok = false;
        const int v = searchIdentEdit->text().toInt(&ok);
        TVorloE2P *e = image();
        return ok && v >= 1 && e && v <= e->usedIdents();
    };
    searchIdentEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            searchIdent(searchIdentEdit->text());
        }
    };
    jov::pages::identity::followNumberEditVerdicts(*searchIdentEdit, *NIdentsEdit);
    // The count shows the stored count again once its typing is given up.
    new jov::pages::identity::TStoredValueField(*NIdentsEdit, [this] {
        TVorloE2P *e = image();
        return e ? QString::number(e->usedIdents()) : QString();
    });
    // Item 0 is ring tone 1, hence the 1 added. The signal activated comes from the user's choice
    // and not from setCurrentIndex, so refilling the list does not overwrite the session's tone.
    connect(testSoundComboBox, &QComboBox::activated, this,
            [this](int index) { anAlarmForExec = sessionOptions().ringToneForTest = index + 1; });
    // The signal toggled also follows the setChecked of showSessionOptions; it then stores the
    // value that was just read, which changes nothing.
    connect(incCheckBox, &QCheckBox::toggled, this, [](bool on) { sessionOptions().incFirstIdent = on; });
    connect(testSoundBtn, &QAbstractButton::clicked, this, [this] { this->host().testSound(anAlarmForExec); });
    connect(stopTestSoundBtn, &QAbstractButton::clicked, this, [this] { this->host().stopTestSound(); });
    connect(multiplIdentCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        if (TVorloE2P *e = image()) {
            e->setMutiIdentForARIC(on);
            host().setPersoModified(true);
        }
        // Forced, because an unforced check returns at once when several identical identities are
        // allowed, and the marks of earlier duplicates would stay after the box is ticked.
        checkIdentAddresses(true);
        Grid->viewport()->update();
    });
    // These three commands act on the row that mouseDownOnGrid stored in FixedCellPopupMenuPos
    // before it opened the menu, not on the row under the pointer when the item is chosen.
    connect(copyMenuItem, &QAction::triggered, this, [this] { rowCopy(FixedCellPopupMenuPos.y()); });
    connect(pasteMenuItem, &QAction::triggered, this, [this] { rowPaste(FixedCellPopupMenuPos.y()); });
    connect(cutMenuItem, &QAction::triggered, this, [this] { rowCut(FixedCellPopupMenuPos.y()); });
    // Fills the lists and tool tips, which are still empty at this point.
    loadLanguage(QString());
}

bool TidentsGridFrame::pageShown(const TPageContext &c) const
{
    return c.model != SMVorloButton && !inSoftModeSet(iotIdentsPageModels, c.model);
}

TVorloE2P *TidentsGridFrame::image() const
{
    return host().currentImage();
}

// Without an image a default model is returned, so the model tests of the page can be asked
// without a null test first.
TSoftMode TidentsGridFrame::model() const
{
    TVorloE2P *e = image();
    return e ? e->softMode() : SMVorlo3r1;
}

bool TidentsGridFrame::isATMega() const
{
    return softModeCPUs[model()] == CPU_ATMega;
}

bool TidentsGridFrame::isFlex5() const
{
    return isFlexAddressModel(model());
}

bool TidentsGridFrame::identCountFixed() const
{
    return identCountFixedFor(model());
}

bool TidentsGridFrame::incOptionChecked() const
{
    return sessionOptions().incFirstIdent;
}

// One set of options for all the pages of this class, kept for the run of the program and not in
// the image. A page therefore reads it again when it is shown.
TidentsGridFrame::TSessionOptions &TidentsGridFrame::sessionOptions()
{
    static TSessionOptions options;
    return options;
}

void TidentsGridFrame::showEvent(QShowEvent *event)
{
    showSessionOptions();
    TStringGridFrame::showEvent(event);
}

// Another page may have changed the options since this one was last visible. The tone counts from
// 1 and the list from 0; a tone beyond the end of the list leaves the list's choice as it is.
void TidentsGridFrame::showSessionOptions()
{
    const TSessionOptions &options = sessionOptions();
    incCheckBox->setChecked(options.incFirstIdent);
    anAlarmForExec = options.ringToneForTest;
    if (anAlarmForExec - 1 < testSoundComboBox->count()) {
        const QSignalBlocker block(testSoundComboBox);
        testSoundComboBox->setCurrentIndex(anAlarmForExec - 1);
    }
}

// Any text at all counts as true, even "0". A cell read this way must hold either nothing or the
// "x" that setBool writes, not a number.
bool TidentsGridFrame::isBool(int col, int row) const
{
    return !Grid->Cells(col, row).isEmpty();
}

void TidentsGridFrame::setBool(int col, int row, bool value)
{
    Grid->setCells(col, row, value ? QStringLiteral("x") : QString());
}

// ------------------------------------------------------------ columns

bool TidentsGridFrame::isColVisible(int col) const
{
    // applyModelColumnRules hides a column with the width -1, so the width itself tells whether
    // the column is shown.
    return col >= 0 && col < lastCol && Grid->ColWidths(col) > 0;
}

// The filter columns appear as a group as soon as one filter among those the grid has columns for
// is defined.
bool TidentsGridFrame::textFiltersColVisible() const
{
    TVorloE2P *e = image();
    if (!e || host().modelOptions(model()).noTextFilters || e->TextFiltersNbr() == 0)
        return false;
    for (int i = 0; i < std::min(e->TextFiltersNbr(), filterColCount); ++i)
        if (e->getTextFilter(i).defined)
            return true;
    return false;
}

// Bit p of the mask stands for the profile headed p + 1. The shifted 1 has to be 64 bits wide: an
// int would overflow from bit 31 on.
bool TidentsGridFrame::profilesColVisible() const
{
    TVorloE2P *e = image();
    if (!e || host().modelOptions(model()).noProfiles)
        return false;
    const quint64 mask = e->enabledProfiles();
    for (int p = 0; p < std::min(e->nbreProfiles(), profileColCount); ++p)
        if (mask & (quint64(1) << p))
            return true;
    return false;
}

// FSubAddressLedsHeld comes from the trial in applyModelColumnRules. When the image does not keep
// these flags, the cells are disabled, as an edit there would be gone at the next fill.
bool TidentsGridFrame::subAddressLedUnheld(int ACol) const
{
    return !FSubAddressLedsHeld
           && (ACol == colOf("led") || ACol == colOf("blinking") || ACol == colOf("leds") || ACol == colOf("ledsBottom"));
}

// Sets the width of every column from the model and the image, and finds out on the way whether
// the image keeps the LED flags of a sub-address.
void TidentsGridFrame::applyModelColumnRules()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    // Both LED flags of the first sub-address turned and read back, the
    // image then given back byte for byte.
    FSubAddressLedsHeld = true;
    if (e->nbreIdentites() > 0) {
        if (const std::unique_ptr<TIdentite> ident = e->getIdentite(0); ident && !ident->sousAdresses.empty()) {
            // A full copy taken before the trial write. It is put back afterwards and the
            // personalisation is not reported as modified, so the trial leaves no trace in the
            // image.
            const TVorloE2P::TVorloE2POctets before = e->bytes();
            TIdentite turned = *ident;
            TSousAdresse &s = turned.sousAdresses[0];
            // The flags are written as the opposite of what is stored, because writing the same
            // values would prove nothing. If off is stored, on is written and off is read back,
            // the image does not hold the flag.
            s.topLedOnRXAlert = !s.topLedOnRXAlert;
            s.bottomLedOnRXAlert = !s.bottomLedOnRXAlert;
            e->setIdentite(0, turned);
            const std::unique_ptr<TIdentite> back = e->getIdentite(0);
            FSubAddressLedsHeld = back && !back->sousAdresses.empty()
                                  && back->sousAdresses[0].topLedOnRXAlert == s.topLedOnRXAlert
                                  && back->sousAdresses[0].bottomLedOnRXAlert == s.bottomLedOnRXAlert;
            e->bytes() = before;
        }
    }
    const TSoftMode m = model();
    const TModesOptions &o = host().modelOptions(m);
    const bool atmega = isATMega();
    const bool vesk = isVeskModel(m);
    // A width of -1 hides the column. width takes the shown width from the caller, rule takes it
    // from the column table.
    auto width = [&](int col, int shownWidth, bool shown) { Grid->setColWidths(col, shown ? shownWidth : -1); };
    auto rule = [&](int col, bool shown) { width(col, identColumns[size_t(col)].width, shown); };
    // Each table column gets its table width first. The lines below then hide or resize some of
    // them for the model, so a column that they do not name keeps this width.
    for (int c = 0; c < int(identColumns.size()); ++c)
        Grid->setColWidths(c, identColumns[size_t(c)].width);
    width(colOf("identAlert"), 93, atmega);
    width(colOf("vibratorSequence"), 38, vesk);
    width(colOf("commSlot"), 38, inSoftModeSet(pocsagSlotModels, m) && !o.noPocsag && !o.noVeskTX);
    // The models that isFlex5 accepts use one sub-address, so the letter and the type have nothing
    // to tell apart there; the tone-only column takes the place of the type.
    rule(colOf("letter"), !isFlex5());
    rule(colOf("subAddressType"), !isFlex5());
    width(colOf("noSpecificParams"), 38, atmega);
    width(colOf("fastAlert"), 38, atmega && softModeE2PModes[m] == modeVorlo3);
    width(colOf("toneOnly"), 38, isFlex5());
    rule(colOf("fastGroupMessage"), inSoftModeSet(fastGroupCallModels, m) && !o.noFastGroupCall);
    rule(colOf("hide5Chars"), inSoftModeSet(loraModels, m));
    rule(colOf("techAck"), inSoftModeSet(iotModels, m));
    rule(colOf("operationalAck"), inSoftModeSet(ackOpModels, m));
    rule(colOf("backlight"), !atmega);
    rule(colOf("blinking"), vesk);
    rule(colOf("led"), vesk);
    rule(colOf("leds"), !vesk);
    rule(colOf("relay"), inSoftModeSet(relayColumnModels, m));
    rule(colOf("retransmission"), !o.noRetrans);

    // A filter that is not defined still shows its column when another one is defined; its cells
    // are disabled through FFilterEnabled. The test of filters comes first and keeps e from being
    // read when it is null.
    const bool filters = textFiltersColVisible();
    for (int i = 0; i < filterColCount; ++i)
        Grid->setColWidths(firstFilterCol + i, filters && i < e->TextFiltersNbr() ? 20 : -1);
    int shownProfiles = 0;
    if (profilesColVisible()) {
        // With fewer than 13 profiles twelve columns are shown, whichever of them are enabled.
        // From 13 on the last enabled profile decides, to save width.
        shownProfiles = 12;
        if (e->nbreProfiles() >= 13) {
            const quint64 mask = e->enabledProfiles();
            int highest = 0;
            if (inSoftModeSet(profiles64Models, m)) {
                // The loops stop above bit 0 and leave 0 when nothing higher is set. With profiles
                // 1 and 6 enabled, bits 0 and 5, highest is 5 and six columns are shown.
                for (int b = e->nbreProfiles() - 1; b >= 1 && !highest; --b)
                    if (mask & (quint64(1) << b))
                        highest = b;
            } else if (mask & 0xFFFF0000u) {
                // An enabled profile in bits 16 to 31: the upper half is moved down and searched
                // by itself. With bit 20 as the last one, the loop finds 4, the 16 added gives 20,
                // and 21 columns are shown.
                const quint64 shifted = mask >> 16;
                for (int b = e->nbreProfiles() - 13; b >= 1 && !highest; --b)
                    if (shifted & (quint64(1) << b))
                        highest = b;
                // Added even when the loop found nothing: that is the case of bit 16 alone, where
                // 0 + 16 is the right answer.
                highest += 16;
            } else {
                for (int b = 15; b >= 1 && !highest; --b)
                    if (mask & (quint64(1) << b))
                        highest = b;
            }
            // At least four columns stay, so profile 1 alone does not leave a heading over a
            // single narrow column.
            shownProfiles = std::max(4, highest + 1);
        }
    }
    for (int p = 0; p < profileColCount; ++p)
        Grid->setColWidths(firstProfileCol + p, p < shownProfiles ? 18 : -1);
}

// ------------------------------------------------------------ initGrid

void TidentsGridFrame::initGrid()
{
    TVorloE2P *e = image();
    if (!e) {
        TStringGridFrame::initGrid();
        return;
    }
    // An open editor is forgotten and not closed: closing it would store its text into cells that
    // are about to be refilled.
    FActiveCtrl = nullptr;
    const int count = e->nbreIdentites();
    // The grid is made for the full capacity of the image here. fillFromImage then cuts the rows
    // down to the identities in use, four per identity after the header.
    setGridSize(1, headerRows, lastCol, count * 4 + headerRows);
    Grid->setRowHeights(0, Grid->DefaultRowHeight() + 5);
    Grid->setRowHeights(1, Grid->DefaultRowHeight() + 5);
    // A copied band is remembered by its number alone, and after a refill that number may stand
    // for another identity.
    identCopyIndex = -1;
    Grid->setNbreMergeFixedCells(headerMerges(), quint8(headerMerges().size()));
    rebuildSubAdrTypeList();
    // Header texts.
    Grid->setCells(colOf("number"), 0, app(18));
    Grid->setCells(colOf("valid"), 0, app(34));
    Grid->setCells(colOf("vibratorSequence"), 0, app(294));
    Grid->setCells(colOf("commSlot"), 0, app(364));
    Grid->setCells(colOf("letter"), 0, app(35));
    Grid->setCells(colOf("predefMessage"), 0, app(29));
    Grid->setCells(colOf("fastGroupMessage"), 0, app(30));
    Grid->setCells(colOf("fastGroupMessage"), 1, app(29));
    Grid->setCells(colOf("hide5Chars"), 0, QStringLiteral("Cacher les 5 premiers caractères"));
    Grid->setCells(colOf("hide5Chars"), 1, QStringLiteral("Cacher les 5 premiers caractères"));
    Grid->setCells(colOf("led"), 0, app(17));
    Grid->setCells(colOf("leds"), 0, app(19));
    Grid->setCells(colOf("ringTone"), 0, app(20));
    Grid->setCells(firstFilterCol, 0, app(36));
    Grid->setCells(firstProfileCol, 0, app(37));
    for (int i = 0; i < filterColCount; ++i)
        Grid->setCells(firstFilterCol + i, 1, QString::number(i + 1));
    for (int p = 0; p < profileColCount; ++p)
        Grid->setCells(firstProfileCol + p, 1, QString::number(p + 1));
    // The labels are written while the grid still has a band for each identity of the capacity,
    // before fillFromImage takes the unused rows away.
    for (int n = 0; n < count; ++n)
        fillBandLabels(n);
    fillFromImage();
    subAdrTypeListBox->hide();
    identAlertTypeListBox->hide();
    textEditor->hide();
    a2ColListBox->hide();
    searchIdentEdit->setText(QStringLiteral("1"));
    multiplIdentCheckBox->setVisible(isATMega());
    layoutHeaderControls();
}

// The header's controls: the search and sound boxes side by side, the check
// boxes on the line below, each as wide as its text. They stand at their
// usual place while the page is wide enough, else nearer the title; what
// still does not fit goes to a line of its own, below the header's picture
// once past it, and the header grows to hold it.
void TidentsGridFrame::layoutHeaderControls()
{
    constexpr int usualLeft = 330;
    constexpr int gap = 10;
    constexpr int boxHeight = 60;
    constexpr int checkHeight = 22;
    constexpr int pictureBottom = 84;
    const int right = helpPanel->width() - 6;
    // The space taken on the left: the end of the title or of the legend button, whichever is
    // further right, plus 12 pixels.
    const int titleEnd =
        std::max(titleLabel->x() + titleLabel->sizeHint().width(), documentHelpBtn->geometry().right()) + 12;
    std::vector<QCheckBox *> checks{incCheckBox};
    if (multiplIdentCheckBox->isVisibleTo(helpPanel))
        checks.push_back(multiplIdentCheckBox);
    int checksWidth = 0;
    for (QCheckBox *box : checks)
        checksWidth += box->sizeHint().width() + (checksWidth > 0 ? 2 * gap : 0);
    // The boxes as the form draws them, or as narrow as their contents.
    int searchWidth = 250;
    int soundWidth = 250;
    // Compares the room right of the leftmost start allowed with what the full boxes need. With
    // right at 800 and the title ending at 300, 500 pixels are left for 510, so both boxes shrink
    // to their contents.
    if (right - std::min(titleEnd, usualLeft) < searchWidth + gap + soundWidth) {
        searchWidth = delIdentButton->geometry().right() + 8;
        soundWidth = stopTestSoundBtn->geometry().right() + 8;
    }
    // The widest line decides how far the controls move left of 330. With a line of 510 pixels and
    // the title ending at 300, right at 900 gives 390, held to 330, and right at 820 gives 310.
    const int left = std::clamp(right - std::max(searchWidth + gap + soundWidth, checksWidth),
                                std::min(titleEnd, usualLeft), usualLeft);
    // A line starts below the boxes' left edge; one that does not fit there
    // starts right of the legend button, or at the page's edge below the
    // picture.
    const auto wrapStart = [&](int y) { return y >= pictureBottom ? 8 : std::min(left, 130); };
    int lineLeft = left;
    int x = left;
    int y = 4;
    int lineBottom = y;
    // Puts a control after the previous one, or on a new line if it would cross the right edge.
    // The first control of a line stays there even if it is too wide, since wrapping it would only
    // leave an empty line. The gap before is used between two controls and not at a line's start.
    const auto place = [&](QWidget *control, int width, int height, int before) {
        if (x > lineLeft && x + before + width > right) {
            y = lineBottom + 6;
            x = lineLeft = wrapStart(y);
        } else if (x > lineLeft) {
            x += before;
        }
        control->setGeometry(x, y, width, height);
        x += width;
        lineBottom = std::max(lineBottom, y + height);
    };
    place(identitiesGroupBox, searchWidth, boxHeight, 0);
    place(testSoundGroupBox, soundWidth, boxHeight, gap);
    y = lineBottom + 6;
    // The check boxes start under the boxes if their whole line fits there. With the boxes on one
    // line y is 4 + 60 + 6 = 70, beside the picture, and a line too long starts at 130 at most;
    // with the boxes on two lines y is 136 and it starts at 8.
    lineLeft = left + checksWidth <= right ? left : wrapStart(y);
    x = lineLeft;
    for (QCheckBox *box : checks)
        place(box, box->sizeHint().width(), checkHeight, 2 * gap);
    // In the usual layout the check boxes end at 70 + 22 = 92, and the 5 pixels added give just
    // the minimum of 97. A further line makes the panel higher.
    helpPanel->setFixedHeight(std::max(97, lineBottom + 5));
}

// Labels are ordinary cell texts in the same grid as the values, so they have to be written again
// after a change of language, which loadLanguage does. The first row of the band gets no pair
// label, because the label cells there belong to the merged address and type areas.
void TidentsGridFrame::fillBandLabels(int n)
{
    const int f = firstIdentRow(n);
    constexpr int left = colOf("leftPairLabel");
    constexpr int right = colOf("rightPairLabel");
    if (identBlockLayout()) {
        // The block's labels: type, priority | crescendo, the network.
        Grid->setCells(left, f + 1, app(314));
        Grid->setCells(left, f + 2, app(38));
        Grid->setCells(right, f + 2, app(39));
        Grid->setCells(left, f + 3, model() == SMVorloIOTFlex ? QStringLiteral("FLEX") : QStringLiteral("POCSAG"));
    } else {
        // The labels of the pairs: name, priority, vibrator | crescendo,
        // vibrator before sound.
        Grid->setCells(left, f + 1, app(14));
        Grid->setCells(left, f + 2, app(38));
        Grid->setCells(left, f + 3, app(23));
        Grid->setCells(right, f + 2, app(39));
        Grid->setCells(right, f + 3, app(24));
    }
    static const char *letters[4] = {"A", "B", "C", "D"};
    for (int k = 0; k < 4; ++k)
        Grid->setCells(colOf("letter"), f + k, QLatin1String(letters[k]));
}

// ------------------------------------------------------------ identity cells

QString TidentsGridFrame::identCell(int n, TIdentCell cell) const
{
    // A TIdentCell is a column and a row within the band. The accessors below go through this sum,
    // so a value that moves within the band is changed in the cell table and not here.
    return Grid->Cells(cell.col, firstIdentRow(n) + cell.bandRow);
}

void TidentsGridFrame::setIdentCell(int n, TIdentCell cell, const QString &text)
{
    Grid->setCells(cell.col, firstIdentRow(n) + cell.bandRow, text);
}

bool TidentsGridFrame::identBool(int n, TIdentCell cell) const
{
    return isBool(cell.col, firstIdentRow(n) + cell.bandRow);
}

void TidentsGridFrame::setIdentBool(int n, TIdentCell cell, bool value)
{
    setBool(cell.col, firstIdentRow(n) + cell.bandRow, value);
}

QString TidentsGridFrame::getIdentAddressText(int n) const
{
    return identCell(n, cellOf("address"));
}

void TidentsGridFrame::setIdentAddressText(int n, const QString &text)
{
    setIdentCell(n, cellOf("address"), text);
}

// Read from the image, as this flag has no cell on this page. The other getters of this group read
// the grid and so see edits that are not stored yet.
bool TidentsGridFrame::getIdentPocsagValid(int n) const
{
    TVorloE2P *e = image();
    const std::unique_ptr<TIdentite> ident = e ? e->getIdentite(n) : nullptr;
    return ident && ident->POCSAG_valid;
}

QString TidentsGridFrame::getIdentCategoryText(int n) const
{
    return identCell(n, cellOf("identType"));
}

quint8 TidentsGridFrame::getIdentCategory(int n) const
{
    return categoryCode(getIdentCategoryText(n));
}

void TidentsGridFrame::setIdentCategoryText(int n, const QString &text)
{
    setIdentCell(n, cellOf("identType"), text);
}

QString TidentsGridFrame::getIdentNameText(int n) const
{
    return identCell(n, cellOf("name"));
}

void TidentsGridFrame::setIdentNameText(int n, const QString &text)
{
    setIdentCell(n, cellOf("name"), text);
}

bool TidentsGridFrame::getIdentPrio(int n) const
{
    return identBool(n, cellOf("priority"));
}

void TidentsGridFrame::setIdentPrio(int n, bool value)
{
    setIdentBool(n, cellOf("priority"), value);
}

bool TidentsGridFrame::getIdentCrescendo(int n) const
{
    return identBool(n, cellOf("crescendo"));
}

void TidentsGridFrame::setIdentCrescendo(int n, bool value)
{
    setIdentBool(n, cellOf("crescendo"), value);
}

// Identity 1 is enabled whatever its cell holds. For the others the first row of the band answers
// for the four merged ones.
bool TidentsGridFrame::identEnabled(int n) const
{
    return n == 0 || identBool(n, {colOf("valid"), 0});
}

// ------------------------------------------------------------ fill

void TidentsGridFrame::fillFromImage()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    // While this is set, a write-back neither stores the identity nor reports the personalisation
    // as modified, so filling the page does not count as an edit.
    SetIdentitiesInProgress = true;
    const int count = e->nbreIdentites();
    // At least one band is shown, even for an image whose count reads 0.
    const int used = std::clamp<int>(e->usedIdents(), 1, count);
    Grid->setRowCount(used * 4 + headerRows);
    applyModelColumnRules();
    // Kept here, with the filters below, for isCellDisabled, which the grid asks for many cells
    // and which then need not go back to the image for them.
    FEnabledProfiles = e->enabledProfiles();
    for (int i = 0; i < filterColCount; ++i)
        FFilterEnabled[i] = i < e->TextFiltersNbr() && e->getTextFilter(i).defined;
    {
        const QSignalBlocker block(multiplIdentCheckBox);
        multiplIdentCheckBox->setChecked(e->mutiIdentForARIC());
    }
    for (int n = 0; n < used; ++n)
        identToRows(n);
    host().setProfilesIdtErrors();
    checkIdentAddresses(false);
    NIdentsEdit->noChangeTestOk = true;
    NIdentsEdit->setText(QString::number(e->usedIdents()));
    NIdentsEdit->noChangeTestOk = false;
    updateCountButtons();
    for (int n = 0; n < used; ++n)
        foldIdentBand(n);
    SetIdentitiesInProgress = false;
    const bool fixed = identCountFixed();
    NIdentsEdit->setReadOnly(fixed);
    jov::pages::identity::showNumberEditVerdicts(*searchIdentEdit, *NIdentsEdit);
    cutMenuItem->setEnabled(!fixed);
    addIdentButton->setVisible(!fixed);
    delIdentButton->setVisible(!fixed);
    // The two lines above show both buttons whenever the count is free, which undoes the earlier
    // call; the buttons are therefore set once more for the model and the limits.
    if (!fixed)
        updateCountButtons();
    updateTreeNodeState();
}

// Shows an identity that is not valid as a single row: the other three get the height -1. For a
// valid one they take the height of the first row. A band that the grid does not fully hold is
// left alone.
void TidentsGridFrame::foldIdentBand(int n)
{
    const int f = firstIdentRow(n);
    if (f + 3 >= Grid->RowCount())
        return;
    const bool valid = identEnabled(n);
    for (int k = 1; k < 4; ++k)
        Grid->setRowHeights(f + k, valid ? Grid->RowHeights(f) : -1);
}

// Sets or clears the mark of one cell in the state text of its row, together with its hint. It
// does not report to the tree: callers do that once with updateTreeNodeState after their last
// mark.
void TidentsGridFrame::markCell(int col, int row, const QString &hint, bool inError)
{
    const QPoint cell = errorCellOf(col, row);
    col = cell.x();
    row = cell.y();
    // The state text is kept by hand here (as setCellError does) so that
    // a whole fill reports to the tree node once.
    QString state = Grid->Cells(lastCol, row);
    // With columns 5 and 12 in error the text is "-5--12-"; clearing column 5 leaves "-12-". A
    // mark already present is not added twice, as removing a text that stands there once must be
    // enough.
    const QString mark = markerOf(col);
    if (inError) {
        if (!state.contains(mark))
            Grid->setCells(lastCol, row, state + mark);
        setGridErrorsHint(col, row, hint);
    } else if (state.contains(mark)) {
        state.remove(mark);
        Grid->setCells(lastCol, row, state);
        setGridErrorsHint(col, row, QString());
    }
}

// Fills one band from the image and works out its marks afresh. subAddressRowToIdent and
// identRowsToImage do the reverse, so a value changed here has to be changed there in the same
// way.
void TidentsGridFrame::identToRows(int n)
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const std::unique_ptr<TIdentite> ident = e->getIdentite(n);
    if (!ident)
        return;
    const TSoftMode m = model();
    const TModesOptions &o = host().modelOptions(m);
    const bool atmega = isATMega();
    const int f = firstIdentRow(n);
    // The state texts start empty, so marks of whatever the band showed before do not remain.
    for (int k = 0; k < 4; ++k)
        Grid->setCells(lastCol, f + k, QString());
    // Address 0 means none and is shown as an empty cell; identRowsToImage turns the empty cell
    // back into 0.
    setIdentAddressText(n, ident->identity ? QString::number(ident->identity) : QString());
    setIdentPocsagValid(n, ident->POCSAG_valid);
    setIdentCategoryText(n, categoryCell(ident->alerte_.adresseSpecialeToByte()));
    // Names are numbered from 1 in the image, while the identities themselves are numbered from 0.
    setIdentNameText(n, pagerShortStringToString(e->getIdentName(n + 1), e->alphabet()));
    setIdentPrio(n, ident->prio_);
    setIdentCrescendo(n, ident->crescendo_);
    if (!identBlockLayout()) {
        setIdentBool(n, cellOf("alertVibrator"), ident->alerte_.avecVibreur);
        setIdentBool(n, cellOf("alertVibratorThenSound"), ident->alerte_.avecVibreurPuisSon);
    }
    if (atmega) {
        // Each value under its label.
        Grid->setCells(colOf("identAlert"), f, app(20));
        Grid->setCells(colOf("identAlert"), f + 2, app(22));
        // One cell stands for the kind of alert and its melody: 0 is silence, 1 is choix, and a
        // fixed melody is stored one lower than shown, so melody 3 reads 4. The write-back takes
        // the 1 off again.
        int tone = 0;
        if (ident->alerte_.le_Type == TTypeAlerte::choix)
            tone = 1;
        else if (ident->alerte_.le_Type == TTypeAlerte::fixe)
            tone = ident->alerte_.laMelodie + 1;
        setIdentCell(n, cellOf("identRingTone"), QString::number(tone));
        setIdentCell(n, cellOf("identVolume"), QString::number(e->getDefaultIdentitySoundLevel(n)));
    }
    Grid->setCells(colOf("vibratorSequence"), f, QString::number(e->getIdtVibratorProfile(n)));
    Grid->setCells(colOf("commSlot"), f, QString::number(e->getCommunicationSlot(n)));
    for (int k = 0; k < 4; ++k)
        setBool(colOf("valid"), f + k, ident->valide || n == 0);

    // Rows past this number stay without sub-address values, but they still get the disabled mark
    // further down.
    const int subCount = isFlex5() ? 1 : std::min<int>(e->nbreSsAdresses(), int(ident->sousAdresses.size()));
    const TAdrSoundLevels levels = e->getIdentitieSoundLevel(n);
    const TTEXTFILTER_ADR_FlagsEnable filters = e->getTextFilterADRflagsEnable(n);
    const bool fastGroup = inSoftModeSet(fastGroupCallModels, m) && !o.noFastGroupCall;
    const int filterCount = std::min(e->TextFiltersNbr(), filterColCount);
    const int profileCount = std::min(e->nbreProfiles(), profileColCount);
    bool priorityFailed = false;
    for (int k = 0; k < subCount && k < int(ident->sousAdresses.size()); ++k) {
        const TSousAdresse &s = ident->sousAdresses[k];
        const int r = f + k;
        if (isFlex5())
            setBool(colOf("toneOnly"), r, s.leType == TTypeSousAdresse::ton);
        else
            Grid->setCells(colOf("subAddressType"), r, QString::number(int(s.leType)));
        if (atmega) {
            setBool(colOf("noSpecificParams"), r, !s.Msg_Valid);
            setBool(colOf("fastAlert"), r, bool(s.fastAlert_));
            Grid->setCells(colOf("predefMessage"), r, pagerShortStringToString(s.leMessage, e->alphabet()));
        } else {
            // On these models the text is the number picked in the list of predefined messages, so
            // no pager alphabet is needed to read it.
            Grid->setCells(colOf("predefMessage"), r, shortStringToString(s.leMessage));
        }
        Grid->setCells(colOf("fastGroupMessage"), r, QString::number(fastGroup ? e->getFastGroupMsg(n, k) : 0));
        setBool(colOf("showReceived"), r, s.addRXMessage);
        setBool(colOf("hide5Chars"), r, e->getHide5Chars(n, k));
        setBool(colOf("techAck"), r, e->getAckTech(n, k));
        // The image stores the refusal and the cell shows the acknowledgement, hence the negation
        // here and again in subAddressRowToIdent.
        setBool(colOf("operationalAck"), r, !s.noACKMan);
        setBool(colOf("readConfirmation"), r, e->getAckRead(n, k));
        if (!atmega)
            Grid->setCells(colOf("backlight"), r, QString::number(backlightIndexOf(s)));
        // The same two stored flags go to different columns: the models that isVeskModel accepts
        // show the bottom flag as blinking, the others as the second LED.
        if (isVeskModel(m)) {
            setBool(colOf("led"), r, s.topLedOnRXAlert);
            setBool(colOf("blinking"), r, s.bottomLedOnRXAlert);
        } else {
            setBool(colOf("leds"), r, s.topLedOnRXAlert);
            setBool(colOf("ledsBottom"), r, s.bottomLedOnRXAlert);
        }
        Grid->setCells(colOf("ringTone"), r, QString::number(s.melodie));
        Grid->setCells(colOf("volume"), r, QString::number(levels[k]));
        setBool(colOf("relay"), r, e->getRelayEnabled(n, k));
        setBool(colOf("retransmission"), r, e->getDatasUARTValid(n, k));
        subAddressExtrasToRow(s, n, k, r);
        for (int i = 0; i < filterColCount; ++i)
            setBool(firstFilterCol + i, r, !o.noTextFilters && i < filterCount && (filters[k] & (1u << i)));
        for (int p = 0; p < profileColCount; ++p)
            setBool(firstProfileCol + p, r,
                    !o.noProfiles && p < profileCount && e->getProfileValidForAnIdentityAndAssAdr(p, n, k));
        if (!(ident->valide || n == 0))
            Grid->setCells(lastCol, r, disabledMark);
        // Priority check (fill form).
        bool fails = false;
        // This has to follow the cells written above, because isCellDisabled reads them (category,
        // validity, type) to decide whether a missing ring tone matters. On an ATMega model the
        // identity's own silence is what clashes with priority.
        if (ident->prio_) {
            if (atmega)
                fails = ident->alerte_.le_Type == TTypeAlerte::silence;
            else
                fails = priorityWithoutRingTone(*ident, k) && !isCellDisabled(colOf("ringTone"), r);
        }
        markCell(colOf("ringTone"), r, app(288), fails);
        priorityFailed = priorityFailed || fails;
    }
    if (!(ident->valide || n == 0))
        for (int k = subCount; k < 4; ++k)
            Grid->setCells(lastCol, f + k, disabledMark);
    // These marks come last: the loops above replace the state text of a disabled row as a whole
    // and would wipe them out.
    markCell(colOf("address"), f, identsInvalidValueText, !addressAccepted(n));
    setBandPriorityMarkers(n, priorityFailed);
}

// Priority is one flag for the whole identity while ring tones belong to the sub-addresses, so the
// band's priority pair is marked as soon as one sub-address fails. On ATMega models the identity's
// own ring tone, which can be the cause, is marked too.
void TidentsGridFrame::setBandPriorityMarkers(int n, bool failed)
{
    const int f = firstIdentRow(n);
    const QString hint = app(288);
    // The priority pair, label and value.
    markCell(colOf("leftPairLabel"), f + cellOf("priority").bandRow, hint, failed);
    markCell(colOf("priority"), f + cellOf("priority").bandRow, hint, failed);
    if (isATMega())
        markCell(colOf("identRingTone"), f + cellOf("identRingTone").bandRow, hint, failed);
}

// Its answer decides in identRowsToImage whether the identity is stored. An identity that is not
// valid passes unread, except on the models that isFlex5 accepts, where an empty address is
// refused even then.
bool TidentsGridFrame::addressAccepted(int n) const
{
    const bool valid = identEnabled(n);
    if (!valid && !isFlex5())
        return true;
    const QString text = getIdentAddressText(n);
    if (text.isEmpty())
        return false;
    // An identity that is not valid on POCSAG is accepted as it stands;
    // the identities of this page are all POCSAG identities when valid.
    return (!valid && !isFlexModel(model())) || addressTextValid(text, model());
}

// Marks wrong and repeated addresses over the whole grid, on ATMega models. Unless forced, it does
// nothing when identical identities are allowed.
void TidentsGridFrame::checkIdentAddresses(bool force)
{
    TVorloE2P *e = image();
    if (!e || !isATMega())
        return;
    if (!force && multiplIdentCheckBox->isChecked())
        return;
    const int used = (Grid->RowCount() - headerRows) / 4;
    // The first pass sets or clears every filled-in address by its own form, which also removes
    // the duplicate marks of an earlier call. It must run before the comparison, which skips
    // addresses already in error.
    for (int n = 0; n < used; ++n) {
        const int f = firstIdentRow(n);
        const QString text = getIdentAddressText(n);
        if (!identEnabled(n))
            markCell(colOf("address"), f, QString(), false);
        else if (!text.isEmpty())
            markCell(colOf("address"), f, identsInvalidValueText, !isValidRICText(text));
    }
    if (!multiplIdentCheckBox->isChecked()) {
        // Compares the texts pair by pair: with 100, 200 and 100, identities 1 and 3 are marked.
        // With three equal addresses the first round marks all three, so skipping the second as
        // already in error loses nothing.
        for (int i = 0; i < used; ++i) {
            const int fi = firstIdentRow(i);
            if (isCellInError(colOf("address"), fi) || getIdentAddressText(i).isEmpty())
                continue;
            for (int j = i + 1; j < used; ++j) {
                const int fj = firstIdentRow(j);
                if (getIdentAddressText(j) == getIdentAddressText(i)) {
                    markCell(colOf("address"), fj, identsInvalidValueText, true);
                    markCell(colOf("address"), fi, identsInvalidValueText, true);
                }
            }
        }
    }
    updateTreeNodeState();
    Grid->viewport()->update();
}

// ------------------------------------------------------------ write-back

bool TidentsGridFrame::priorityRowFails(int n, int k, bool, const TIdentite &ident) const
{
    const int f = firstIdentRow(n);
    const int r = f + k;
    if (!ident.prio_)
        return false;
    // A disabled ring-tone cell cannot be filled in, so its 0 is not held against the priority.
    if (!isATMega())
        return Grid->Cells(colOf("ringTone"), r) == QLatin1String("0") && !isCellDisabled(colOf("ringTone"), r);
    // Without specific parameters the sub-address sounds as its identity does, so the identity's
    // alert is asked and not the row's ring tone.
    const bool silent = isBool(colOf("noSpecificParams"), r) ? ident.alerte_.le_Type == TTypeAlerte::silence
                                                             : Grid->Cells(colOf("ringTone"), r) == QLatin1String("0");
    return silent;
}

// Reads one row into two places. The sub-address's own fields go into ident, which the caller must
// store afterwards with setIdentite. The fast group message, relay, retransmission, profiles,
// filters and sound level are set in the image directly.
void TidentsGridFrame::subAddressRowToIdent(TIdentite &ident, int n, int k)
{
    TVorloE2P *e = image();
    if (isFlex5())
        k = 0;
    if (!e || k >= int(ident.sousAdresses.size()))
        return;
    const TSoftMode m = model();
    const TModesOptions &o = host().modelOptions(m);
    const bool atmega = isATMega();
    const int r = firstIdentRow(n) + k;
    TSousAdresse &s = ident.sousAdresses[k];
    if (isFlex5())
        s.leType = isBool(colOf("toneOnly"), r) ? TTypeSousAdresse::ton : TTypeSousAdresse::alpha;
    else
        s.leType = TTypeSousAdresse(std::clamp(cellAsInteger(colOf("subAddressType"), r), 0, 5));
    const QString message = Grid->Cells(colOf("predefMessage"), r);
    if (atmega) {
        s.leMessage = stringToPagerShortString(message, e->alphabet());
        s.Msg_Valid = !isBool(colOf("noSpecificParams"), r);
        s.fastAlert_ = isBool(colOf("fastAlert"), r);
    } else {
        s.leMessage = stringToShortString(message.left(shortStringMaxLength));
    }
    const bool fastGroup = inSoftModeSet(fastGroupCallModels, m) && !o.noFastGroupCall;
    // On a model without fast group calls 0 is stored, whatever the cell holds.
    e->setFastGroupMsg(n, k, fastGroup ? cellAsByte(colOf("fastGroupMessage"), r) : 0);
    s.addRXMessage = isBool(colOf("showReceived"), r);
    s.noACKMan = !isBool(colOf("operationalAck"), r);
    if (isVeskModel(m)) {
        s.topLedOnRXAlert = isBool(colOf("led"), r);
        s.bottomLedOnRXAlert = isBool(colOf("blinking"), r);
    } else {
        s.topLedOnRXAlert = isBool(colOf("leds"), r);
        s.bottomLedOnRXAlert = isBool(colOf("ledsBottom"), r);
    }
    s.melodie = cellAsByte(colOf("ringTone"), r);
    if (!atmega) {
        // The clamp keeps a cell with an unexpected number from reading outside the colour table.
        const int index = std::clamp(cellAsInteger(colOf("backlight"), r), 0, int(backlightCdes.size()) - 1);
        s.blueBacklightOnRXAlert = bool(backlightCdes[index].blue);
        s.redBacklightOnRXAlert = bool(backlightCdes[index].red);
        s.greenBacklightOnRXAlert = bool(backlightCdes[index].green);
    }
    e->setRelayEnabled(n, k, isBool(colOf("relay"), r));
    e->setDatasUARTValid(n, k, isBool(colOf("retransmission"), r));
    rowToSubAddressExtras(s, n, k, r);
    const int profileCount = std::min(e->nbreProfiles(), profileColCount);
    // A flag is written only when it changes: a stored pair of bits that
    // reads as off is left as it is.
    for (int p = 0; p < profileCount; ++p) {
        const bool value = !o.noProfiles && isBool(firstProfileCol + p, r);
        if (e->getProfileValidForAnIdentityAndAssAdr(p, n, k) != value)
            e->setProfileValidForAnIdentityAndAssAdr(p, n, k, value);
    }
    // The filter bits the page shows come from the cells; the others are
    // kept as stored.
    TTEXTFILTER_ADR_FlagsEnable words = e->getTextFilterADRflagsEnable(n);
    // A model without text filters gets the whole word of this sub-address cleared, including bits
    // that the page does not show.
    if (o.noTextFilters) {
        words[k] = 0;
    } else {
        const int filterCount = std::min(e->TextFiltersNbr(), filterColCount);
        for (int i = 0; i < filterCount; ++i) {
            if (isBool(firstFilterCol + i, r))
                words[k] |= quint16(1u << i);
            else
                words[k] &= quint16(~(1u << i));
        }
    }
    e->setTextFilterADRflagsEnable(n, words);
    // The levels are likewise stored as a group, so the others are read first and written back
    // unchanged.
    TAdrSoundLevels levels = e->getIdentitieSoundLevel(n);
    levels[k] = cellAsByte(colOf("volume"), r);
    e->setIdentitieSoundLevel(n, levels);
    if (!SetIdentitiesInProgress)
        host().setPersoModified(true);
}

// Stores one band. It starts from the identity as the image has it, so fields without a cell on
// this page keep their values. It then sets the marks again, because an edit in one cell can put
// another in error.
void TidentsGridFrame::identRowsToImage(int n)
{
    TVorloE2P *e = image();
    if (!e || n < 0 || n >= e->nbreIdentites())
        return;
    const std::unique_ptr<TIdentite> ident = e->getIdentite(n);
    if (!ident)
        return;
    const int f = firstIdentRow(n);
    const bool atmega = isATMega();
    const QString address = getIdentAddressText(n);
    ident->identity = address.isEmpty() ? 0 : address.toUInt();
    ident->alerte_.adresseSpecialeFromByte(getIdentCategory(n));
    // The name goes into the image at once (a name shown as stored is
    // left as stored, padding included).
    const QString name = getIdentNameText(n);
    if (pagerShortStringToString(e->getIdentName(n + 1), e->alphabet()) != name)
        e->setIdentName(n + 1, stringToPagerShortString(name, e->alphabet()));
    // The identity's own tone is taken over only when the category is neither 1 nor 2; for these
    // the alert cells are disabled and the stored alert stays. A cell of 4 is stored as the fixed
    // melody 3.
    if (atmega && getIdentCategory(n) == 255) {
        constexpr TIdentCell toneCell = cellOf("identRingTone");
        const int tone = cellAsInteger(toneCell.col, f + toneCell.bandRow);
        if (tone <= 0)
            ident->alerte_.le_Type = TTypeAlerte::silence;
        else if (tone == 1)
            ident->alerte_.le_Type = TTypeAlerte::choix;
        else {
            ident->alerte_.le_Type = TTypeAlerte::fixe;
            ident->alerte_.laMelodie = quint8(tone - 1);
        }
    }
    if (atmega) {
        constexpr TIdentCell volumeCell = cellOf("identVolume");
        e->setDefaultIdentitySoundLevel(n, cellAsByte(volumeCell.col, f + volumeCell.bandRow));
    }
    // The IoT block has no alert vibrator cells: the stored flags stay.
    if (!identBlockLayout()) {
        ident->alerte_.avecVibreur = identBool(n, cellOf("alertVibrator"));
        ident->alerte_.avecVibreurPuisSon = identBool(n, cellOf("alertVibratorThenSound"));
    }
    // Priority and the alert above must be in ident before the loop below, where priorityRowFails
    // reads them from it.
    ident->prio_ = getIdentPrio(n);
    ident->crescendo_ = getIdentCrescendo(n);
    if (isTIoTidentsFrame())
        ident->POCSAG_valid = getIdentPocsagValid(n);
    ident->valide = identEnabled(n);
    e->setIdtVibratorProfile(n, cellAsByte(colOf("vibratorSequence"), f));
    e->setCommunicationSlot(n, cellAsByte(colOf("commSlot"), f));
    foldIdentBand(n);

    const int subCount = isFlex5() ? 1 : std::min<int>(e->nbreSsAdresses(), int(ident->sousAdresses.size()));
    bool priorityFailed = false;
    for (int k = 0; k < subCount; ++k) {
        const int r = f + k;
        // The disabled mark alone is taken out and added again. The column marks in the same text
        // are kept, since markCell looks after them.
        QString state = Grid->Cells(lastCol, r);
        state.remove(disabledMark);
        if (!ident->valide)
            state += disabledMark;
        Grid->setCells(lastCol, r, state);
        // These three are written only while their column is shown on the model; otherwise the
        // image keeps what it holds.
        if (isColVisible(colOf("hide5Chars")))
            e->setHide5Chars(n, k, isBool(colOf("hide5Chars"), r));
        if (isColVisible(colOf("techAck")))
            e->setAckTech(n, k, isBool(colOf("techAck"), r));
        if (isColVisible(colOf("readConfirmation")))
            e->setAckRead(n, k, isBool(colOf("readConfirmation"), r));
        subAddressRowToIdent(*ident, n, k);
        const bool fails = priorityRowFails(n, k, false, *ident);
        markCell(colOf("ringTone"), r, app(288), fails);
        // When the clash comes from the identity's silent alert, the cell that hands the row over
        // to that alert is marked as well.
        if (atmega)
            markCell(colOf("noSpecificParams"), r, app(288), fails && isBool(colOf("noSpecificParams"), r));
        priorityFailed = priorityFailed || fails;
    }
    for (int k = subCount; k < 4; ++k) {
        QString state = Grid->Cells(lastCol, f + k);
        state.remove(disabledMark);
        if (!ident->valide)
            state += disabledMark;
        Grid->setCells(lastCol, f + k, state);
    }
    setBandPriorityMarkers(n, priorityFailed);
    const bool ok = addressAccepted(n);
    markCell(colOf("address"), f, identsInvalidValueText, !ok);
    // With a refused address the identity is not stored and the image keeps its previous one,
    // while the cell shows the typed state with its mark.
    if (!SetIdentitiesInProgress && ok) {
        e->setIdentite(n, *ident);
        host().setPersoModified(true);
    }
    // Two identities of the same address stay marked while they are.
    if (!FWriteBackBatch)
        checkIdentAddresses(false);
    updateTreeNodeState();
    // The profiles page's ACK identities must be valid identities.
    if (!FWriteBackBatch)
        host().setProfilesIdtErrors();
}

// Stores a single sub-address, without looking at the address or renewing any mark. It serves
// edits that cannot change a mark: the volume of a sub-address, its backlight and a message picked
// from the list.
void TidentsGridFrame::subAddressToImage(int n, int k)
{
    TVorloE2P *e = image();
    if (!e)
        return;
    if (isFlex5())
        k = 0;
    const std::unique_ptr<TIdentite> ident = e->getIdentite(n);
    if (!ident)
        return;
    subAddressRowToIdent(*ident, n, k);
    if (!SetIdentitiesInProgress) {
        e->setIdentite(n, *ident);
        host().setPersoModified(true);
    }
}

namespace {

// A write-back that leaves the image as it was (an editor closed on the
// value it opened with) leaves the personalisation as it was too.
template <class Write>
void storeUnlessUnchanged(TPageHost &host, TVorloE2P *image, const std::function<QString()> &kept, Write write)
{
    // If the personalisation already counts as modified, the flag must stay set whatever this
    // write does, so there is nothing to compare.
    if (!image || host.persoModified()) {
        write();
        return;
    }
    // The write sets the modified flag itself. It is taken back if neither the bytes nor the text
    // of kept differ afterwards, which is right because the flag was known to be off before.
    const std::vector<quint8> before(image->bytes().begin(), image->bytes().end());
    const QString keptBefore = kept();
    write();
    if (std::equal(before.begin(), before.end(), image->bytes().begin(), image->bytes().end()) && kept() == keptBefore)
        host.setPersoModified(false);
}

} // namespace

// Writes the whole band that the row belongs to. The caller passes false for repaint when it goes
// on to change more and repaints at the end, as rowPaste does.
void TidentsGridFrame::rowToImage(int row, bool repaint)
{
    storeUnlessUnchanged(host(), image(), [this] { return keptBesideImage(); }, [&] { identRowsToImage(identNumForRow(row)); });
    if (repaint)
        Grid->viewport()->update();
}

void TidentsGridFrame::subAddressRowToImage(int row)
{
    storeUnlessUnchanged(host(), image(), [this] { return keptBesideImage(); },
                         [&] { subAddressToImage(identNumForRow(row), bandOffset(row)); });
    Grid->viewport()->update();
}

// Used after a command that changed a column over many bands. The bands are taken from the grid's
// rows, limited to what the image can hold.
void TidentsGridFrame::allIdentsToImage()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const int used = std::min<int>((Grid->RowCount() - headerRows) / 4, e->nbreIdentites());
    {
        // Holds back the address comparison and the profiles check in each identRowsToImage. Both
        // look beyond a single identity, so running them once after the loop gives the same marks
        // for less work.
        const QScopedValueRollback batch(FWriteBackBatch, true);
        for (int n = 0; n < used; ++n)
            identRowsToImage(n);
    }
    checkIdentAddresses(false);
    host().setProfilesIdtErrors();
    Grid->viewport()->update();
}

// ------------------------------------------------------------ cells

bool TidentsGridFrame::isCellDisabled(int ACol, int ARow) const
{
    // The header and the number column, which lies left of the validity, are not disabled. From
    // here on the rules are tried in order and the first one that applies gives the answer, so
    // their order is part of the result.
    if (ARow < headerRows || ACol < colOf("valid") || ACol >= lastCol || ARow >= Grid->RowCount())
        return false;
    TVorloE2P *e = image();
    if (!e || subAddressLedUnheld(ACol))
        return true;
    const int k = bandOffset(ARow);
    const int n = identNumForRow(ARow);
    const bool pair = isIdentPairCol(ACol);
    const QString category = getIdentCategoryText(n);
    // The alert and sub-address columns, up to the last text filter.
    const bool alertCols = ACol >= colOf("identAlert") && ACol < firstProfileCol;
    // An identity of category 1 or 2 takes neither alert nor sub-address settings; its profile
    // columns go on to the later rules.
    if ((category == QLatin1String("1") || category == QLatin1String("2")) && alertCols)
        return true;
    if (e->validationChoixVibreur()
        && (ACol == colOf("vibratorSequence") || (pair && k == cellOf("alertVibrator").bandRow)))
        return true;
    if (isATMega() && softModeE2PModes[model()] == modeVorlo3 && pair && k == cellOf("name").bandRow)
        return true;
    // This includes the validity cell itself. Such an identity is switched on again through its
    // number cell, which the first test above lets pass.
    if (!identEnabled(n))
        return true;
    // On these models the first sub-address row is the one in use; the other three are disabled to
    // the right of the slot column.
    if (isFlexModel(model()) && ACol > colOf("commSlot") && k >= 1)
        return true;
    if (isColVisible(colOf("noSpecificParams")) && ACol >= colOf("fastAlert") && ACol <= colOf("retransmission")
        && isBool(colOf("noSpecificParams"), ARow))
        return true;
    const QString subType = Grid->Cells(colOf("subAddressType"), ARow);
    // Type 5 ends the search here: from showReceived to the last filter the cells are disabled,
    // and the others count as enabled without the rules further down.
    if (!isFlex5() && subType == QLatin1String("5"))
        return ACol >= colOf("showReceived") && ACol < firstProfileCol;
    // Type 3 disables the rest of the row from the port column on, filters and profiles included.
    if (!isFlex5() && subType == QLatin1String("3"))
        return ACol >= colOf("loraPort") && ACol < lastCol;
    // Category 2 also loses priority, crescendo and the vibrator pair, the last two rows of the
    // identity's block, which category 1 keeps.
    if (ACol >= colOf("leftPairLabel") && ACol <= colOf("commSlot") && k >= 2 && category == QLatin1String("2"))
        return true;
    const bool prio = getIdentPrio(n);
    switch (ACol) {
    case colOf("identAlert"):
        // Rows 2 and 3 of this column are the identity's volume, which has no use without a ring
        // tone and cannot be set under priority.
        return k >= 2 && (identCell(n, cellOf("identRingTone")) == QLatin1String("0") || prio);
    case colOf("vibratorSequence"):
        return !identBool(n, cellOf("alertVibrator"));
    case colOf("loraPort"):
    case colOf("vibrator"):
        return !isTIoTidentsFrame();
    case colOf("vibratorThenSound"):
        return !isTIoTidentsFrame() || !isBool(colOf("vibrator"), ARow);
    case colOf("fastGroupMessage"): {
        const TModesOptions &o = host().modelOptions(model());
        return o.noFastGroupCall || !inSoftModeSet(fastGroupCallModels, model()) || subType != QLatin1String("4");
    }
    case colOf("volume"): {
        if (prio)
            return true;
        const bool noTone = Grid->Cells(colOf("ringTone"), ARow) == QLatin1String("0");
        if (!isATMega())
            return noTone;
        // On ATMega models the identity's own tone may sound for the sub-address, so the volume
        // stays open unless both tones are 0.
        return noTone && identCell(n, cellOf("identRingTone")) == QLatin1String("0");
    }
    case colOf("relay"):
        return !e->cradleRel();
    default:
        break;
    }
    // A column can be shown although its filter or profile is not enabled; the values kept by
    // fillFromImage close its cells.
    if (ACol >= firstFilterCol && ACol < firstFilterCol + filterColCount)
        return !FFilterEnabled[ACol - firstFilterCol];
    if (ACol >= firstProfileCol && ACol < firstProfileCol + profileColCount)
        return !(FEnabledProfiles & (quint64(1) << (ACol - firstProfileCol)));
    return false;
}

bool TidentsGridFrame::isCellSelectable(int ACol, int ARow) const
{
    if (ARow < headerRows || ARow >= Grid->RowCount() || ACol == colOf("letter") || ACol < 0 || ACol >= lastCol)
        return false;
    if (isCellDisabled(ACol, ARow))
        return false;
    // Identity 1 is always valid and keeps its type.
    if ((ACol == colOf("number") || ACol == colOf("valid") || ACol == colOf("identType")
         || ACol == colOf("rightPairValue"))
        && ARow == headerRows)
        return false;
    return true;
}

// Returns the whole area that a click on this cell edits, as column from, row from, column to, row
// to. A cell that is part of no pair or merge is returned alone.
TGridRect TidentsGridFrame::valueCellArea(int ACol, int ARow) const
{
    const TGridRect alone {ACol, ARow, ACol, ARow};
    if (ARow < headerRows || ARow >= Grid->RowCount() || ACol < Grid->FixedCols() || ACol >= lastCol)
        return alone;
    const int k = bandOffset(ARow);
    const int f = ARow - k;
    // The name's label edits the name: the editor covers both.
    if (k == cellOf("name").bandRow && isIdentPairCol(ACol))
        return {colOf("leftPairLabel"), ARow, colOf("rightPairValue"), ARow};
    // "Sonnerie" and "Volume" stand for the value under them.
    if (ACol == colOf("identAlert"))
        return {ACol, f + k / 2 * 2, ACol, f + k / 2 * 2 + 1};
    if (const int merge = bandMergeOf(ACol, k); merge >= 0) {
        const TMergeCellsDef &a = bandMerges()[size_t(merge)];
        return {a[0], f + a[1], a[2], f + a[3]};
    }
    return alone;
}

// The press itself does the editing, before the grid learns whether it may select. The answer is
// worked out after the click, so a cell that the click has just disabled, such as a validity
// switched off, is not selected.
void TidentsGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    clickCell(ACol, ARow);
    CanSelect = ACol != colOf("number") && isCellSelectable(ACol, ARow);
}

// A press on the header or on the number of identity 1 just closes an open editor, since identity
// 1 cannot be switched off. Other fixed cells act like ordinary ones.
void TidentsGridFrame::GridFixedCellClick(int ACol, int ARow)
{
    if (ARow < headerRows || (ACol == colOf("number") && ARow < firstIdentRow(1))) {
        hideActiveCtrl();
        return;
    }
    clickCell(ACol, ARow);
}

// FListCell is the cell that listChosen and the Escape handler work on, so it must be set for
// every list that is opened, also where a list is opened without this helper.
void TidentsGridFrame::openListEditor(TJOVListBox *list, int col, int row, int col2, const jov::pages::TListShape &shape,
                                      int selected)
{
    FListCell = QPoint(col, row);
    openListOnCell(list, col, row, shape, selected);
    ActiveCtrlCell2 = QPoint(col2, row);
}

// Carries out the edit that belongs to a cell: a toggle is stored at once, while an editor or list
// stores its value when it is closed or an item is chosen.
void TidentsGridFrame::clickCell(int ACol, int ARow)
{
    // Closing first stores what was being edited. That can change which cells are enabled, so it
    // must come before the test below.
    hideActiveCtrl();
    TVorloE2P *e = image();
    if (!e || !isCellSelectable(ACol, ARow))
        return;
    int k = bandOffset(ARow);
    const int f = ARow - k;
    const int n = identNumForRow(ARow);
    // Redirections: the number toggles the validity, the name's label
    // edits the name, the label of the vibrator before sound (without the
    // vibrator) toggles the vibrator, a label of the identity's alert
    // edits the value under it.
    if (ACol == colOf("number")) {
        ACol = colOf("valid");
        k = 0;
    } else if (ACol == colOf("leftPairLabel") && k == cellOf("name").bandRow) {
        ACol = colOf("name");
    } else if ((ACol == colOf("rightPairLabel") || ACol == colOf("rightPairValue")) && k == cellOf("alertVibrator").bandRow
               && !isBool(colOf("alertVibrator"), f + k)) {
        ACol = colOf("alertVibrator");
    } else if (ACol == colOf("identAlert") && (k == 0 || k == 2)) {
        // Moves from the label to the value under it: 0 becomes 1 and 2 becomes 3.
        ++k;
    }
    int row = f + k;
    // Looked up again after the redirections, for the cell that is edited and not for the one that
    // was clicked.
    const int merge = bandMergeOf(ACol, k);
    const int right = merge >= 0 ? bandMerges()[merge][2] : ACol;
    const int kind = cellKind(ACol, k);
    const bool atmega = isATMega();
    switch (kind) {
    case ckBool:
    case ckLabelledBool: {
        if (merge < 0) {
            setBool(ACol, row, !isBool(ACol, row));
        } else {
            const TMergeCellsDef &a = bandMerges()[merge];
            // The old value is read at the area's last column, where a pair has its value, and the
            // new one goes to every row of the area. For a labelled pair the writing starts at the
            // value column, as otherwise the "x" would replace the label's text.
            const bool value = !isBool(a[2], f + a[1]);
            const int firstValueCol = kind == ckLabelledBool ? a[2] : a[0];
            for (int c = firstValueCol; c <= a[2]; ++c)
                for (int o = a[1]; o <= a[3]; ++o)
                    setBool(c, f + o, value);
        }
        rowToImage(row);
        break;
    }
    case ckAddress: {
        constexpr int from = colOf("leftPairLabel"), to = colOf("leftPairValue");
        // The tag tells the validation, the key handling and hideActiveCtrl what the shared text
        // editor holds: 1 is the address, 2 is the name, 0 is neither.
        FTextEditorTag = 1;
        FEditorBefore = getIdentAddressText(n);
        textEditor->setProperty("tag", 1);
        showACtrlOnGrid(textEditor, from, f, to, f, QString());
        textEditor->resize(Grid->ColWidths(from) + Grid->ColWidths(to) + 1, textEditor->height());
        // Seven digits are enough for the highest address, 2097143.
        textEditor->setMaxLength(7);
        textEditor->setText(getIdentAddressText(n));
        textEditor->selectAll();
        break;
    }
    case ckLabel:
        if (k == cellOf("name").bandRow && ACol >= colOf("name") && ACol <= colOf("rightPairValue")) {
            constexpr int from = colOf("leftPairLabel"), to = colOf("rightPairValue");
            FTextEditorTag = 2;
            FEditorBefore = getIdentNameText(n);
            textEditor->setProperty("tag", 2);
            showACtrlOnGrid(textEditor, from, f + 1, to, f + 1, QString());
            int width = 3;
            // A hidden column has the width -1; counting it as 0 keeps it from narrowing the
            // editor.
            for (int c = from; c <= to; ++c)
                width += std::max(Grid->ColWidths(c), 0);
            textEditor->resize(width, textEditor->height());
            textEditor->setMaxLength(e->identNameSize());
            textEditor->setText(getIdentNameText(n));
            textEditor->selectAll();
        }
        break;
    case ckIdentType: {
        // Identity 1 keeps its type, so no list opens in the first band.
        if (f == headerRows)
            break;
        constexpr int from = colOf("rightPairLabel"), to = colOf("rightPairValue");
        // Over columns 4 and 5, three items high.
        openListEditor(identAlertTypeListBox, from, f, to,
                       {.widthRule = [this, a = int(from), b = int(to)](int) { return Grid->ColWidths(a) + Grid->ColWidths(b); }},
                       cellAsInteger(from, f));
        break;
    }
    case ckSubAddressType:
        openListEditor(subAdrTypeListBox, ACol, row, ACol, {.widthCols = 0, .minWidth = 150}, cellAsInteger(ACol, row));
        break;
    case ckBacklight:
        FListCell = QPoint(ACol, row);
        openColourList(ACol, row, cellAsInteger(ACol, row), 0, noOkImage, {.minWidth = 52});
        break;
    case ckRingTone: {
        a2ColListBox->clear();
        a2ColListBox->setStyle(TListBoxStyle::lbStandard);
        a2ColListBox->OnDrawItem = nullptr;
        // The item number is the cell's value, so the leading items matter. On an ATMega model one
        // item precedes the tones of a sub-address and tone 1 is item 1; elsewhere two precede
        // them and tone 1 is item 2. With 21 tones this makes 23 items at most, which fit in two
        // columns of 12.
        if (ACol == colOf("ringTone") && atmega) {
            a2ColListBox->addItem(app(34));
        } else {
            a2ColListBox->addItem(numSonTexts[0]);
            a2ColListBox->addItem(numSonTexts[1]);
        }
        for (int t = 1; t <= ringToneCount; ++t)
            a2ColListBox->addItem(numSonTexts[2] + QString::number(t));
        a2ColListBox->setColumns(2);
        const int selected = cellAsInteger(ACol, row);
        // Two columns, 12 items high, three times as wide as the ring-tone column.
        openListEditor(a2ColListBox, ACol, row, ACol,
                       {.columns = 2, .widthCol = colOf("ringTone"), .widthCols = 3, .minWidth = 120, .lines = 12},
                       selected);
        break;
    }
    case ckVolume: {
        a2ColListBox->clear();
        a2ColListBox->setStyle(TListBoxStyle::lbStandard);
        a2ColListBox->OnDrawItem = nullptr;
        a2ColListBox->setColumns(1);
        for (int v = 1; v <= 5; ++v)
            a2ColListBox->addItem(QString::number(v));
        // Volumes run from 1 to 5 and items from 0, hence the 1 taken off here and added in
        // listChosen.
        openListEditor(a2ColListBox, ACol, row, ACol, {.minWidth = 26}, cellAsInteger(ACol, row) - 1);
        break;
    }
    case ckPredefMessage:
        // On ATMega models the sub-address has a text of its own, typed in the memo. In the other
        // cases a message is picked by its number.
        if (ACol == colOf("predefMessage") && atmega) {
            FListCell = QPoint(ACol, row);
            msgPredefEdit->setText(Grid->Cells(ACol, row));
            showACtrlOnGrid(msgPredefEdit, ACol, row, ACol, row, QString());
            msgPredefEdit->resize(230, 50);
            msgPredefEdit->setFocus();
        } else {
            a2ColListBox->clear();
            a2ColListBox->setStyle(TListBoxStyle::lbStandard);
            a2ColListBox->OnDrawItem = nullptr;
            a2ColListBox->setColumns(1);
                a2ColListBox->addItem(QString());
            // The empty item 0 means no message, so item 3 is message 3 and the item number can be
            // stored as it is.
            for (int i = 1; i <= e->nbrePredefMsg(); ++i)
                a2ColListBox->addItem(QString::number(i) + QStringLiteral(" : ") + predefMessageText(i));
            // 250 pixels wide, 10 items high (it scrolls to the others).
            openListEditor(a2ColListBox, ACol, row, ACol, {.widthCols = 0, .minWidth = 250, .lines = 10},
                           cellAsInteger(ACol, row));
        }
        break;
    case ckPictureList:
        if (ACol == colOf("vibratorSequence")) {
            constexpr int col = colOf("vibratorSequence");
            a2ColListBox->clear();
            a2ColListBox->setColumns(1);
            a2ColListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
            a2ColListBox->addItem(QString());
            const int profiles = e->vibratorProfilesCount();
            for (int i = 1; i <= profiles; ++i)
                a2ColListBox->addItem(QString::number(i));
            // The image counts the sequences from 0 and uses 255 for none. A stored 2 selects item
            // 3, and 255, like any number past the last sequence, selects item 0.
            const int v = cellAsInteger(col, f);
            // No sequence as its picture, then the sequences' numbers.
            openListEditor(a2ColListBox, col, f, col,
                           {.drawItem =
                                [this](QPainter &p, int index, const QRect &rect) {
                                    if (index == 0)
                                        p.drawPixmap(rect.center().x() - 8, rect.center().y() - 8, FNoVibratorImage);
                                    else
                                        p.drawText(rect, Qt::AlignCenter, QString::number(index));
                                },
                            .pictureItems = 1,
                            .minWidth = 38,
                            .itemHeight = 18},
                           v < profiles ? v + 1 : 0);
        } else if (ACol == colOf("leds")) {
            constexpr int col = colOf("leds");
            // Two cells become one item number: top LED alone 1, bottom alone 2, both 3.
            const int item = (isBool(col, row) ? 1 : 0) + (isBool(colOf("ledsBottom"), row) ? 2 : 0);
            openListEditor(ledsListBox, col, row, col, {.drawItem = FLedItems, .minWidth = 42}, item);
        }
        break;
    default:
        break;
    }
    (void)right;
    Grid->viewport()->update();
}

// Puts the chosen item into the cell that opened the list and stores it. A list that is no longer
// the active control, or that has no item chosen, changes nothing.
void TidentsGridFrame::listChosen(TJOVListBox *list)
{
    const int item = list->ItemIndex();
    const QPoint cell = FListCell;
    if (item < 0 || ActiveCtrl() != list) {
        hideActiveCtrl();
        return;
    }
    const int col = cell.x();
    const int row = cell.y();
    const int f = row - bandOffset(row);
    // Most choices can affect the marks of the band, so the whole identity is written. A
    // sub-address's volume and its message cannot, and for them the single row is enough.
    bool whole = true;
    if (list == subAdrTypeListBox) {
        Grid->setCells(col, row, QString::number(item));
    } else if (list == identAlertTypeListBox) {
        setIdentCategoryText(identNumForRow(f), QString::number(item));
    } else if (list == ledsListBox) {
        setBool(colOf("leds"), row, item == 1 || item == 3);
        setBool(colOf("ledsBottom"), row, item == 2 || item == 3);
    } else if (col == colOf("vibratorSequence")) {
        // Reverse of the selection in clickCell: item 0 stores 255, item 3 stores 2. The cells
        // that share a2ColListBox are told apart by the column or the cell kind, as the list
        // itself cannot tell.
        Grid->setCells(col, f, QString::number(item == 0 ? 255 : item - 1));
    } else if (cellKind(col, bandOffset(row)) == ckRingTone) {
        Grid->setCells(col, row, QString::number(item));
    } else if (cellKind(col, bandOffset(row)) == ckVolume) {
        Grid->setCells(col, row, QString::number(item + 1));
        whole = col == colOf("identVolume");
    } else if (cellKind(col, bandOffset(row)) == ckPredefMessage) {
        Grid->setCells(col, row, QString::number(item));
        whole = false;
    }
    hideActiveCtrl();
    if (whole)
        rowToImage(row);
    else
        subAddressRowToImage(row);
    Grid->viewport()->update();
}

// The item and the cell are read before the editor is closed. The colour plays no part in the
// marks, so the sub-address alone is written.
void TidentsGridFrame::backLightColorsListBoxClick()
{
    const int item = backLightColorsListBox->ItemIndex();
    const QPoint cell = FListCell;
    if (item >= 0 && ActiveCtrl() == backLightColorsListBox)
        Grid->setCells(cell.x(), cell.y(), QString::number(item));
    hideActiveCtrl();
    backLightColorsListBox->hide();
    if (item >= 0)
        subAddressRowToImage(cell.y());
}

void TidentsGridFrame::msgPredefClose(bool store)
{
    if (ActiveCtrl() != msgPredefEdit)
        return;
    const QPoint cell = FListCell;
    // hideActiveCtrl stores the memo's text if the memo is visible. Hiding it first is what makes
    // Escape drop the text.
    if (!store)
        msgPredefEdit->hide();
    hideActiveCtrl();
    if (!store)
        foldIdentBand(identNumForRow(cell.y()));
}

// Closes the open editor and stores a message, address or name on the way. Lists are just hidden,
// as their value is stored in listChosen.
void TidentsGridFrame::hideActiveCtrl()
{
    QWidget *control = ActiveCtrl();
    if (control == msgPredefEdit && msgPredefEdit->isVisible()) {
        TVorloE2P *e = image();
        QString text = msgPredefEdit->Text();
        // The message is a single line, so line breaks that were pasted in are taken out before
        // the text is cut to the length the image allows.
        text.remove(QLatin1Char('\n'));
        if (e)
            text = text.left(e->lgMsgPredef());
        Grid->setCells(FListCell.x(), FListCell.y(), text);
        msgPredefEdit->hide();
        TStringGridFrame::hideActiveCtrl();
        rowToImage(FListCell.y());
        return;
    }
    if (control == textEditor && textEditor->isVisible()) {
        const QPoint cell = ActiveCtrlCell;
        const int f = cell.y() - bandOffset(cell.y());
        const int tag = FTextEditorTag;
        // Must run before the tag is cleared, because the tag selects the rule to test by. The
        // cell and the tag are copied first for the same reason: closing the editor resets them.
        const bool ok = textEditorTextValidate();
        const QString text = textEditor->text();
        // A refused text is dropped: its refusal is told as the editor goes.
        closeErrorSignal();
        textEditor->hide();
        TStringGridFrame::hideActiveCtrl();
        FTextEditorTag = 0;
        const int n = identNumForRow(f);
        if (ok && tag == 1) {
            setIdentAddressText(n, text);
            rowToImage(f);
            checkIdentAddresses(false);
        } else if (ok && tag == 2) {
            setIdentNameText(n, text);
            rowToImage(f);
        }
        clearErrorSignal();
        // A refused address has marked the cell, although the cell still holds the previous one.
        // The mark is set again from the address that was kept.
        if (tag == 1) {
            const QString address = getIdentAddressText(n);
            const bool valid = addressTextValid(address, model());
            markCell(colOf("address"), f, identsInvalidValueText, !valid);
            checkIdentAddresses(false);
            updateTreeNodeState();
        }
        Grid->viewport()->update();
        return;
    }
    TStringGridFrame::hideActiveCtrl();
    // This list serves several columns. The owner drawing and the 18-pixel items that the vibrator
    // sequence asks for must not carry over to the next one.
    if (a2ColListBox) {
        a2ColListBox->hide();
        a2ColListBox->setStyle(TListBoxStyle::lbStandard);
        a2ColListBox->OnDrawItem = nullptr;
        a2ColListBox->setItemHeight(jov::pages::componentItemHeight(*a2ColListBox));
    }
    if (subAdrTypeListBox)
        subAdrTypeListBox->hide();
    if (identAlertTypeListBox)
        identAlertTypeListBox->hide();
    if (ledsListBox)
        ledsListBox->hide();
}

// Escape leaves the editor without storing; other keys go to the base.
void TidentsGridFrame::textEditorKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        const int f = ActiveCtrlCell.y() - bandOffset(ActiveCtrlCell.y());
        const int tag = FTextEditorTag;
        // The grid takes the focus before the editor goes, so that it does
        // not pass to the next control of the window.
        Grid->setFocus();
        textEditor->hide();
        FTextEditorTag = 0;
        // Calls the base directly and so passes by this class's own version, which would store the
        // text of an open editor.
        TStringGridFrame::hideActiveCtrl();
        clearErrorSignal();
        if (tag == 1) {
            // The address typed is dropped: its cell is marked as the kept
            // address asks, not as the text typed did.
            const bool valid = addressTextValid(getIdentAddressText(identNumForRow(f)), model());
            markCell(colOf("address"), f, identsInvalidValueText, !valid);
            checkIdentAddresses(false);
            updateTreeNodeState();
        }
        foldIdentBand(identNumForRow(f));
        Grid->viewport()->update();
        return;
    }
    TStringGridFrame::textEditorKeyDown(key, shift);
}

// For the address the characters 0 to 9 are compared directly, because QChar::isDigit would also
// accept digits of other scripts. For the name the image's alphabet decides, since the pager has
// to be able to show it.
bool TidentsGridFrame::textEditorCharValidate(QChar c)
{
    if (FTextEditorTag == 1)
        return c >= u'0' && c <= u'9';
    if (FTextEditorTag == 2) {
        TVorloE2P *e = image();
        return isDisplayableChar(c, e ? e->alphabet() : AlphaVWP);
    }
    return TStringGridFrame::textEditorCharValidate(c);
}

// Besides giving the answer, the address case sets the error signal, the tool tip and the mark of
// the cell, so a caller that drops the text has to renew the mark afterwards.
bool TidentsGridFrame::textEditorTextValidate()
{
    if (FTextEditorTag == 1) {
        const QString text = textEditor->text();
        const bool ok = addressTextValid(text, model());
        const int f = ActiveCtrlCell.y() - bandOffset(ActiveCtrlCell.y());
        if (!ok) {
            signalError(identsInvalidValueText);
            textEditor->setToolTip(identsInvalidValueText);
            markCell(colOf("address"), f, identsInvalidValueText, true);
        } else {
            clearErrorSignal();
            textEditor->setToolTip(QString());
            markCell(colOf("address"), f, QString(), false);
        }
        return ok;
    }
    if (FTextEditorTag == 2) {
        TVorloE2P *e = image();
        for (QChar c : textEditor->text())
            if (!isDisplayableChar(c, e ? e->alphabet() : AlphaVWP))
                return false;
        return true;
    }
    return TStringGridFrame::textEditorTextValidate();
}

// While an address is typed, the editor alone is coloured. The error is signalled when the text is
// validated, so a half-typed address raises none.
void TidentsGridFrame::textEditorChange()
{
    if (FTextEditorTag == 1) {
        markEditor(textEditor, addressTextValid(textEditor->text(), model()));
        return;
    }
    TStringGridFrame::textEditorChange();
}

// While one of these two lists is open, its keys must not also move or edit cells in the grid
// behind it.
void TidentsGridFrame::GridKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (subAdrTypeListBox->isVisible() || identAlertTypeListBox->isVisible()) {
        key = 0;
        return;
    }
    TStringGridFrame::GridKeyDown(key, shift);
}

// ------------------------------------------------------------ column and band commands

void TidentsGridFrame::setColumnForAllIdents(int ACol, bool value)
{
    // Disabled cells and rows where the column holds something other than a plain toggle are
    // skipped. The cells are changed first and then stored together.
    for (int r = headerRows; r < Grid->RowCount(); ++r)
        if (!isCellDisabled(ACol, r) && cellKind(ACol, bandOffset(r)) == ckBool)
            setBool(ACol, r, value);
    allIdentsToImage();
}

void TidentsGridFrame::colEnableAll()
{
    setColumnForAllIdents(FixedCellPopupMenuPos.x(), true);
}

void TidentsGridFrame::colDisableAll()
{
    setColumnForAllIdents(FixedCellPopupMenuPos.x(), false);
}

void TidentsGridFrame::setBlockBooleanForAllIdents(bool value)
{
    // The value of the labelled pair under the menu (priority, crescendo,
    // the vibrators).
    int col = FUnfixedCellPopupMenuPos.x();
    // The menu belongs to one labelled pair, and its band row tells which: row 2 is priority or
    // crescendo, row 3 a vibrator pair. A click on the label stands for the value next to it.
    const int k = bandOffset(FUnfixedCellPopupMenuPos.y());
    if (col == colOf("leftPairLabel"))
        col = colOf("leftPairValue");
    else if (col == colOf("rightPairLabel"))
        col = colOf("rightPairValue");
    if (col < colOf("leftPairValue") || col > colOf("rightPairValue") || k < 2)
        return;
    // Steps of 4 reach the same row in each band: for k = 2 these are headerRows + 2, + 6, + 10
    // and so on.
    for (int r = headerRows + k; r < Grid->RowCount(); r += 4)
        setBool(col, r, value);
    Grid->viewport()->update();
    allIdentsToImage();
}

// ------------------------------------------------------------ copy, cut, paste

QString TidentsGridFrame::getMemoIdentRows(int col, int row) const
{
    if (col < 0 || col >= bandColCount || row < 0 || row > 3)
        return QString();
    return FMemoIdentRows[size_t(row * bandColCount + col)];
}

// The memo is one flat array, four rows of bandColCount texts. A cut fills it from the validity
// column on, so its cell (0, 0) is free and serves as the sign that the memo is full; the
// clipboard picture follows that cell.
void TidentsGridFrame::setMemoIdentRows(int col, int row, const QString &text)
{
    if (col < 0 || col >= bandColCount || row < 0 || row > 3)
        return;
    FMemoIdentRows[size_t(row * bandColCount + col)] = text;
    if (col == 0 && row == 0)
        clipboardImage->setVisible(!text.isEmpty());
}

// Works on the page that made the cut, which may not be this one. Emptying its cell (0, 0) also
// hides the picture on that page.
void TidentsGridFrame::clearIdentsClipboard()
{
    if (!identsClipboardOwner)
        return;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < bandColCount; ++c)
            identsClipboardOwner->setMemoIdentRows(c, r, QString());
    identsClipboardOwner = nullptr;
}

// Remembers the band's number and not its contents, so a paste takes the cells as they are at that
// moment. A copy gives up any band cut before. A row past the identities in use leaves nothing
// copied.
void TidentsGridFrame::rowCopy(int ARow)
{
    TVorloE2P *e = image();
    if (!e || ARow < headerRows)
        return;
    identCopyIndex = identNumForRow(ARow);
    if (identCopyIndex < e->usedIdents())
        clearIdentsClipboard();
    else
        identCopyIndex = -1;
    Grid->viewport()->update();
}

// The number column is left out, since it belongs to the position. The state column goes along,
// and a write-back of the target band sets its marks again.
void TidentsGridFrame::copyBand(int fromRow, int toRow)
{
    for (int k = 0; k < 4; ++k)
        for (int c = colOf("valid"); c < bandColCount; ++c)
            Grid->setCells(c, toRow + k, Grid->Cells(c, fromRow + k));
}

// Identity 1 has to stay and the last one cannot be cut, so both are refused; mouseDownOnGrid
// offers the command by the same rule.
void TidentsGridFrame::rowCut(int ARow)
{
    TVorloE2P *e = image();
    if (!e || ARow < headerRows || identCountFixed())
        return;
    const int i = identNumForRow(ARow);
    const int used = e->usedIdents();
    if (i == 0 || i >= used - 1)
        return;
    identCopyIndex = -1;
    const int f = firstIdentRow(i);
    for (int k = 0; k < 4; ++k)
        for (int c = colOf("valid"); c < bandColCount; ++c)
            setMemoIdentRows(c, k, Grid->Cells(c, f + k));
    identsClipboardOwner = this;
    setMemoIdentRows(0, 0, QStringLiteral("x"));
    {
        // The count's refill checks the profiles page once.
        const QScopedValueRollback batch(FWriteBackBatch, true);
        // Closes the gap from the top down, so each band is read before it is overwritten. Cutting
        // identity 3 of 5 (i = 2) copies band 4 over band 3 and band 5 over band 4; the count then
        // drops to 4 and takes the leftover last band away.
        for (int n = i; n < used - 1; ++n) {
            copyBand(firstIdentRow(n + 1), firstIdentRow(n));
            identRowsToImage(n);
        }
    }
    setIdentCount(QString::number(used - 1));
}

// A band copied on this page comes before one cut on any page. A cut band can be pasted from its
// memo once, as the memo is emptied after it is read.
void TidentsGridFrame::rowPaste(int ARow)
{
    TVorloE2P *e = image();
    if (!e || ARow < headerRows)
        return;
    const int target = identNumForRow(ARow);
    const int f = firstIdentRow(target);
    if (identCopyIndex >= 0 && identCopyIndex < e->usedIdents()) {
        copyBand(firstIdentRow(identCopyIndex), f);
    } else if (identsClipboardOwner && !identsClipboardOwner->getMemoIdentRows(0, 0).isEmpty()) {
        for (int k = 0; k < 4; ++k)
            for (int c = colOf("valid"); c < bandColCount; ++c)
                Grid->setCells(c, f + k, identsClipboardOwner->getMemoIdentRows(c, k));
        clearIdentsClipboard();
    } else {
        return;
    }
    // The source may be an identity that was off, and identity 1 must stay valid.
    if (target == 0)
        for (int k = 0; k < 4; ++k)
            setBool(colOf("valid"), f + k, true);
    rowToImage(f, false);
    // The pasted band becomes the copied one, so a further paste repeats it even though the memo
    // of the cut is empty by now.
    identCopyIndex = target;
    clearIdentsClipboard();
    checkIdentAddresses(false);
    Grid->viewport()->update();
}

// ------------------------------------------------------------ count, search, increment

void TidentsGridFrame::setIdentCount(const QString &text)
{
    TVorloE2P *e = image();
    if (!e || identCountFixed() || text.isEmpty() || inSoftModeSet(countWithoutEnterModels, model()))
        return;
    bool ok = false;
    int a = text.toInt(&ok);
    if (!ok)
        return;
    // The count as it stands changes nothing.
    const auto before = e->bytes();
    // A copy and not a reference, as the next call changes the bytes. The comparison keeps a count
    // that is typed again unchanged from marking the personalisation as modified.
    setUsedIdentCount(*e, a);
    if (e->bytes() != before)
        host().setPersoModified(true);
    // initGrid loses the scroll position. The larger value is taken: with top row 10, 42 rows and
    // 20 of them visible, row 22 goes to the top, which brings the last identity into view.
    const int top = Grid->TopRow();
    initGrid();
    Grid->setTopRow(std::max(top, Grid->RowCount() - Grid->VisibleRowCount()));
}

// Adding stops at the capacity and removing at one identity. The buttons are not shown on ATMega
// models nor on those that isFlex5 accepts, even where the count itself is free.
void TidentsGridFrame::updateCountButtons()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const int used = e->usedIdents();
    delIdentButton->setEnabled(used > 1);
    addIdentButton->setEnabled(used < e->nbreIdentites());
    const bool plus = softModeCPUs[model()] != CPU_ATMega && !isFlex5();
    addIdentButton->setVisible(plus);
    delIdentButton->setVisible(plus && addIdentButton->isEnabled() && delIdentButton->isEnabled());
}

// Numbers out of range are ignored. Identity 3 brings row headerRows + 8, the first row of its
// band, to the top.
void TidentsGridFrame::searchIdent(const QString &text)
{
    TVorloE2P *e = image();
    bool ok = false;
    const int m = text.toInt(&ok);
    if (!e || !ok || m < 1 || m > e->usedIdents() || m > e->nbreIdentites())
        return;
    Grid->setTopRow(headerRows + 4 * (m - 1));
}

// Changes the stored identity and then its address cell by hand, so no write-back or refill is
// needed. It does not test the option; the caller asks incOptionChecked for that.
void TidentsGridFrame::incFirstIdent()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const std::unique_ptr<TIdentite> ident = e->getIdentite(0);
    if (!ident)
        return;
    const quint32 address = nextIdentAddress(ident->identity, model());
    ident->identity = address;
    e->setIdentite(0, *ident);
    host().setPersoModified(true);
    if (Grid->RowCount() > headerRows)
        setIdentAddressText(0, QString::number(address));
    Grid->viewport()->update();
}

// ------------------------------------------------------------ language

void TidentsGridFrame::rebuildSubAdrTypeList()
{
    subAdrTypeListBox->clear();
    const TSoftMode m = model();
    const bool fastGroup = inSoftModeSet(fastGroupCallModels, m) && !host().modelOptions(m).noFastGroupCall;
    // The item number is the stored type. Types 4 and 5 come last, so leaving them out on models
    // without fast group calls does not shift the others.
    const int count = fastGroup ? 6 : 4;
    for (int t = 0; t < count; ++t)
        subAdrTypeListBox->addItem(typeSousAdresseTexts[t].longText);
}

// The list is emptied on a change of language, so the choice is taken from the session options and
// not from the list. Signals are blocked because this is no choice of the user.
void TidentsGridFrame::rebuildTestSoundList()
{
    const int selected = std::max(sessionOptions().ringToneForTest - 1, 0);
    const QSignalBlocker block(testSoundComboBox);
    testSoundComboBox->clear();
    for (int t = 1; t <= ringToneCount; ++t)
        testSoundComboBox->addItem(numSonTexts[2] + QString::number(t));
    testSoundComboBox->setCurrentIndex(selected);
}

// Lets another page reuse the texts that a language file holds for this one. It copies the lines
// of this page's block under a header made for the other page and applies them. With component
// names given, only the captions of those components are taken.
bool TidentsGridFrame::applyIdentsPageTexts(QObject *page, const QString &fileName, const QStringList &components)
{
    QStringList lines;
    if (fileName.isEmpty() || !readLanguageFile(fileName, lines))
        return false;
    const QString block = QStringLiteral("<>") + QString::fromLatin1(pageName).toUpper() + u':'
                          + QString::fromLatin1(TidentsGridFrame::staticMetaObject.className());
    const auto start = std::find(lines.cbegin(), lines.cend(), block);
    if (start == lines.cend())
        return false;
    QSet<QString> wanted;
    for (const QString &name : components)
        wanted.insert(name.toUpper());
    // The block under the page's own header, cut down to what is asked.
    QStringList taken{QStringLiteral("<>") + page->objectName().toUpper() + u':' + componentClassName(page)};
    bool keep = components.isEmpty();
    // The block ends at the next line that starts with "<>" or at the end of the file.
    for (auto line = start + 1; line != lines.cend() && !line->startsWith(QLatin1String("<>")); ++line) {
        if (components.isEmpty()) {
            taken << *line;
        } else if (line->startsWith(u'>')) {
            // For ">ABC:TLabel" the colon is at 4 and the name taken is the three characters ABC.
            // Without a colon the rest of the line is the name. The wanted names were put in
            // capitals, so the file must have them in capitals to match.
            const int colon = line->indexOf(u':');
            keep = wanted.contains(line->mid(1, colon < 0 ? -1 : colon - 1));
            if (keep)
                taken << *line;
        } else if (keep && line->startsWith(QLatin1String("Caption:"))) {
            taken << *line;
        }
    }
    return applyLanguageStrings(page, QString(), &taken);
}

// The base goes first, then the texts taken from the application's list are set over whatever it
// loaded.
void TidentsGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    testSoundBtn->setToolTip(app(165));
    stopTestSoundBtn->setToolTip(app(164));
    testSoundGroupBox->setTitle(app(165));
    rebuildSubAdrTypeList();
    identAlertTypeListBox->clear();
    for (const QString &t : typeIdentTexts)
        identAlertTypeListBox->addItem(t);
    identsInvalidValueText = app(56);
    NIdentsEdit->setInsideHelpText(app(5));
    NIdentsEdit->setToolTip(app(50));
    addIdentButton->setToolTip(app(50));
    delIdentButton->setToolTip(app(50));
    searchIdentEdit->setInsideHelpText(app(5));
    searchIdentEdit->setToolTip(app(49));
    rebuildTestSoundList();
    // The check boxes are as wide as their texts, so a new language can change the lines of the
    // header.
    layoutHeaderControls();
    // This also runs from finishCreate, before the grid has its bands; the labels are then left to
    // initGrid.
    if (image() && Grid->RowCount() > headerRows && Grid->ColCount() == bandColCount) {
        const int count = (Grid->RowCount() - headerRows) / 4;
        for (int n = 0; n < count; ++n)
            fillBandLabels(n);
    }
}

void TidentsGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    for (const char *name : {"subAdrTypeListBox", "identAlertTypeListBox", "a2ColListBox", "NIdentsEdit",
                             "unfixedCellsAllEnableItem", "unfixedCellsAllDisableItem", "searchIdentEdit",
                             "testSoundComboBox", "msgPredefEdit", "testSoundGroupBox", "ledsListBox"})
        list->append(QLatin1String(name));
}

// Messages count from 1 here, as in the list and the cells, and from 0 in the image. Number 0 or
// less gives an empty text.
QString TidentsGridFrame::predefMessageText(int m) const
{
    TVorloE2P *e = image();
    if (!e || m < 1)
        return QString();
    return pagerShortStringToString(e->getPredefMsg(m - 1), e->alphabet());
}

bool TidentsGridFrame::showsCryptMark(int n) const
{
    TVorloE2P *e = image();
    if (!e || keyPluginKind == 0 || !inSoftModeSet(encryptionKeysModels, model()))
        return false;
    return n < e->nbreIdentites() && identEnabled(n);
}

// ------------------------------------------------------------ mouse

bool TidentsGridFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Resizing the header can move controls to another line. The events seen here are not
    // consumed: the call at the end passes them on to the base.
    if (watched == helpPanel && event->type() == QEvent::Resize)
        layoutHeaderControls();
    if (watched == Grid->viewport() && event->type() == QEvent::MouseMove) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Moves with a button down are left out, so the sizing option and the cursor do not change
        // in the middle of a drag.
        if (mouse->buttons() == Qt::NoButton)
            GridMouseMove(mouse->position().toPoint());
    } else if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The filter sees the press before the grid does, so the sizing option is brought up to
        // date for this very point even if no move came first.
        GridMouseMove(mouse->position().toPoint());
        int c = -1;
        FPressedRow = -1;
        if (mouse->button() == Qt::LeftButton)
            Grid->MouseToCell(int(mouse->position().x()), int(mouse->position().y()), c, FPressedRow);
        mouseDownOnGrid(mouse);
    } else if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
        FPressedRow = -1;
    }
    return TStringGridFrame::eventFilter(watched, event);
}

// Counts in the header rows alone; a press at the same place in a band edits the cell. Of the
// borders, the right edges of three columns qualify.
bool TidentsGridFrame::isSizableColumnBorder(const QPoint &pos) const
{
    int c = -1, r = -1;
    Grid->MouseToCell(pos.x(), pos.y(), c, r);
    if (r < 0 || r >= headerRows)
        return false;
    const int border = Grid->ColBorderAt(pos.x(), TJOVStringGrid::colSizingMargin);
    return border == colOf("subAddressType") || border == colOf("predefMessage") || border == colOf("fastGroupMessage");
}

void TidentsGridFrame::GridMouseMove(const QPoint &pos)
{
    // The predefined-message columns and the sub-address type can be
    // widened by dragging their right edge in the header.
    const bool sizing = isSizableColumnBorder(pos);
    // The option is touched only when it differs from what is needed, so the exclusive or switches
    // it the right way.
    if (sizing != bool(Grid->Options() & goColSizing))
        Grid->setOptions(Grid->Options() ^ goColSizing);
    int c = -1, r = -1;
    Grid->MouseToCell(pos.x(), pos.y(), c, r);
    bool hand = false;
    if (!sizing && c >= 0 && r >= 0) {
        // The hand follows the tests of mouseDownOnGrid for the header and of the number cells,
        // where identity 1 cannot be switched off. Band row 2 is asked for the kind because it
        // stands for the column as a whole here and in the header's menu.
        if (r < headerRows)
            hand = !(r == 0 && headerOpensNoMenu(c)) && c != colOf("number") && cellKind(c, 2) == ckBool;
        else
            hand = c == colOf("number") && identNumForRow(r) != 0;
    }
    if (!sizing)
        Grid->viewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Handles what a press does beyond editing: the menus of the header, of the number column and of
// the labelled pairs. A left press on a band returns early, as the grid's own callbacks edit the
// cell.
void TidentsGridFrame::mouseDownOnGrid(QMouseEvent *event)
{
    int c = -1, r = -1;
    const QPoint pos = event->position().toPoint();
    Grid->MouseToCell(pos.x(), pos.y(), c, r);
    if (c < 0 || r < 0)
        return;
    const bool right = event->button() == Qt::RightButton;
    TVorloE2P *e = image();
    if (!e)
        return;
    // A press on a column's edge starts widening it.
    if (!right && isSizableColumnBorder(pos))
        return;
    if (r < headerRows) {
        int col = c;
        // Turned into the number column, which the next test refuses, so such a header cell opens
        // nothing.
        if (r == 0 && headerOpensNoMenu(col))
            col = colOf("number");
        if (cellKind(col, 2) != ckBool || col == colOf("number"))
            return;
        // Stored before the menu opens: colEnableAll and colDisableAll read their column from
        // here.
        FixedCellPopupMenuPos = QPoint(col, r);
        popupFixedCellsMenu(event->globalPosition().toPoint(), true);
        return;
    }
    if (!right)
        return;
    if (c == colOf("number")) {
        const int n = identNumForRow(r);
        FixedCellPopupMenuPos = QPoint(c, r);
        // There is something to paste if a band still in use was copied on this page, or if a page
        // holds a cut one.
        const bool pasteable = (identCopyIndex >= 0 && identCopyIndex < e->usedIdents())
                               || clipboardImage->isVisibleTo(helpPanel)
                               || (identsClipboardOwner && !identsClipboardOwner->getMemoIdentRows(0, 0).isEmpty());
        popupFixedCellsMenu(event->globalPosition().toPoint(), false, pasteable, true,
                            !identCountFixed() && n != 0 && n != e->usedIdents() - 1);
        return;
    }
    const int k = bandOffset(r);
    // In the block layout row 2, with priority and crescendo, is the only row whose pairs can be
    // switched for all identities.
    if (identBlockLayout() && isIdentPairCol(c) && k != 2)
        return;
    if (isIdentPairCol(c) && k >= 2) {
        // Vibrator before sound needs the vibrator.
        if ((c == colOf("rightPairLabel") || c == colOf("rightPairValue")) && k == cellOf("alertVibrator").bandRow
            && !isBool(colOf("alertVibrator"), r))
            return;
        // Kept for setBlockBooleanForAllIdents, which finds the pair to switch from this cell.
        FUnfixedCellPopupMenuPos = QPoint(c, r);
        unfixedCellsPopupMenu->setImages(host().popupCommandImages());
        unfixedCellsPopupMenu->popup(event->globalPosition().toPoint());
    }
}

// The legend closes with the page it explains. A legend that another page has opened since stays.
void TidentsGridFrame::hideEvent(QHideEvent *event)
{
    if (identsHelpForm && identsHelpForm->associatedFrame == this)
        delete identsHelpForm.data();
    TStringGridFrame::hideEvent(event);
}
