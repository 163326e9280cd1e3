/*
 * Lays out a grid page with one column per Bluetooth recipient and a row each for its name and
 * identifier. finishCreate declares the rows together with their read and write functions, which
 * go through recipient and change to the device image. testParams then judges the declared rows
 * and has the uses of the recipients checked again.
 */
#include "pages/radio/bluetoothFrame.h"

#include "controls/JOVSpeedButton.h"
#include "device/vorlo.h"
#include "pages/base/headerPicture.h"

using namespace jov::pages;
using E = TVorloE2P;

namespace {

// Columns count from 0, the image's recipients from 1: column 0 reads recipient 1.
TBluetoothRecipient recipient(E &e, int i) { return e.getBluetoothRecipient(i + 1); }

// Reads the whole record, lets f alter its copy and writes it back, so that setting the name keeps
// the identifier and the reverse.
template <class F>
void change(E &e, int i, F f)
{
    TBluetoothRecipient r = recipient(e, i);
    f(r);
    e.setBluetoothRecipient(i + 1, r);
}

} // namespace

TbluetoothFrame *TbluetoothFrame::createBluetoothFrame(TPageHost &host, QWidget *owner)
{
    return create<TbluetoothFrame>(host, owner);
}

// The models whose messages can name Bluetooth recipients (not the button
// model, whose image holds none).
bool TbluetoothFrame::pageShown(const TPageContext &c) const
{
    return isSTM32ImageModel(c.model) && c.model != SMVorloButton;
}

void TbluetoothFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    labelsRightAligned = true;
    groupsFold = false;
    emptyTextsHinted = true;
    valuesCentred = true;
    disabledValuesHidden = true;
    if (documentHelpBtn)
        documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    setRowTable(
        {
            named("header", groupRow(label::app(238)) | recordTitles{label::app(242)}),
            named("name", textRow(label::app(14), [](E &e, int i) { return recipient(e, i).name.bytes(); },
                                  [](E &e, int i, const QByteArray &v) {
                                      change(e, i, [&](TBluetoothRecipient &r) { r.name.assign(v); });
                                  },
                                  13)),
            // A recipient without a name has no identifier to edit.
            named("id", numberRow(label::own("Id"), [](E &e, int i) { return recipient(e, i).id; },
                                  [](E &e, int i, std::uint16_t v) { change(e, i, [&](TBluetoothRecipient &r) { r.id = v; }); },
                                  {0, 65535}))
                | recordEnabledWhen{[](const TPageContext &c, int i) { return recipient(c.image, i).name.len > 0; }}
                | checkedWhen{},
        },
        {.before = {}, .after = {}, .name = "fixedRowsStrings"}, {.count = recipients, .width = 148, .labelWidth = 185});
}

// Returns the verdict of the declared rows alone; what testUsedRecipients finds does not change
// it.
bool TbluetoothFrame::testParams()
{
    const bool result = checkDeclaredRows();
    host().updateSaveAndProgEnabled(false);
    host().testUsedRecipients();
    return result;
}
