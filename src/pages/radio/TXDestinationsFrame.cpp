/*
 * Edits the pager's POCSAG transmission destinations, one grid column per destination, and checks
 * them. destinationRows describes the rows for the page kit; most of them read a record through
 * dest and alter one field through change, while the channel spacing has accessors of its own in
 * the image. Frequency and spacing are edited in FTXEdit and a2ColListBox, so createTXControls has
 * to run before a cell is selected or a language is loaded. FTXEdit stores its value in
 * hideActiveCtrl, the spacing list in its OnClick. checkDestinations then judges what the image
 * holds, not what the grid displays, and marks the faulty cells.
 */
#include "pages/radio/TXDestinationsFrame.h"
#include "pages/base/listOnCell.h"

#include "controls/JOVEdit.h"
#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/identity/profilesGridFrame.h"
#include "services/frequencyPlans.h"
#include "texts/applicationTexts.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

#include <cmath>

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// The stored channel spacing of "no specific spacing" (the image keeps any
// value above 2 as 0x55).
constexpr int noSpacing = 255;

// The labels count from 0 and txPowerCodes is read from 1, so level 1 pairs levels[0] with
// txPowerCodes[1]. If txPowerChoiceCount grows, levels needs as many new texts: the array would
// otherwise be padded with null pointers.
std::vector<TListItem> powerItems()
{
    static const char *const levels[txPowerChoiceCount] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9", "10",
                                                          "11", "12", "13", "14", "15", "16", "17", "18", "19"};
    std::vector<TListItem> items;
    for (int level = 1; level <= txPowerChoiceCount; ++level)
        items.push_back({label::fixed(levels[level - 1]), txPowerCodes[level]});
    return items;
}

// "12,5 kHz" with the user's decimal separator.
QString spacing12_5(const TStringGridFrame &)
{
    return QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("5 kHz");
}

} // namespace

// Destinations count from 0 here and from 1 in the image, so i = 0 reads destination 1. The result
// is a copy, zeroed before the read: changing it does not reach the image, which is what change is
// for.
TContactTXPOCSAG TTXDestinationsFrame::dest(TVorloE2P &e, int i)
{
    TContactTXPOCSAG d{};
    e.getTXPOCSAGDest(i + 1, d);
    return d;
}

// True once the grid has as many rows as the row table. Until then a row number from rowOf may lie
// outside the grid, so code that marks or compares rows asks this first.
bool TTXDestinationsFrame::filled() const
{
    return Grid->RowCount() == int(rowTable().size());
}

void TTXDestinationsFrame::createTXControls()
{
    FTXEdit = TprofilesParamsGridFrame::createFrequencyEdit(Grid->viewport(), FTXMin, FTXMax);
    FTXEdit->setObjectName(QStringLiteral("FTXEdit"));
    FTXEdit->setInsideHelpText(getApplicationString(56));
    FTXEdit->OnChange = [this](QWidget *) { FTXEditChange(); };
    FTXEdit->OnKeyDown = [this](QWidget *, int &key, Qt::KeyboardModifiers) {
        // Escape hides the editor before closing it. hideActiveCtrl takes a hidden editor as one
        // with nothing to store, so the typed text is dropped; swapping the two calls would store
        // it.
        if (key == Qt::Key_Escape) {
            key = 0;
            FTXEdit->hide();
            hideActiveCtrl();
            Grid->viewport()->update();
            testParams();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Here the editor is still visible when hideActiveCtrl runs, so an acceptable
            // frequency is stored first and testParams then judges the new value.
            key = 0;
            hideActiveCtrl();
            testParams();
        }
    };
    FTXEdit->hide();
    InfoFpocsagFrame1 = new TinfoFpocsagTXFrame(helpPanel);
    InfoFpocsagFrame1->setObjectName(QStringLiteral("InfoFpocsagFrame1"));
    a2ColListBox = new TJOVListBox(Grid->viewport());
    a2ColListBox->setObjectName(QStringLiteral("a2ColListBox"));
    setMouseTrackingColours(a2ColListBox);
    a2ColListBox->setStyle(TListBoxStyle::lbOwnerDrawFixed);
    a2ColListBox->setItemHeight(jov::pages::componentItemHeight(*a2ColListBox));
    a2ColListBox->OnDrawItem = [](TJOVListBox *list, int index, QPainter &painter, const QRect &rect, TOwnerDrawState) {
        painter.fillRect(rect, painter.brush());
        // Item 0 has an empty text and is drawn as the picture that stands for no specific
        // spacing.
        if (index == 0) {
            const QPixmap &picture = noCustomParamImage();
            painter.drawPixmap(rect.center().x() - picture.width() / 2 + 1, rect.center().y() - picture.height() / 2 + 1,
                               picture);
        } else {
            painter.drawText(rect, Qt::AlignCenter, list->item(index)->text());
        }
    };
    a2ColListBox->OnClick = [this](TJOVListBox *) {
        // The choice and the cell are read before the list closes, so that storing does not depend
        // on what closing leaves in ActiveCtrlCell.
        const int chosen = a2ColListBox->ItemIndex();
        const QPoint cell = ActiveCtrlCell;
        a2ColListBox->hide();
        TStringGridFrame::hideActiveCtrl();
        TVorloE2P *e = host().currentImage();
        if (chosen < 0 || !e)
            return;
        // The item it opened on stores nothing.
        const int stored = e->getDestChSpacing(cell.x() - recordCol(0));
        // Codes 0, 1 and 2 are items 1, 2 and 3; a higher code is item 0. A stored 0x55 therefore
        // opens on item 0, and choosing item 0 again writes nothing.
        if (chosen == (stored < 3 ? stored + 1 : 0)) {
            kitEditClosedUnchanged();
            return;
        }
        // Item 0 is no specific spacing.
        e->setDestChSpacing(cell.x() - recordCol(0), quint8(chosen == 0 ? noSpacing : chosen - 1));
        kitValueWritten();
        Grid->viewport()->update();
    };
    // The keyboard goes through the same handler as a click, so both ways of choosing store by the
    // same rules.
    bindListKeys(a2ColListBox, [this] { a2ColListBox->OnClick(a2ColListBox); });
    a2ColListBox->hide();
}

