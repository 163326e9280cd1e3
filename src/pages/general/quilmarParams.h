#pragma once
// TquilmarParamsFrame: the settings the Quilmar telecare service needs on
// the IoT pager (model 24, with the Quilmar plug-in): the pager's identifier
// on the Vennoc platform, the presence detection (time-out and two signal
// thresholds) and 16 manual acknowledgement entries. An entry has a name
// shown on the pager, a status and a following status (sets of the service's
// statuses), an option and an IoT message sent over a chosen vector; an
// entry without a name shows only its name row.
//
// Rows: 0-5 the identifier and presence, then 11 rows per entry i from
// 6 + 11 i: header, name, status, following status, option, vector header,
// recipient, two rows kept hidden (the recipient's type and index), format,
// message.
#include "pages/base/StringGridFrameWithIotMsgParams.h"

class TJOVCheckListBox;

// The service's statuses, bits 0 to 5 of a status byte (not translated).
extern const std::array<const char *, 6> quilmarStatusNames;
// A status byte as the page shows it: the names of its set bits joined by
// ", ", or "<" application text 448 ">" when none is set.
QString quilmarStatusText(quint8 status);

class TquilmarParamsFrame : public TStringGridFrameWithIotMsgParams
{
    Q_OBJECT
public:
    static constexpr int entryCount = 16;
    static constexpr int firstEntryRow = 6;
    static constexpr int rowsPerEntry = 11;
    static constexpr int rowCount = firstEntryRow + entryCount * rowsPerEntry; // 182
    // Row offsets inside an entry.
    enum EntryRow : int {
        entryHeader,
        entryName,
        entryStatus,
        entryFollowingStatus,
        entryOption,
        entryVectorHeader,
        entryRecipient,
        entryType,
        entryIndex,
        entryFormat,
        entryMessage
    };
    static int entryRow(int entry, EntryRow offset) { return firstEntryRow + rowsPerEntry * entry + offset; }

    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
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
    void finishCreate() override;
    void fillCustomCell(int ACol, int ARow, int index) override;
    bool selectCustomCell(int ACol, int ARow, int index) override;
    bool showMessageEditor(int ACol, int ARow, const jov::pages::TValueDef &def, int index) override;
    bool isMessageTextValid(const jov::pages::TValueDef &def, const QString &editorText) override;
    void testKitParams() override;

private:
    void buildRowLabels();
    // The entry of a row and its offset; -1 outside the entries.
    static int entryOf(int row, int *offset = nullptr);
    jov::pages::TCharCheck messageCheck(const TQuilmarACKmanuel &ack) const;
    bool checkAckRecipient(TVorloE2P &image, int entry, bool markCells);
    void writeAck(int entry, const std::function<void(TQuilmarACKmanuel &)> &change);
    void clbStatusOkClick();
};
