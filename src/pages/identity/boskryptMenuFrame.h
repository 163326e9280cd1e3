#pragma once
// TboskryptMenuFrame: the message-encryption page, a menu page the main
// window shows in its page area while the other commands are suspended.
// The user chooses the scheme (while the EuroBOS AES-128 plug-in is bound),
// edits the encryption parameters, chooses the key file and starts the
// programming of the parameters alone or of everything.
//
// Grid (11 rows, 3 columns):
//   row 0      header "Paramètre" | "Valeur"       col 2 rows 0..3: defaults button
//   rows 1..7  type, identifier (4), no-alert identifier (8), message age,
//              initialisation vector with CRC, SHA-1 length, encoding
//                                                  col 2 rows 5..7: parameters button
//   row 8      header "Fichier de clés"
//   row 9      the key file (chooser)
//   row 10     program button
// Rows 0..7 are hidden on the AES scheme; row 1 on the FLEX models.
//
// The same unit builds the encryption documents (root "ENCRYPTION"):
// without keys for the parameters, and with the keys of the pager's own
// identities once the dialogue controller received them
// (buildEncryptionKeysFile).  The key plug-ins check and convert all key
// material; this unit only assembles their input, in the program's private
// key folder (services/keyFiles.h).
#include "pages/base/menuFrame.h"
#include "pages/base/pageKit.h"

#include "device/constAndDef.h"
#include "link/RXFctMachine.h"

#include <QPixmap>
#include <QStringList>

#include <functional>

class QLineEdit;
class TJOVListBox;
class TJOVRadioGroup;
class TJOVSpeedButton;
class TJOVStringGrid;
class TStringsMemory;
class IXMLCryptoXml;

// --- Encryption parameters --------------------------------------------------------
enum TEncryptType { ET_Std, ET_PFS };
enum TMaxage { Maxage1, Maxage2, Maxage3, Maxage5, Maxage7, Maxage9, Maxage12, Maxage15 };
enum TSha1 { SHA1_Boskrypt, SHA1_JOV };
enum TEncodType { EType_Base64, EType_POCSAGASCII85 };

struct TS2P256Params {
    TEncryptType encryptType = ET_Std;
    QString encryptId = QStringLiteral("ENCR");
    QString noAlertID = QStringLiteral("No*AlErT");
    TMaxage maxage = Maxage5;
    bool crc = true;
    TSha1 sha1 = SHA1_Boskrypt;
    TEncodType encodType = EType_Base64;
    friend bool operator==(const TS2P256Params &, const TS2P256Params &) = default;
};

inline constexpr int encryptIdLength = 4;
inline constexpr int noAlertIdLength = 8;

// The state of the unit, one for the whole run on purpose: the edited
// parameters, the scheme and the chosen files serve every model in turn.
struct TboskryptUnitState {
    TS2P256Params editedS2P256Params;
    bool copyDefaultsOnCreate = true;
    // 0 "AES 128", 1 "BosKrypt".
    int encryptionScheme = 0;
    QString currentKeyFileName;
    QString boskryptKeyFileName;
    QString aesKeyFileName;
};
TboskryptUnitState &boskryptUnit();
const TS2P256Params &defaultS2P256Params();
// The edited parameters as a model uses them: the FLEX-address models know
// the standard type only. The edited ones stay as the user left them, for
// the next model.
TS2P256Params s2p256ParamsForModel(int model);
// The parameters the model uses are the defaults (what the page shows and
// its defaults button would give back).
bool s2p256ParamsAreDefaults(int model);
// The EuroBOS form: the AES-128 plug-in is bound and the scheme is "AES 128".
bool euroBosForm();

// --- Per-model tables -----------------------------------------------------------------
// The schema of the model's encryption documents (empty: no encryption).
QString modeEncryptionXsd(int model);
// The number of fast-alert keys the model holds (0: none).
int modeEncryptionKeys(int model);
// The number of the model's identities that take keys (0: none).
int modeEncryptionIdentities(int model);
// The schema name with ".xsd" turned into ".xml" (the plug-in's settings document).
QString encryptionSettingsXmlName(const QString &xsd);

// --- Encryption documents ---------------------------------------------------------------
struct TkeyEntries {
    QStringList fastAlert;
    QStringList standard;
};
// The provider a key entry must begin with: "EUROBOS" in the EuroBOS form,
// else "JOV-PFS" (PFS), "JOV" (the 10-byte SHA-1) or "BOSKRYPT".
QString keyProviderName(const TS2P256Params &params, bool euroBos);
bool providerMatches(const QString &cryptoprovider, const QString &provider);
// The key entries of a key file for an identities text ("-address/index-"
// items); false with *badEntry set when an entry's address cannot be read.
bool collectKeyEntries(const IXMLCryptoXml &keys, const QString &idents, int model, const TS2P256Params &params,
                       bool euroBos, TkeyEntries &entries, int *badEntry = nullptr);
// The two document forms, indented.
QByteArray buildAesEncryptionXml(const TkeyEntries &entries);
QByteArray buildS2P256EncryptionXml(const TS2P256Params &params, const TkeyEntries &entries);
// Indents a document; the text as it is when it does not parse.
QByteArray reformatXml(const QByteArray &text);
// Every lone CR (and CR LF) as CR LF.
QString withCrLf(QString text);