std::vector<TRowDef> TTXDestinationsFrame::destinationRows(std::vector<TListItem> speeds)
{
    // The condition shared by the rows below the name: their cells are enabled for a destination
    // that has a name.
    const auto named_ = [](const TPageContext &c, int i) { return hasName(c.image, i); };
    // Shown in MHz, edited in the frequency editor.
    TRowDef frequency = named("frequency", customRow(label::app(240)))
                        | onFill{[this](int ACol, int ARow) {
                              // The record index is ACol - 1 here and in the frequency editor, but
                              // ACol - recordCol(0) in the spacing code. The two agree as long as
                              // the first destination stands in column 1.
                              if (TVorloE2P *e = host().currentImage())
                                  Grid->setCells(ACol, ARow,
                                                 TprofilesParamsGridFrame::frequencyWithUnit(dest(*e, ACol - 1).FTX));
                          }}
                        | onSelect{[this](int ACol, int ARow) { return selectFrequency(ACol, ARow); }}
            | onWriteBack{[this](int ACol, int ARow) { return writeBackThroughEditor(ACol, ARow); }}
                        | recordEnabledWhen{named_};
    frequency.perRecord = true;

    std::vector<TRowDef> rows;
    // This row has no recordEnabledWhen: the name is what enables the other rows, so an unnamed
    // destination could not be filled in if its name were locked as well.
    rows.push_back(named("name", textRow(label::app(14), [](E &e, int i) { return dest(e, i).name.bytes(); },
                                         [](E &e, int i, const QByteArray &v) {
                                             // As in the other setters that use change, the lambda
                                             // assigns a single field, so editing one cell does
                                             // not disturb the rest of the record.
                                             change(e, i, [&](TContactTXPOCSAG &d) { d.name.assign(v); });
                                         },
                                         13)));
    // Checked for every destination, named or not (checkDestinations).
    rows.push_back(named("ric", numberRow(label::app(34), [](E &e, int i) { return dest(e, i).ric; },
                                          [](E &e, int i, std::uint32_t v) {
                                              change(e, i, [&](TContactTXPOCSAG &d) { d.ric = v; });
                                          },
                                          {8, 2097143}))
                   | recordEnabledWhen{named_});
    // The letter stands for its position from 0: choosing C stores 2.
    rows.push_back(named("subAddress", listRow(label::app(239), [](E &e, int i) { return dest(e, i).ssAdr; },
                                               [](E &e, int i, std::uint8_t v) {
                                                   change(e, i, [&](TContactTXPOCSAG &d) { d.ssAdr = v; });
                                               },
                                               {{label::fixed("A"), 0}, {label::fixed("B"), 1}, {label::fixed("C"), 2},
                                                {label::fixed("D"), 3}}))
                   | listShaped{{.itemHeight = textItemHeight}} | recordEnabledWhen{named_});
    // The speeds are supplied by the caller. The list is moved into the row, so speeds must not be
    // used after this statement.
    rows.push_back(named("speed", listRow(label::ofPage("configGenGridFrame", "speed"),
                                          [](E &e, int i) { return dest(e, i).baudrate; },
                                          [](E &e, int i, std::uint8_t v) {
                                              change(e, i, [&](TContactTXPOCSAG &d) { d.baudrate = v; });
                                          },
                                          std::move(speeds)))
                   | listShaped{{.itemHeight = textItemHeight}} | recordEnabledWhen{named_});
    rows.push_back(std::move(frequency));
    // The getter folds any stored code above 2 into 255, the value of the first item. A stored
    // 0x55 (85) is thus found in the list as no specific spacing, while 1 passes unchanged and
    // shows 20 kHz.
    rows.push_back(named("channelSpacing",
                         listRow(label::app(298),
                                 [](E &e, int i) { return quint8(e.getDestChSpacing(i) > 2 ? noSpacing : e.getDestChSpacing(i)); },
                                 [](E &e, int i, quint8 v) { e.setDestChSpacing(i, v); },
                                 {{label::app(21), noSpacing},
                                  {label::made(spacing12_5), 0},
                                  {label::fixed("20 kHz"), 1},
                                  {label::fixed("25 kHz"), 2}}))
                   | recordEnabledWhen{named_} | onSelect{[this](int ACol, int ARow) { return selectSpacing(ACol, ARow); }}
                   | onDraw{[this](int ACol, int ARow, QPainter &painter, const QRect &rect, int state) {
                         return drawSpacing(ACol, ARow, painter, rect, state);
                     }}
                   | normalises{"no specific spacing is written 255, which the image keeps as 0x55"}
                   // "Pas de paramètre spécifique" takes one line in English, two elsewhere.
                   | rowHeightOf{[this](const TPageContext &) {
                         // Multiplied before it is divided, to keep the half in whole numbers: a
                         // default height of 21 gives 31, whereas 3 / 2 taken first would give 1
                         // and leave the row at 21.
                         return host().englishInterface() ? 0 : Grid->DefaultRowHeight() * 3 / 2;
                     }});
    // A stored code that is none of the 19 levels shows no level and keeps
    // its byte until one is chosen.
    rows.push_back(named("power", listRow(label::app(241), [](E &e, int i) { return dest(e, i).power; },
                                          [](E &e, int i, std::uint8_t v) {
                                              change(e, i, [&](TContactTXPOCSAG &d) { d.power = v; });
                                          },
                                          powerItems()))
                   | listShaped{{.itemHeight = textItemHeight}} | recordEnabledWhen{named_});
    return rows;
}

