/*
 * Edits the used identities of a pager image as grid rows, with an address and a hidden validity
 * mark for each. fill copies the image into the cells; storeAllIdents copies the cells back and
 * reports a modification if the image's bytes changed. The hidden mark decides which rows are
 * greyed and what a click may do. The count controls change the image first and then rebuild the
 * grid through initGrid, while a search merely scrolls. incFirstIdent works the other way round
 * from an edit: it writes identity 1 into the image and then patches its cell.
 */
#include "pages/identity/AS_identsGridFrame.h"
#include "pages/identity/identityColours.h"
#include "pages/identity/identityShared.h"
#include "pages/identity/identsGridFrame.h"

#include "controls/ImageList.h"
#include "controls/JOVButtonedEdit.h"
#include "controls/JOVGroupBox.h"
#include "controls/JOVListBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/identite.h"
#include "device/vorlo.h"
#include "pages/base/pageHost.h"
#include "pages/identity/identsGridFrame.h"
#include "texts/applicationTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

using namespace jov::pages;

namespace {

using jov::pages::identity::errorCellColor;

using jov::pages::identity::app;

// The count and search buttons' pictures: minus, plus, search.
QImage buttonPicture(int index)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so the transparent fill has to come before any
    // drawing.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    if (index == 2) {
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
    } else {
        // Both remaining pictures get the bar; index 1 adds the upright stroke that turns the
        // minus into a plus.
        p.drawLine(3, 8, 13, 8);
        if (index == 1)
            p.drawLine(8, 3, 8, 13);
    }
    return picture;
}

} // namespace

TAS_identsGridFrame::TAS_identsGridFrame(TPageHost &host, QWidget *owner) : TidentAddressFrame(host, owner)
{
    setObjectName(QStringLiteral("AS_identsGridFrame"));
    initGridErrorsHint(3, 129);

    // The group box takes the help button's place, right of the title.
    identitiesGroupBox = new TJOVGroupBox(helpPanel);
    identitiesGroupBox->setObjectName(QStringLiteral("identitiesGroupBox"));
    identitiesGroupBox->setTitle(QStringLiteral("Recherche / Nombre"));
    identitiesGroupBox->setGeometry(330, 4, 300, 60);
    // The order of adding fixes the indices used below: 0 and 1 on the count's left and right
    // buttons, 2 on the search button.
    Images16x16 = new TImageList(16, 16, this);
    for (int i = 0; i < 3; ++i)
        Images16x16->add(buttonPicture(i));
    searchIdentEdit = new TJOVButtonedEdit(identitiesGroupBox);
    searchIdentEdit->setObjectName(QStringLiteral("searchIdentEdit"));
    searchIdentEdit->setGeometry(8, 24, 90, 26);
    searchIdentEdit->NumbersOnly = true;
    searchIdentEdit->setImages(Images16x16);
    searchIdentEdit->RightButton().setImageIndex(2);
    searchIdentEdit->RightButton().setVisible(true);
    NIdentsLabel = new QLabel(identitiesGroupBox);
    NIdentsLabel->setObjectName(QStringLiteral("NIdentsLabel"));
    NIdentsLabel->setText(QStringLiteral("Nombre"));
    NIdentsLabel->setGeometry(110, 24, 60, 26);
    NIdentsEdit = new TJOVButtonedEdit(identitiesGroupBox);
    NIdentsEdit->setObjectName(QStringLiteral("NIdentsEdit"));
    NIdentsEdit->setGeometry(172, 24, 110, 26);
    NIdentsEdit->NumbersOnly = true;
    NIdentsEdit->setMaxLength(3);
    NIdentsEdit->setAlignment(Qt::AlignCenter);
    NIdentsEdit->setImages(Images16x16);
    NIdentsEdit->LeftButton().setImageIndex(0);
    NIdentsEdit->RightButton().setImageIndex(1);
    incCheckBox = new QCheckBox(helpPanel);
    incCheckBox->setObjectName(QStringLiteral("incCheckBox"));
    incCheckBox->setText(QStringLiteral("Incrémentation de l'identité 1 lors d'une programmation réussie"));
    incCheckBox->setGeometry(330, 70, 420, 22);
}

