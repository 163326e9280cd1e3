/*
 * Shows and checks the POCSAG transmitter settings of images that have IoT messages with vectors:
 * a few page-wide rows, then five destinations, one per column. finishCreate declares the rows as
 * a table whose getters and setters read and write the pager image directly, so the page holds no
 * copy of the values. initGrid then fills the grid and picks the picture for the model. testParams
 * checks the declared rows and the destinations, and passes the outcome to the host, which also
 * has the used recipients tested again. The handlers that look a row up by name first ask
 * filled(), because they can run before the grid has its rows.
 */
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/radioPictures.h"

#include "controls/JOVEdit.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <algorithm>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// Negated, this hides the page-wide rows on the button model; as it stands, it shows the
// receive-time row there. The condition is evaluated against the current image, not once at
// creation.
const TCondition buttonModel = onModels({SMVorloButton});

// A destination named while the LoRaWAN link is registered.
bool loraRegistered(E &e) { return e.hasLoraParams() && e.LoraParams().RegType != LoraDisabled; }

// The header picture of the button model: the round pager with its one
// large button.
QPixmap buttonPicture()
{
    // The drawing order matters: the body comes first, and the clip, the ring, the lit button and
    // the status light are painted over it.
    TPagerHeaderPicture picture(QRectF(10, 6, 44, 54), 14);
    QPainter &p = picture.painter();
    // The clip at the top.
    p.setBrush(QColor(120, 124, 130));
    p.drawRoundedRect(QRectF(26, 2, 12, 7), 2, 2);
    // The button, lit red, with its ring.
    p.setBrush(QColor(190, 194, 200));
    p.drawEllipse(QPointF(32, 34), 15, 15);
    // The centre of the gradient lies 3 pixels up and left of the button's centre (29, 31 against
    // 32, 34), which gives the highlight its slant.
    QRadialGradient lit(QPointF(29, 31), 13);
    lit.setColorAt(0, QColor(255, 120, 110));
    lit.setColorAt(1, QColor(200, 30, 25));
    p.setPen(QPen(QColor(120, 20, 15), 1));
    p.setBrush(lit);
    p.drawEllipse(QPointF(32, 34), 11, 11);
    // The status light.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 90));
    p.drawEllipse(QPointF(32, 14), 2.5, 2.5);
    return picture.done();
}

} // namespace

TTXIoTPocsagFrame *TTXIoTPocsagFrame::createTXIoTPocsagFrame(TPageHost &host, QWidget *owner)
{
    return create<TTXIoTPocsagFrame>(host, owner);
}

// hasIoTmsgWithVectors separates this page from TTXPocsagRecipientsFrame, which requires the
// opposite, so one image never shows both. Keep the two tests in step when a model is added.
bool TTXIoTPocsagFrame::pageShown(const TPageContext &c) const
{
    const TModesOptions &o = c.host.modelOptions(c.model);
    return isVeskModel(c.model) && !isFlexModel(c.model) && !o.noVeskTX && !o.noPocsag && c.model != SMVorloVeskSFX
           && c.model != SMVorloVesk2SFX && c.image.hasIoTmsgWithVectors();
}