bool TTXDestinationsFrame::selectSpacing(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    // Nothing opens without an image or to the left of the first destination, where the
    // subtraction below would give a negative index.
    if (!e || ACol < recordCol(0))
        return false;
    const int stored = e->getDestChSpacing(ACol - recordCol(0));
    // Filled again at each opening, which also keeps the decimal separator current. The order is a
    // rule: item n stands for code n - 1 and item 0 for none, and OnClick turns the chosen item
    // back into a code that way.
    a2ColListBox->clear();
    a2ColListBox->addItem(QString());
    a2ColListBox->addItem(spacing12_5(*this));
    a2ColListBox->addItem(QStringLiteral("20 kHz"));
    a2ColListBox->addItem(QStringLiteral("25 kHz"));
    // As wide as the column; item 0 (no spacing of its own) as its picture.
    openListOnCell(a2ColListBox, ACol, ARow,
                   {.drawItem =
                        [list = a2ColListBox](QPainter &painter, int index, const QRect &rect) {
                            if (index == 0) {
                                const QPixmap &picture = noCustomParamImage();
                                painter.drawPixmap(rect.center().x() - picture.width() / 2 + 1,
                                                   rect.center().y() - picture.height() / 2 + 1, picture);
                            } else {
                                painter.drawText(rect, Qt::AlignCenter, list->item(index)->text());
                            }
                        },
                    .pictureItems = 1,
                    .itemHeight = pictureItemHeight},
                   stored < 3 ? stored + 1 : 0);
    return true;
}