TAS_identsGridFrame::~TAS_identsGridFrame()
{
    // finishCreate ties a TStoredValueField to this edit, with a callback that captures the page.
    // The tie is dropped here, while the edit still exists: child widgets go later, in the QWidget
    // destructor.
    jov::pages::identity::TStoredValueField::forget(*NIdentsEdit);
}

TAS_identsGridFrame *TAS_identsGridFrame::createAS_identsGridFrame(TPageHost &host, QWidget *owner)
{
    return create<TAS_identsGridFrame>(host, owner);
}

TStringGridFrame *TAS_identsGridFrame::createFrame(QWidget *owner)
{
    return createAS_identsGridFrame(host(), owner);
}

void TAS_identsGridFrame::finishCreate()
{
    TidentAddressFrame::finishCreate();
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) { value = isCellDisabled(c, r); };
    // Empty or non-numeric text leaves ok false and is refused; a number has to lie between 1 and
    // the image's capacity.
    NIdentsEdit->onTextValidate = [this](QWidget *) {
        bool ok = false;
        const int v = NIdentsEdit->text().toInt(&ok);
        TVorloE2P *e = image();
        return ok && e && v >= 1 && v <= e->nbreIdentites();
    };
    // With a fixed count the key is zeroed and the handler leaves, so Enter cannot reach
    // setIdentCount.
    NIdentsEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (NIdentsEdit->isReadOnly()) {
            key = 0;
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            setIdentCount(NIdentsEdit->text());
        }
    };
    // Both buttons step from the stored count, not from the text being typed: with 5 stored and 9
    // typed, minus asks for 4.
    NIdentsEdit->OnLeftButtonClick = [this](QWidget *) {
        if (TVorloE2P *e = image(); e && e->usedIdents() > 1)
            setIdentCount(QString::number(e->usedIdents() - 1));
    };
    // The upper end is kept by updateCountButtons, which disables and hides this button once the
    // count reaches nbreIdentites.
    NIdentsEdit->OnRightButtonClick = [this](QWidget *) {
        if (TVorloE2P *e = image())
            setIdentCount(QString::number(e->usedIdents() + 1));
    };
    // The limit here is the used count, not the capacity: with 12 used of 32, 20 is a valid count
    // but no valid search.
    searchIdentEdit->onTextValidate = [this](QWidget *) {
        bool ok = false;
        const int v = searchIdentEdit->text().toInt(&ok);
        TVorloE2P *e = image();
        return ok && e && v >= 1 && v <= e->usedIdents();
    };
    searchIdentEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            searchIdent(searchIdentEdit->text());
        }
    };
    searchIdentEdit->OnRightButtonClick = [this](QWidget *) { searchIdent(searchIdentEdit->text()); };
    jov::pages::identity::followNumberEditVerdicts(*searchIdentEdit, *NIdentsEdit);
    // The count shows the stored count again once its typing is given up.
    new jov::pages::identity::TStoredValueField(*NIdentsEdit, [this] {
        TVorloE2P *e = image();
        return e ? QString::number(e->usedIdents()) : QString();
    });
    connect(incCheckBox, &QCheckBox::toggled, this, [](bool on) { TidentsGridFrame::sessionOptions().incFirstIdent = on; });
    // toggled also fires for the setChecked in showEvent, clicked for the user's own action alone.
    // Rebuilding on clicked therefore keeps a mere showing of the page from triggering this
    // rebuild.
    connect(incCheckBox, &QCheckBox::clicked, this, [this] {
        const int top = Grid->TopRow();
        initGrid();
        // The old scroll position is limited to the last row: with 5 identities (6 rows), a former
        // top row of 9 becomes 5.
        Grid->setTopRow(std::min(top, std::max(Grid->RowCount() - 1, 1)));
    });
    setTexts();
}

