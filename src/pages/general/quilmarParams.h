#pragma once
// TquilmarParamsFrame: the settings the Quilmar telecare service needs on
// the IoT pager (model 24, with the Quilmar plug-in): the pager's identifier
// on the Vennoc platform, the presence detection (time-out and two signal
// thresholds) and 16 manual acknowledgement entries. An entry has a name
// shown on the pager, a status and a following status (sets of the service's
// statuses), an option and an IoT message sent over a chosen vector; an
// entry without a name shows only its name row.
//
// Rows, by name: vennocHeader, vennocId, presenceHeader, presenceTimeout,
// presenceOn, presenceOff; then for entry i the rows named "ack<i>." and
// header, name, status, followingStatus, option, and the rows of its
// emission vector (iotVectorRows.h).
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/unitCells.h"
#include "pages/base/iotVectorRows.h"

#include <functional>
#include <string>
#include <string_view>

class TJOVCheckListBox;

// The service's statuses, bits 0 to 5 of a status byte (not translated).
extern const std::array<const char *, 6> quilmarStatusNames;
// A status byte as the page shows it: the names of its set bits joined by
// ", ", or "<" application text 448 ">" when none is set.
QString quilmarStatusText(quint8 status);

class TquilmarParamsFrame : public TUnitCells<TStringGridFrameWithIotMsgParams>
{
    Q_OBJECT
public:
    static constexpr int entryCount = 16;
    // The name of a row of entry i ("ack3.name", "ack3.message").
    static std::string entryRow(int entry, std::string_view row);
    // Where entry i's emission vector lies in the image.
    static TIotVector entryVector(int entry);

    using TUnitCells<TStringGridFrameWithIotMsgParams>::TUnitCells;
    static TquilmarParamsFrame *createQuilmarParamsFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void loadLanguage(const QString &fileName) override;
    void saveStrings(QStringList *lines) override;
    void getWithOutListForMultilanguage(QStringList *list) override;

    // Checks the image's values, marks the cells of the shown grid, and has
    // the main window check the other pages that use message fields.
    bool testParams();

    TJOVCheckListBox *clbStatus = nullptr;

protected:
    // The identifier and the names run over the second value column; the
    // numbers, lists and status sets leave it greyed.
    bool besideGreyed(const jov::pages::TRowDef &row) const override
    {
        const auto endsWith = [&row](const std::string &end) {
            return row.name.size() >= end.size() && row.name.compare(row.name.size() - end.size(), end.size(), end) == 0;
        };
        if (row.value.kind == jov::pages::TValueKind::Custom)
            return endsWith(".status") || endsWith(".followingStatus");
        return row.value.kind != jov::pages::TValueKind::Text && TUnitCells::besideGreyed(row);
    }
    void finishCreate() override;
    void testKitParams() override;

private:
    void buildRowLabels();
    // The status set of a row of entry i: its cell, and its list opened.
    jov::pages::TRowDef statusRow(int entry, bool following);
    jov::pages::onDraw overBothColumns();
    void writeAck(int entry, const std::function<void(TQuilmarACKmanuel &)> &change);
    void clbStatusOkClick();
    // Where the open status list writes its ticks.
    std::function<void(quint8)> FStatusTarget;
};