// Draws a cell itself only when it shows no specific spacing, recognised by its text; for another
// cell it paints nothing and returns false. Application string 21 must therefore stay the label of
// that choice in destinationRows, or the picture no longer appears.
bool TTXDestinationsFrame::drawSpacing(int ACol, int ARow, QPainter &painter, const QRect &rect, int state)
{
    if (ACol < recordCol(0) || Grid->Cells(ACol, ARow) != getApplicationString(21))
        return false;
    // The background is drawn on a copy of the rectangle, and the picture and text are placed from
    // that copy, so they follow an adjustment made to it.
    QRect area = rect;
    int merged = -1;
    const quint8 flags = valueCellFlags(ACol, ARow);
    GridDrawUnfixedCell(ACol, ARow, area, state, merged, flags);
    if (Grid->getDisabledCell(ACol, ARow))
        return true; // a disabled cell shows no value
    const QPixmap &picture = noCustomParamImage();
    painter.drawPixmap(area.left() + 3, area.center().y() - picture.height() / 2 + 1, picture);
    painter.setPen(isCellInError(ACol, ARow) ? Qt::white : Qt::black);
    // Leaves two free pixels after the picture: one 16 wide covers left + 3 to left + 18, and the
    // text starts at left + 21.
    const QRect textArea = area.adjusted(picture.width() + 5, 0, -2, 0);
    // English keeps the text on a single line. The other languages wrap it, which the taller row
    // set in destinationRows leaves room for.
    int textFlags = Qt::AlignCenter | Qt::TextSingleLine;
    if (!host().englishInterface())
        textFlags = Qt::TextWordWrap | Qt::AlignHCenter | (spacingWrappedFromTop ? Qt::AlignTop : Qt::AlignVCenter);
    painter.drawText(textArea, textFlags, Grid->Cells(ACol, ARow));
    return true;
}

void TTXDestinationsFrame::placeInfoFrame()
{
    // Without an image the info frame keeps the mode it had, but it is still placed.
    if (TVorloE2P *e = host().currentImage())
        InfoFpocsagFrame1->setMode(e->softMode());
    InfoFpocsagFrame1->placeFrame(this);
}

void TTXDestinationsFrame::loadLanguage(const QString &fileName)
{
    TStringGridFrame::loadLanguage(fileName);
    InfoFpocsagFrame1->loadLanguage();
    // The editor was given this text when it was created, so it has to be set again in the new
    // language.
    FTXEdit->setInsideHelpText(getApplicationString(56));
}

void TTXDestinationsFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TStringGridFrame::getWithOutListForMultilanguage(list);
    // These strings repeat the object names set in createTXControls; a control renamed there has
    // to be renamed here too.
    list->append({QStringLiteral("FTXEdit"), QStringLiteral("a2ColListBox"), QStringLiteral("InfoFpocsagFrame1")});
}

// ------------------------------------------------------------------ RIC

bool TTXDestinationsFrame::editingRic() const
{
    // The text editor serves other rows too, so the row decides. filled comes before rowOf, so
    // that the row is compared only when the grid matches the table.
    return ActiveCtrl() == textEditor && filled() && ActiveCtrlCell.y() == rowOf("ric");
}

bool TTXDestinationsFrame::textEditorTextValidate()
{
    // A RIC is judged by its own rule alone; the base's validation applies to the other rows.
    if (editingRic())
        return isValidRICText(textEditor->text());
    return TStringGridFrame::textEditorTextValidate();
}

void TTXDestinationsFrame::textEditorChange()
{
    if (!editingRic()) {
        TStringGridFrame::textEditorChange();
        return;
    }
    // Only shows the verdict while typing; nothing is stored at this point.
    showEditorVerdict(textEditor, isValidRICText(textEditor->text()) ? QString() : getApplicationString(56));
}

// ----------------------------------------------------------- frequency

bool TTXDestinationsFrame::isFTXok(int &band, long double mhz) const
{
    // The band gets a defined value before the call and is brought back to noBand when it comes
    // out below 0 or above it. Callers can thus rely on 0 to noBand, with noBand meaning that no
    // band is known, even when the frequency is accepted.
    band = noBand;
    const bool ok = isTXFrequencyOk(band, false, mhz, FTXMin, FTXMax);
    if (band < 0 || band > noBand)
        band = noBand;
    return ok;
}

bool TTXDestinationsFrame::selectFrequency(int ACol, int ARow)
{
    TVorloE2P *e = host().currentImage();
    if (!e)
        return false;
    // One grid line wider than the column, and at least one pixel high even if the row has no
    // height.
    FTXEdit->resize(Grid->ColWidths(ACol) + Grid->GridLineWidth(), std::max(Grid->RowHeights(ARow), 1));
    // The editor has to become the active control before its text is set, because FTXEditChange
    // ignores changes while another control is active.
    showACtrlOnGrid(FTXEdit, ACol, ARow, ACol, ARow, QString());
    FTXEdit->setText(TprofilesParamsGridFrame::frequencyText(dest(*e, ACol - 1).FTX));
    FTXEdit->selectAll();
    // Called directly, so that a bad stored frequency is flagged on opening without relying on
    // setText to raise OnChange.
    FTXEditChange();
    return true;
}