bool TAS_identsGridFrame::pageShown(const TPageContext &c) const
{
    // The button model has no identities to edit (its image uses none).
    return c.model != SMVorloButton && c.image.nbreIdentites() > 0;
}

bool TAS_identsGridFrame::identCountFixed() const
{
    return identCountFixedFor(model());
}

bool TAS_identsGridFrame::incOptionChecked() const
{
    return TidentsGridFrame::sessionOptions().incFirstIdent;
}

void TAS_identsGridFrame::showEvent(QShowEvent *event)
{
    incCheckBox->setChecked(TidentsGridFrame::sessionOptions().incFirstIdent);
    TStringGridFrame::showEvent(event);
}

void TAS_identsGridFrame::setTexts()
{
    invalidValueText = app(56);
    NIdentsEdit->setInsideHelpText(app(5));
    searchIdentEdit->setInsideHelpText(app(5));
    NIdentsEdit->setToolTip(app(50));
    NIdentsEdit->LeftButton().setHint(app(50));
    NIdentsEdit->RightButton().setHint(app(50));
    searchIdentEdit->setToolTip(app(49));
    searchIdentEdit->RightButton().setHint(app(49));
    // Header and number cells are written only to a grid of this page's shape, columns 0 to 2 plus
    // the state column. finishCreate calls this without calling initGrid itself, so the size
    // cannot be taken for granted.
    if (Grid->ColCount() == addressCol + 2 && Grid->RowCount() > headerRow) {
        Grid->setCells(numberCol, headerRow, app(18));
        Grid->setCells(validCol, headerRow, app(18));
        Grid->setCells(addressCol, headerRow, app(34));
        for (int r = firstIdentRow; r < Grid->RowCount(); ++r)
            Grid->setCells(numberCol, r, QString::number(r - firstIdentRow + 1));
    }
}

void TAS_identsGridFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    // These captions follow the identities page's block; French (or a
    // block without them) leaves the page's own.
    TidentsGridFrame::applyIdentsPageTexts(
        this, fileName, {QStringLiteral("NIdentsLabel"), QStringLiteral("incCheckBox"), QStringLiteral("identitiesGroupBox")});
    // Runs after both loads, so that the texts taken from app stand over whatever the loads put on
    // the same controls.
    setTexts();
}

void TAS_identsGridFrame::initGrid()
{
    TVorloE2P *e = image();
    // The open editor is forgotten rather than closed through hideActiveCtrl, because the cell it
    // belongs to is about to be rebuilt.
    FActiveCtrl = nullptr;
    const int count = e ? e->nbreIdentites() : 0;
    setGridSize(1, 1, addressCol + 1, count + firstIdentRow);
    Grid->setColWidths(numberCol, 25);
    // The column is hidden but must stay: its "x" is the validity that isCellDisabled reads and
    // storeAllIdents writes to the image.
    Grid->setColWidths(validCol, -1);
    Grid->setColWidths(addressCol, 80);
    fill();
    setTexts();
}

void TAS_identsGridFrame::fill()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    // At least one row is kept, so an image with 0 used identities still shows identity 1.
    // std::clamp needs an upper bound of 1 or more, which is the condition pageShown sets.
    const int used = std::clamp<int>(e->usedIdents(), 1, e->nbreIdentites());
    Grid->setRowCount(used + firstIdentRow);
    NIdentsEdit->noChangeTestOk = true;
    NIdentsEdit->setText(QString::number(e->usedIdents()));
    NIdentsEdit->noChangeTestOk = false;
    for (int i = 0; i < used; ++i) {
        const std::unique_ptr<TIdentite> ident = e->getIdentite(i);
        if (!ident)
            continue;
        const int r = firstIdentRow + i;
        Grid->setCells(validCol, r, ident->valide ? QStringLiteral("x") : QString());
        Grid->setCells(addressCol, r, QString::number(ident->identity));
        Grid->setCells(stateCol(), r, QString());
    }
    NIdentsEdit->setReadOnly(identCountFixed());
    jov::pages::identity::showNumberEditVerdicts(*searchIdentEdit, *NIdentsEdit);
    updateCountButtons();
}