void TTXIoTPocsagFrame::finishCreate()
{
    TTXDestinationsFrame::finishCreate();
    doc_Ref = 27;
    labelsRightAligned = true;
    groupsFold = false;
    // An empty name shows the editor's help text in grey.
    emptyTextsHinted = true;
    valuesCentred = true;
    disabledValuesHidden = true;
    spacingWrappedFromTop = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    createTXControls();
    // Beside the number of pagers and the repetitions (column 1), columns 2
    // to 5 hold nothing: greyed.
    Grid->OnGetDisabledCells = [this](TJOVStringGrid *, int c, int r, bool &value) {
        // The row index is tested against the table size before the table is read, since the grid
        // may ask about rows the table does not have. Example: in the repetitions row, which is
        // not per record, recordCol(0) stays usable and the four columns after it are greyed.
        // Group rows are left out so that their titles are not greyed.
        const bool beside = filled() && r < int(rowTable().size()) && c > recordCol(0)
                            && !rowTable()[size_t(r)].perRecord && rowTable()[size_t(r)].value.kind != TValueKind::Group;
        // This handler gives the whole answer for a cell, so the row and record conditions have to
        // be asked here too; otherwise the enabledWhen and recordEnabledWhen conditions would not
        // grey anything.
        value = beside || isRowDisabled(r) || isRecordCellDisabled(c, r);
    };
    headerImage->setPixmap(pocsagPagerPicture());
    buttonImage = new QLabel(helpPanel);
    buttonImage->setObjectName(QStringLiteral("buttonImage"));
    buttonImage->setPixmap(buttonPicture());
    buttonImage->hide();

    // Shared by the enabling and the checking of the spacing row: with 0 repetitions the stored
    // spacing is neither editable nor able to put the page in error.
    const TCondition repeats = whenImage([](E &e) { return e.TXPOCSAG_Nreit() != 0; });
    const auto named_ = [](const TPageContext &c, int i) { return hasName(c.image, i); };
    std::vector<TRowDef> rows = {
        // Written only where the image holds it.
        named("maxPagers", numberRow(label::app(344), &E::TxPOCSAG_Npagers,
                                     [](E &e, quint8 v) {
                                         // The setter does nothing on an image without this field,
                                         // so a write to the row cannot touch other data there.
                                         if (e.hasTxPOCSAG_Npagers())
                                             e.setTxPOCSAG_Npagers(v);
                                     },
                                     {1, 255}))
            | shownWhen{!buttonModel},
        named("repeats", listRow(label::app(224), &E::TXPOCSAG_Nreit, &E::setTXPOCSAG_Nreit,
                                 {{label::app(237), 0}, {label::fixed("1"), 1}, {label::fixed("2"), 2}}))
            | listShaped{{.itemHeight = textItemHeight}} | shownWhen{!buttonModel},
        // Without repetitions the spacing is greyed and its stored value kept.
        // Typed in the pager's characters, 13 at most, the whole text a
        // number 1..20 (textEditorCharValidate).
        named("repeatSpacing", numberRow(label::app(225), &E::TXPOCSAG_NreitPeriod, &E::setTXPOCSAG_NreitPeriod, {1, 20}))
            | shownWhen{!buttonModel} | enabledWhen{repeats} | checkedWhen{repeats && !buttonModel}
            | onSelect{[this](int ACol, int ARow) {
                  // The editor takes the width of its column before it is placed on the cell. The
                  // text comes from the grid cell, not from the image, so the user edits what is
                  // displayed. The closing call to textEditorChange judges that text at once,
                  // before a key is pressed.
                  textEditor->resize(Grid->ColWidths(ACol), textEditor->height());
                  showACtrlOnGrid(textEditor, ACol, ARow, ACol, ARow, QString());
                  FKitEditor = true;
                  textEditor->setMaxLength(spacingLength);
                  textEditor->setText(Grid->Cells(ACol, ARow));
                  textEditor->selectAll();
                  textEditorChange();
                  return true;
              }},
        named("header", groupRow(label::app(223)) | recordTitles{label::app(242)}),
    };
    // The rows come from the shared base, which is given four speeds here where the recipients
    // page gives three. Each row is moved into the table after the "name" row has received its
    // extra check.
    for (TRowDef &row : destinationRows({{label::fixed("512 bauds"), 0},
                                         {label::fixed("1200 bauds"), 1},
                                         {label::fixed("2400 bauds"), 2},
                                         {label::fixed("JOV 4800 bauds"), 3}})) {
        // POCSAG and LoRaWAN exclude each other: a named destination is
        // refused while the LoRaWAN link is registered.
        if (row.name == "name")
            row = std::move(row) | recordCheck{[](const TPageContext &c, int i) {
                      // An empty string means no fault. The check looks at both sides, so clearing
                      // the name or ending the LoRaWAN registration removes the error.
                      return hasName(c.image, i) && loraRegistered(c.image) ? getApplicationString(362) : QString();
                  }};
        rows.push_back(std::move(row));
    }
    // Only option 1 shows as ticked. An image holding 2 shows unticked, and writing that state
    // back stores 0. The change helper rewrites the whole destination record, so its other fields
    // keep their values.
    rows.push_back(named("receiveTime", boolRow(label::app(482), [](E &e, int i) { return dest(e, i).option == 1; },
                                                [](E &e, int i, bool v) {
                                                    change(e, i, [&](TContactTXPOCSAG &d) { d.option = v ? 1 : 0; });
                                                }))
                   | shownWhen{buttonModel} | recordEnabledWhen{named_}
                   | normalises{"any option other than 1 is written 0"});
    setRowTable(std::move(rows), {}, {.count = recipients, .width = 148, .labelWidth = 260});
}