void TTXDestinationsFrame::FTXEditChange()
{
    if (ActiveCtrl() != FTXEdit)
        return;
    int band = noBand;
    // The number is read only from a text that is neither empty nor malformed. The band is not
    // used here: a band that differs from the other destinations' is found by checkDestinations,
    // not while typing.
    const bool ok = !FTXEdit->text().isEmpty() && FTXEdit->textOk() && isFTXok(band, FTXEdit->FloatResult());
    showEditorVerdict(FTXEdit, ok ? QString() : getApplicationString(56));
}

// Closes the active editor and, for the frequency editor, stores an acceptable new value. Qt also
// reports a widget as not visible when one of its parents is hidden, so the editor must be closed
// while the page is still on screen for its value to be kept.
void TTXDestinationsFrame::hideActiveCtrl()
{
    if (ActiveCtrl() != FTXEdit) {
        TStringGridFrame::hideActiveCtrl();
        return;
    }
    // The cell, the comparison and the number are all taken before the editor is hidden: the tests
    // below ask isVisible, which is false from then on.
    const QPoint cell = ActiveCtrlCell;
    TVorloE2P *e = host().currentImage();
    // Closed on the frequency it opened with: nothing to store.
    const bool unchanged = e && FTXEdit->isVisible()
                           && FTXEdit->text() == TprofilesParamsGridFrame::frequencyText(dest(*e, cell.x() - 1).FTX);
    int band = noBand;
    const bool ok = FTXEdit->isVisible() && !FTXEdit->text().isEmpty() && FTXEdit->textOk()
                    && isFTXok(band, FTXEdit->FloatResult());
    const long double mhz = ok ? FTXEdit->FloatResult() : 0;
    FTXEdit->hide();
    clearErrorSignal();
    TStringGridFrame::hideActiveCtrl();
    // Comes before the test of ok, so a stored frequency that is out of range and was left
    // untouched is not treated as an edit.
    if (unchanged) {
        kitEditClosedUnchanged();
        return;
    }
    // An unacceptable text is dropped and the image keeps the frequency it had.
    if (ok && e) {
        // Whole hertz, from the typed decimal text (446.5 is 446,500,000 Hz).
        const quint32 hz = quint32(std::llround(mhz * 1000000.0L));
        change(*e, cell.x() - 1, [&](TContactTXPOCSAG &d) { d.FTX = hz; });
        // The cell is filled after the image has changed, because the row's fill reads the
        // frequency back from there and adds the unit.
        fillKitCell(cell.x(), cell.y());
        kitValueWritten();
    }
}

// --------------------------------------------------------------- checks

bool TTXDestinationsFrame::checkDestinations()
{
    // Without an image there is nothing to fault, so the check passes.
    TVorloE2P *e = host().currentImage();
    if (!e)
        return true;
    // The verdict does not need the grid: before it is filled the destinations are still checked,
    // but no cell is marked.
    const bool marking = filled();
    bool result = true;
    int firstBand = noBand;
    for (int i = 0; i < recipients; ++i) {
        const TContactTXPOCSAG d = dest(*e, i);
        // The RIC of every destination, named or not.
        const bool ricOk = isValidRIC(d.ric);
        // The loop goes on after a fault, so that every destination gets its marks set or cleared
        // in the same pass.
        result = result && ricOk;
        if (marking)
            setCellError(recordCol(i), rowOf("ric"), ricOk ? QString() : getApplicationString(56), !ricOk);
        bool ok = true;
        QString hint = getApplicationString(56);
        // An unnamed destination keeps ok at true: its frequency is not checked, and a mark left
        // from when it had a name is cleared below.
        if (d.name.len > 0) {
            int band = noBand;
            ok = isFTXok(band, d.FTX / 1000000.0L);
            // The first accepted frequency with a known band sets the band for the destinations
            // after it. With bands 2, 2 and 4 only the third is marked, and its hint gets a second
            // sentence. A rejected frequency does not set the band, so it cannot cause faults in
            // the others.
            if (ok && firstBand == noBand)
                firstBand = band;
            else if (ok && band != firstBand) {
                ok = false;
                hint += QLatin1Char(' ') + getApplicationString(368);
            }
        }
        result = result && ok;
        if (marking) {
            setCellError(recordCol(i), rowOf("frequency"), ok ? QString() : hint, !ok);
            // A sub-address, speed or power the lists do not hold is shown
            // as it stands, never a fault (a stored file with one is
            // programmed as it is).
            for (const char *row : {"subAddress", "speed", "power"})
                setCellError(recordCol(i), rowOf(row), QString(), false);
        }
    }
    return result;
}