void TAS_identsGridFrame::updateCountButtons()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const int used = e->usedIdents();
    const TSoftMode m = model();
    // A fixed count, an ATMega CPU or a FLEX-address model hides both buttons, whatever the count.
    // Otherwise one shows while it has room to step: at 1 used of 16, plus shows and minus does
    // not.
    const bool shown = !identCountFixed() && softModeCPUs[m] != CPU_ATMega && !inSoftModeSet(flexAddressModels, m);
    const bool plus = used < e->nbreIdentites();
    const bool minus = used > 1;
    NIdentsEdit->RightButton().setEnabled(plus);
    NIdentsEdit->LeftButton().setEnabled(minus);
    NIdentsEdit->RightButton().setVisible(shown && plus);
    NIdentsEdit->LeftButton().setVisible(shown && minus);
}

bool TAS_identsGridFrame::storeAllIdents()
{
    TVorloE2P *e = image();
    if (!e)
        return false;
    const auto before = e->bytes();
    const int used = std::min<int>(e->usedIdents(), Grid->RowCount() - firstIdentRow);
    for (int i = 0; i < used; ++i) {
        // The identity is read back before it is changed, so that its fields without a column here
        // keep their values when it is stored.
        const std::unique_ptr<TIdentite> ident = e->getIdentite(i);
        if (!ident)
            continue;
        const int r = firstIdentRow + i;
        ident->valide = i == 0 || !Grid->Cells(validCol, r).isEmpty();
        bool ok = false;
        const quint32 address = Grid->Cells(addressCol, r).toUInt(&ok);
        // An empty or unreadable address is stored as 0, which GridDrawCell shows as a blank cell.
        ident->identity = ok ? address : 0;
        e->setIdentite(i, *ident);
    }
    // Only a stored change marks the personalisation.
    if (e->bytes() != before)
        host().setPersoModified(true);
    return testParams();
}

void TAS_identsGridFrame::setIdentCount(const QString &text)
{
    TVorloE2P *e = image();
    if (!e || NIdentsEdit->isReadOnly() || inSoftModeSet(flexAddressModels, model()))
        return;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return;
    // The count as it stands changes nothing.
    const auto before = e->bytes();
    setUsedIdentCount(*e, n);
    if (e->bytes() != before)
        host().setPersoModified(true);
    // Rebuilt even when the count did not change, which also puts the stored count back into the
    // edit.
    initGrid();
    // Scrolls to the end, where added identities appear: 21 rows with 8 visible give top row 13,
    // while 6 rows with 8 visible give -2, raised to firstIdentRow.
    Grid->setTopRow(std::max(firstIdentRow, Grid->RowCount() - Grid->VisibleRowCount()));
}

void TAS_identsGridFrame::searchIdent(const QString &text)
{
    TVorloE2P *e = image();
    bool ok = false;
    const int n = text.toInt(&ok);
    // Identity 7 is on row 1 + 7 - 1 = 7. The tests below refuse a number that is not used or has
    // no row yet.
    const int row = firstIdentRow + n - 1;
    if (!e || !ok || n < 1 || n > e->usedIdents() || n > e->nbreIdentites() || row >= Grid->RowCount())
        return;
    Grid->setTopRow(row);
}

