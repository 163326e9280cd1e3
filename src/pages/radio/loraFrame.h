#pragma once
// The LoRaWAN link of the IoT models: registration, class, band, network
// identifier, the class-A network query and the class-C activity, the keys
// and identifiers (shown, provisioned by the "Initialiser les clés LoRa"
// command), the data rate of the band, the reception ports (button model),
// five LoRa recipients (one column each) and the message of the class-A
// network query. POCSAG transmission and a registered LoRaWAN link exclude
// each other: the page's check asks the POCSAG transmitter page to check
// itself again.
#include "pages/base/StringGridFrameWithIotMsgParams.h"
#include "pages/base/iotVectorRows.h"

class TJOVSpeedButton;

// One entry of a band's data-rate table: its name and its LoRaWAN data rate.
struct TSpreadFactor
{
    const char *Name;
    int Index;
};

class TloraFrame : public TStringGridFrameWithIotMsgParams
{
public:
    using TStringGridFrameWithIotMsgParams::TStringGridFrameWithIotMsgParams;
    static constexpr int recipients = 5;
    static constexpr int rxPorts = 4;

    static TloraFrame *createLoraFrame(TPageHost &host, QWidget *owner);

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;

    // The data rates of a band (empty for an unknown band), in list order.
    static const std::vector<TSpreadFactor> &spreadFactors(int band);
    // The name of the band's entry with that data rate (empty when none),
    // and the data rate of a name (0 when none).
    static QString spreadFactorName(int band, int dataRate);
    static int spreadFactorIndex(int band, const QString &name);
    // The data rate suits the band: AU915 and US915 0 to 4 and 8 to 11,
    // the other bands 0 to 7.
    static bool dataRateSuitsBand(int band, int dataRate);
    // Bytes as two upper-case hexadecimal digits each, first byte first,
    // and back (false unless the text holds exactly that many digits).
    static QString loraBytesToHex(const std::uint8_t *bytes, int count);
    static bool loraHexToBytes(const QString &text, std::uint8_t *bytes, int count);

    // The value columns: the parameters use six, the recipients five; the
    // 16-byte keys and the application identifier take a pair each (2-3,
    // 4-5), so that the longest (32 hexadecimal digits) is whole.
    static constexpr int valueColumns = 6;

    void showACtrlOnGrid(QWidget *control, int ACol, int ARow, int ACol2, int ARow2, const QString &text) override;
    void hideActiveCtrl() override;
    QColor getRowColor(int ARow) const override;
    void initStringlistForTextSearch(QStringList &list) override;

    // True when the page's values pass; asks the pages naming recipients
    // and the POCSAG transmitter page to check themselves again.
    bool testParams();
    // The band list accepts the band it opened on.
    bool kitEditorAccepts() override;
    const char *writeBackNormalises() const override;
    // The keys and identifiers in rows of their own open read only (to be
    // copied): chosen by the keys as by a click, where they hold a value.
    bool kitCellSelectable(int ACol, int ARow) const override;
    // A key or identifier drawn over a pair of columns is one cell.
    TGridRect valueCellArea(int ACol, int ARow) const override;

    TJOVSpeedButton *progLoraKeysBtn = nullptr;

protected:
    void finishCreate() override;
    // Every write-back writes the LoRa parameters and the query vector
    // whole.
    void writeBackPage() override;
    void testKitParams() override;
    // The delays' and the reception ports' refusal hints name what 0 means.
    void textEditorChange() override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;

private:
    TIotVector queryVector() const;
    // Opens aListBox under the cell with these lines, line `current` chosen;
    // a click hands the chosen line to pick.
    bool openChoices(int ACol, int ARow, const QStringList &lines, int current, int width,
                     std::function<void(int)> pick);
    bool selectQueryRecipient(int ACol, int ARow);
    // A key or identifier: drawn whole over its column or pair, opened in
    // the read-only editor (selected, copied with Ctrl+C, never typed).
    static std::pair<int, int> pairOf(int ACol);
    QRect pairArea(int ACol, int ARow) const;
    bool drawKey(int ACol, int ARow, QPainter &painter);
    bool drawTitle(int ACol, int ARow, QPainter &painter, const QRect &rect, int state);
    // A cell no value of its row uses.
    bool alwaysGreyed(int ACol, int ARow) const;
    bool drawPairedLabel(int ARow, QPainter &painter, const QRect &rect, int state);
    bool selectKey(int ACol, int ARow);
    void takeQueryRecipient(const QString &name);
};