void TTXIoTPocsagFrame::initGrid()
{
    // The frequency editor is hidden before the grid is rebuilt, as it could otherwise stay over a
    // cell that has changed its place or meaning.
    FTXEdit->hide();
    // The button model's picture stands in the header picture's place.
    buttonImage->setGeometry(headerImage->geometry());
    TVorloE2P *image = host().currentImage();
    // This local flag hides the file's condition of the same name inside the method. Without an
    // image it is false, so the ordinary header picture is shown.
    const bool buttonModel = image && image->softMode() == SMVorloButton;
    buttonImage->setVisible(buttonModel);
    headerImage->setVisible(!buttonModel);
    TStringGridFrame::initGrid();
    placeInfoFrame();
}

// The base paints the cell first and the white line goes over it; in the other order the cell's
// background would cover the line.
void TTXIoTPocsagFrame::GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    TTXDestinationsFrame::GridDrawCell(ACol, ARow, painter, rect, state);
    // The destinations' titles are parted by bold white lines.
    if (ACol >= recordCol(0) && filled() && ARow == rowOf("header")) {
        painter.save();
        painter.setClipRect(rect);
        // The line is twice the grid line wide and at least 2 pixels: a grid line of 0 or 1 gives
        // 2, one of 3 gives 6.
        painter.fillRect(QRect(rect.left(), rect.top(), 2 * std::max(Grid->GridLineWidth(), 1), rect.height()), Qt::white);
        painter.restore();
    }
}

// Only the spacing row accepts the pager's alphabet here; other cells keep the base's rule. The
// alphabet is the image's own, or AlphaVWP when no image is open.
bool TTXIoTPocsagFrame::textEditorCharValidate(QChar c)
{
    if (ActiveCtrl() == textEditor && filled() && ActiveCtrlCell.y() == rowOf("repeatSpacing")) {
        TVorloE2P *e = host().currentImage();
        return charIsAccepted(TCharCheck::PagerAlphabet, c, e ? e->alphabet() : AlphaVWP);
    }
    return TTXDestinationsFrame::textEditorCharValidate(c);
}

bool TTXIoTPocsagFrame::testParams()
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    // Each check stands to the left of && so that it runs even after an earlier one has failed;
    // with the operands swapped, a fault in the declared rows would leave the destinations' cells
    // unmarked.
    bool result = checkDeclaredRows();
    result = checkDestinations() && result;
    if (filled()) {
        // A stored power that is none of the 19 levels shows no level.
        for (int i = 0; i < recipients; ++i)
            if (txPowerChoiceFromCode(dest(*e, i).power) == 0)
                Grid->setCells(recordCol(i), rowOf("power"), QString());
        Grid->viewport()->update();
    }
    host().updateVeskTXErrors(result);
    host().updateSaveAndProgEnabled(false);
    host().testUsedRecipients();
    return result;
}