// What building the key file needs of the program.
struct TboskryptKeysContext {
    int model = 0;
    QString language; // "FR", "EN", ...
    std::function<void(const QString &)> setKeyFileInProgress;
    std::function<QString()> keyFileInProgress;
};
// Builds the key file in progress from the chosen key file and the pager's
// identities text; true when it exists afterwards.  Every refusal is shown
// in an error box.
bool buildEncryptionKeysFile(const TboskryptKeysContext &context, const QString &idents, bool &noIdentsButKeys);

// --- The page ---------------------------------------------------------------------------
struct TboskryptMenuHost {
    std::function<TSoftMode()> currentSoftMode;
    std::function<QString()> language;
    std::function<void(bool sendParams, bool sendKeys)> closeMenuFrameHandle;
    std::function<bool()> testPersoModified;
    std::function<void(const QString &)> setKeyFileInProgress;
    std::function<void(TEtat)> startDialogue;
    // The caption of a data-module command ("setBoskryptParamsAction"...).
    std::function<QString(const char *)> commandCaption;
};

class TboskryptMenuFrame : public TmenuFrame
{
    Q_OBJECT
public:
    enum Trow : int {
        rowHeader, rowType, rowEncryptId, rowNoAlertId, rowAge, rowCrc, rowSha1, rowEncoding,
        rowKeyHeader, rowKeyFile, rowProgram, rowCount
    };
    // The labels, the values, the buttons beside the parameters.
    enum Tcol : int { labelCol, valueCol, buttonCol, colCount };
    enum Tbutton : int { defaultsButton, paramsButton, programButton };

    TboskryptMenuFrame(QWidget *owner, TboskryptMenuHost host);
    // Builds the page and loads the current language.
    static TboskryptMenuFrame *createFrame(QWidget *owner, TboskryptMenuHost host);

    TJOVStringGrid *Grid = nullptr;
    TJOVListBox *aListBox = nullptr;
    QLineEdit *textEditor = nullptr;
    TJOVSpeedButton *quitBtn = nullptr;
    TJOVRadioGroup *choiceRadioGroup = nullptr;
    TStringsMemory *fixedStrings = nullptr;
    QPixmap okImage, noOkImage, pointsImage;
    bool params_modified = false;

    void initBoskryptPage();
    void setParams();
    // The model the page edits for (0 without a host's answer).
    int shownModel() const;
    void setParamsModified(bool value);
    // The key-file chooser.
    void loadKeyFile();
    // The buttons' actions (what a click on them does).
    void defaultsClick();
    void programClick(bool paramsOnly);
    // A button can act now (drawn greyed otherwise).
    bool buttonEnabled(Tbutton button) const;
    bool aesScheme() const { return euroBosForm(); }
    // The text shown in a value cell.
    QString valueText(int row) const;
    // The label of a parameter row, the key file's header.
    QString rowLabel(int row) const;
    // The open editors: their row, -1 when none.
    int editedRow() const { return FEditedRow; }
    // Closes the text editor: taken stores a valid text.
    void closeTextEditor(bool taken);
    // Chooses an item of the open list.
    void chooseListItem(int index);
    // The list while it is open on a value, and the shape it opened in.
    TJOVListBox *openedList() const;
    const jov::pages::TListShape &openedListShape() const { return FListShape; }
    // The keyboard's cell: the arrows move it over the cells that act
    // (values, key file, buttons); Return, Enter, Space and F2 act on it as
    // a click does.
    QPoint keyCell() const { return FKeyCell; }
    // The merged area a cell belongs to; the cell alone when not merged.
    QRect cellArea(int col, int row) const;

    void saveStrings(QStringList *lines) override;
    void getWithOutListForMultilanguage(QStringList *list) override;
    void loadLanguage(const QString &fileName) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString fixed(int index) const;
    void layoutPage();
    // The texts of the current language on the page.
    void showTexts();
    void GridSelectCell(int col, int row, bool &canSelect);
    void GridDrawCell(int col, int row, QPainter &painter, const QRect &rect);
    QRect buttonRect(Tbutton button) const;
    void drawButton(QPainter &painter, Tbutton button);
    void openList(int row);
    void openTextEditor(int row);
    void textEdited();
    void schemeClick();
    void showAesRows();
    // The keyless document written and checked; its path, empty when refused.
    QString validatedParamsDocument();
    // The cells that act, in page order: values, key file, program button
    // (column 1), and the buttons beside the parameters (column 2).
    QList<QPoint> actingCells() const;
    // The keyboard's cell moved to the nearest cell that acts when its own
    // no longer does (a button greyed, a row hidden).
    void keepKeyCellActing();
    // The acting cell a cell stands for (the first cell of a merged area).
    QPoint actingCell(int col, int row) const;
    void GridKeyDown(int &key);

    TboskryptMenuHost FHost;
    int FEditedRow = -1;
    jov::pages::TListShape FListShape;
    QPoint FKeyCell{valueCol, rowType};
};
