#pragma once
// TGPRSGridFrame: the data-network page. Activation and technology of the
// data network, automatic acknowledgements, the SMS recipient, the permanent
// connection and its life frame, SOS over the data network, the access
// point, three servers (IP address or DNS name, port), the SIM PIN, the
// availability reports and the Kolvante menu, the operational-ACK mode and
// the vectors by which each kind of report leaves the pager.
//
// The page is a row table of the page kit: its rows are reached by name
// ("dataOn", "apn", "mainIP", ...). Other pages read three of its labels
// through the host: "sos" ("SOS"), "sosAllowed" ("Autorisé") and
// "sosSilent" ("Silencieux").
//
// The header carries the access-point presets: a click fills the APN, the
// user and the password (on model 31 it also sets or clears the permanent
// connection) and writes the page back.
#include "pages/base/stringGridFrame.h"
#include "pages/base/unitCells.h"

#include <QFrame>

#include <array>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The header panel of the access-point presets: its caption ("Points
// d'accès prédéfinis") is the panel's own text, as language files give it,
// shown by its caption label.
class TApnImagesPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TApnImagesPanel(QWidget *parent);
    QString Caption() const;
    void setCaption(const QString &caption);
    QLabel *captionLabel() const { return FCaptionLabel; }
    // The row of preset pictures under the caption.
    QHBoxLayout *tilesLayout() const { return FTiles; }

private:
    QLabel *FCaptionLabel;
    QHBoxLayout *FTiles;
};

// One access-point preset of the header panel.
struct TApnPreset
{
    const char *name;    // the picture's object name
    const char *hint;    // the operator, shown as the tile's text and hint
    const char *apn;
    const char *user;
    const char *password;
};

class TGPRSGridFrame : public TUnitCells<TStringGridFrame>
{
    Q_OBJECT
public:
    using TUnitCells::TUnitCells;
    static TGPRSGridFrame *createGprsGridFrame(TPageHost &host, QWidget *owner);
    TStringGridFrame *createFrame(QWidget *owner) override;

    static constexpr int presetCount = 11;
    static const std::array<TApnPreset, presetCount> &apnPresets();
    // The preset that stands for SMS without data (empties the access point).
    static constexpr int smsPreset = 7;

    // The lower bound of the standby RSSI/SMS timer on model 31 (the main
    // window raises a lower stored value to it).
    static int minTempoRSSIEnVeille() { return 60; }

    bool pageShown(const jov::pages::TPageContext &context) const override;
    void initGrid() override;
    void setTitle(const QString &text) override;
    void initGroupedRows() override;
    // A sub-header folds nothing, whatever rows follow it.
    bool groupFoldable(int headerRow) const override;
    void loadLanguage(const QString &fileName) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void initStringlistForTextSearch(QStringList &list) override;
    void setActivDisplaySearchingText(bool on) override;
    // A typed text the page refuses is dropped, never stored; an accepted
    // one, changed or not, writes the page back.
    void hideActiveCtrl() override;

    // The write-back after every change (a tick, a list choice, a text
    // closed valid, a preset): every row shown is stored as the page shows
    // it (the third server used only with the second, a server by its IP
    // address or its DNS name, never both, a delay as its step, the
    // operational-ACK mode as one mode, the SMS reading), and what the model
    // and the switches hide for good is written out. Nothing while the page
    // fills itself.
    void storeParams();
    const char *writeBackNormalises() const override;

    // The page check. The flags tell whether each server is given by its IP
    // address (else by its DNS name); isInit leaves out the port and PIN
    // checks. The other form takes the address kinds from the image (and
    // from the type the user just chose).
    bool testParams(bool mainIPisNotDNS, bool secondIPisNotDNS, bool thirdIPisNotDNS, bool isInit);
    bool testParams();

    // The hint of a row in error (empty for a row without one).
    QString getRowHint(std::string_view row) const;
    // Whether a row shows: visible and not in a folded group.
    bool isRowShown(std::string_view row) const;

    // A click on preset picture `tag`.
    void APNimageClick(int tag);
    // The 4G band help (models 27 and 30).
    void documentHelpBtnClick();

    // The header panel of the presets (its caption, a text of its own in
    // language files, is shown by ApnImagesCaption) and its pictures, by tag.
    TApnImagesPanel *ApnImagesPanel = nullptr;
    QLabel *ApnImagesCaption = nullptr;
    std::array<QToolButton *, presetCount> presetImages{};
    // The Belgian Dutch language shows Astrid and Proximus in place of
    // Bouygues and Swisscom.
    void setBelgianDutchPresets(bool belgianDutch);

protected:
    void finishCreate() override;
    void testKitParams() override;
    void writeBackPage() override { storeParams(); }
    void GridSelectCell(int ACol, int ARow, bool &CanSelect) override;
    bool kitCellSelectable(int ACol, int ARow) const override;
    void textEditorChange() override;
    void GridDrawCell(int ACol, int ARow, QPainter &painter, const QRect &rect, int state) override;
    // The retry timer shows its unit only when it runs.
    QString unitAfter(const jov::pages::TRowDef &row, const QString &value) const override;
    bool textEditorCharValidate(QChar c) override;
    bool textEditorTextValidate() override;

private:
    // A server: main (0), second (1), third (2).
    bool serverIsIP(TVorloE2P &e, int server) const;
    void setServerType(TVorloE2P &e, int server, bool ip);
    bool pinStandard(TVorloE2P &e) const;
    void normaliseAfterEdit(TVorloE2P &e);
    void markGroups();
    bool drawHeader(int ACol, int ARow, QPainter &painter, const QRect &rect);
    bool typedTextOk(const std::string &row, const QString &text, QString &hint) const;
    const std::string &rowName(int ARow) const;
    void placePresets();

    // The type the user chose for a server whose address is still empty
    // (an empty IP text otherwise reads as a DNS name), and the standard PIN
    // use chosen before a PIN is typed; cleared at each fill.
    std::array<bool, 3> FTypeIPChosen{};
    bool FPinStandardChosen = false;
    // While testParams runs with explicit address kinds.
    const std::array<bool, 3> *FCheckKinds = nullptr;
    bool FCheckIsInit = false;
    bool FFilling = false;
    bool FBelgianDutch = false;
};