void TAS_identsGridFrame::incFirstIdent()
{
    TVorloE2P *e = image();
    if (!e)
        return;
    const std::unique_ptr<TIdentite> first = e->getIdentite(0);
    if (!first)
        return;
    // The image may add its own flag bits to the identity it stores.
    const quint32 address = TidentsGridFrame::nextIdentAddress(first->identity, isFlexAddressModel(model()));
    first->identity = address;
    e->setIdentite(0, *first);
    host().setPersoModified(true);
    // The cell has to follow the image: storeAllIdents reads addresses from the cells and would
    // otherwise put the old one back. Patching one cell also keeps the scroll position.
    if (Grid->RowCount() > firstIdentRow)
        Grid->setCells(addressCol, firstIdentRow, QString::number(address));
    Grid->viewport()->update();
}

// ------------------------------------------------------------ cells

bool TAS_identsGridFrame::isCellDisabled(int ACol, int ARow) const
{
    // The <= exempts identity 1's row along with the header. The number column is exempt as well,
    // so that a click on it can enable a disabled identity again.
    if (ARow <= firstIdentRow || ACol < validCol || ARow >= Grid->RowCount())
        return false;
    return Grid->Cells(validCol, ARow).isEmpty();
}

bool TAS_identsGridFrame::isCellSelectable(int ACol, int ARow) const
{
    if (ARow < firstIdentRow || ARow >= Grid->RowCount() || ACol < numberCol || ACol > addressCol
        || isCellDisabled(ACol, ARow))
        return false;
    // Identity 1 cannot be switched off, so its number does not react to a click.
    return !(ACol == numberCol && ARow == firstIdentRow);
}

void TAS_identsGridFrame::GridSelectCell(int ACol, int ARow, bool &CanSelect)
{
    // The click is carried out first; CanSelect then follows from the state it leaves.
    clickCell(ACol, ARow);
    CanSelect = ACol > numberCol && isCellSelectable(ACol, ARow);
}

void TAS_identsGridFrame::GridFixedCellClick(int ACol, int ARow)
{
    // The number column is a fixed one, so its toggling clicks arrive here. Other fixed cells just
    // close the open editor.
    if (ACol == numberCol && ARow >= firstIdentRow)
        clickCell(ACol, ARow);
    else
        hideActiveCtrl();
}

void TAS_identsGridFrame::clickCell(int ACol, int ARow)
{
    hideActiveCtrl();
    if (!image() || !isCellSelectable(ACol, ARow))
        return;
    if (ACol == numberCol) {
        // The toggle leaves the address cell alone, so an identity that is disabled and enabled
        // again keeps its address.
        Grid->setCells(validCol, ARow, Grid->Cells(validCol, ARow).isEmpty() ? QStringLiteral("x") : QString());
        storeAllIdents();
        Grid->viewport()->update();
    } else if (ACol == addressCol) {
        openTextEditor(addressCol, ARow, addressTag, 7);
    }
}

void TAS_identsGridFrame::GridDrawCell(int ACol, int ARow, QPainter &p, const QRect &rect, int)
{
    if (Grid->ColWidths(ACol) <= 0 || Grid->RowHeights(ARow) <= 0)
        return;
    p.save();
    if (ARow == headerRow || ACol == numberCol) {
        p.fillRect(rect, colorFromBGR(Grid->FixedColor()));
        QFont font = p.font();
        font.setBold(ARow == headerRow);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, Grid->Cells(ACol, ARow));
    } else {
        const bool disabled = isCellDisabled(ACol, ARow);
        const bool error = !disabled && isCellInError(ACol, ARow);
        // Disabled wins over error: a greyed row shows neither the error colour nor, below, its
        // text.
        p.fillRect(rect, disabled ? colorFromBGR(FDisabledColor)
                         : error  ? colorFromBGR(errorCellColor)
                                  : getRowColor(ARow));
        const QString text = Grid->Cells(ACol, ARow);
        if (!disabled && text != QLatin1String("0")) {
            p.setPen(error ? Qt::white : Qt::black);
            p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
        if (ACol == addressCol)
            Grid->drawLeftBoldLine(rect);
    }
    p.restore();
}
