/*
 * Shows and edits a pager's encryption parameters, lets the user choose a key file, and turns both
 * into the documents the key plug-ins accept. The edited values live in one unit state shared by
 * the page and the document builders, so they outlast the page. The grid is only a view of it: a
 * click or key reaches GridSelectCell, which opens an editor or runs a command, and setParams then
 * redraws from the state. Programming writes the parameters to a temporary file, has the plug-in
 * validate it and hands its path to the host. buildEncryptionKeysFile later joins the chosen
 * file's keys to the identities' addresses and writes the lines the plug-in makes from them.
 */
#include "pages/identity/boskryptMenuFrame.h"
#include "pages/identity/identityShared.h"

#include "pages/identity/encryptionBoskrypt.h"

#include "controls/JOVListBox.h"
#include "controls/JOVRadioGroup.h"
#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/StringsMemory.h"
#include "controls/colors.h"
#include "controls/multilanguage.h"
#include "controls/openDialog.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/chosenFile.h"
#include "pages/base/listOnCell.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "platform/xml.h"
#include "services/keyFiles.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

using jov::services::newKeyTempFilePath;
using jov::services::writeSecretFile;

namespace {

// Colours here are in blue-green-red order, so this value has to pass through colorFromBGR before
// Qt paints with it.
constexpr TColor mainColour = 13071105;
constexpr int labelColWidth = 230;
constexpr int valueColWidth = 260;
constexpr int gridTop = 110;
constexpr int gridLeft = 20;
constexpr int defaultRowHeight = 26;
constexpr int pointsWidth = 22;

// These tables are indexed by the parameter enums, which hold positions and not the values
// themselves. A maxage of 4, for example, means 7 minutes on the page and in the document.
// Reordering a table changes the meaning of values already held in the unit state, and a new entry
// needs its enum value in step.
constexpr std::array<int, 2> encryptTypeCodes = {1, 2};
constexpr std::array<int, 8> maxageMinutes = {1, 2, 3, 5, 7, 9, 12, 15};
constexpr std::array<int, 2> sha1Sizes = {5, 10};
constexpr std::array<int, 2> encodTypeCodes = {0, 1};
const std::array<const char *, 2> encodingNames = {"BASE64", "POCSAGASCII85"};

// The page's texts (fixedStrings), French.
enum TfixedText : int {
    // The order is that of the strings in frenchFixedStrings and of the language file's list, as
    // fixed() uses these values as plain indexes. A text added in the middle has to be added at
    // the same place in the lists.
    ftType, ftEncryptId, ftNoAlertId, ftAge, ftCrc, ftSha1, ftEncoding, ftValue, ftKeyFile, ftDefaults,
    ftProgramAll, ftBytes, ftScheme, ftStandard, ftPFS, ftMinutes, ftSha1Boskrypt, ftSha1JOV, fixedTextCount
};
const QStringList &frenchFixedStrings()
{
    // The %s and %S marks in the last two texts are filled by valueText with the word for bytes,
    // so a translation has to keep one of them where the unit belongs.
    static const QStringList texts = {
        QStringLiteral("Type d'encryption"),
        QStringLiteral("Identifiant d'encryption (4 caractères)"),
        QStringLiteral("Identifiant \"absence d'alerte\" (8 caractères)"),
        QStringLiteral("Durée de validité d'un message"),
        QStringLiteral("Vecteur d'initialisation avec CRC"),
        QStringLiteral("Longueur SHA1"),
        QStringLiteral("Type d'encodage"),
        QStringLiteral("Valeur"),
        QStringLiteral("Fichier de clés"),
        QStringLiteral("Valeurs par défaut"),
        QStringLiteral("Programmation totale"),
        QStringLiteral("octets"),
        QStringLiteral("Type de chiffrement"),
        QStringLiteral("Standard"),
        QStringLiteral("PFS"),
        QStringLiteral(" mn"),
        QStringLiteral("BOSKRYPT (5 %s)"),
        QStringLiteral("JOV (10 %S)"),
    };
    return texts;
}

using Page = TboskryptMenuFrame;

// The parameter rows in page order, each with its label.
struct TparameterRow
{
    Page::Trow row;
    TfixedText label;
};
// Loops over this table hide the rows, measure the labels, refresh the values and list the cells
// the keyboard can reach. A parameter row left out of it would stay visible under the AES scheme
// and be unreachable by keyboard.
constexpr std::array<TparameterRow, 7> parameterRows = {{{Page::rowType, ftType},
                                                          {Page::rowEncryptId, ftEncryptId},
                                                          {Page::rowNoAlertId, ftNoAlertId},
                                                          {Page::rowAge, ftAge},
                                                          {Page::rowCrc, ftCrc},
                                                          {Page::rowSha1, ftSha1},
                                                          {Page::rowEncoding, ftEncoding}}};
// The rows the buttons of the button column span: the defaults button
// beside the header and the identifiers, the parameters button beside the
// CRC, SHA-1 and encoding rows.
constexpr std::array<Page::Trow, 4> defaultsButtonRows = {Page::rowHeader, Page::rowType, Page::rowEncryptId,
                                                          Page::rowNoAlertId};
constexpr std::array<Page::Trow, 3> paramsButtonRows = {Page::rowCrc, Page::rowSha1, Page::rowEncoding};

template <std::size_t N>
bool rowIn(const std::array<Page::Trow, N> &rows, int row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

// Returns null for rows that are not parameters, such as the key file and program rows; rowLabel
// relies on that to give them no label.
const TparameterRow *parameterRow(int row)
{
    for (const TparameterRow &parameter : parameterRows)
        if (parameter.row == row)
            return &parameter;
    return nullptr;
}

// The schema of each model's encryption documents, and how many of its
// identities take keys (the schema's address count).
struct TmodelXsd {
    const char *xsd;
    int identities;
    TSoftModeSet models;
};
// Lookups take the first entry whose set holds the model, so a model belonging to two sets would
// get the earlier schema and identity count.
const std::array<TmodelXsd, 5> encryptionSchemas = {{
    {"encryption - Vorlo8adr type.xsd", 8, encryption8Models},
    {"encryption - Vorlo128adr type.xsd", 128, encryption128Models},
    {"encryption - Vorlo32adr type.xsd", 32, encryption32Models},
    {"encryption - Vorlo16adrNoFast type.xsd", 16, softModeSet({SMVorloWPFAS})},
    {"encryption - Vorlo128adrNoFast type.xsd", 128, softModeSet({SMVorloliteFlex})},
}};

using jov::pages::identity::app;

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// A key as the document carries it: upper-case, padded to 64 digits in
// the EuroBOS form.
QString keyText(const QString &key, bool euroBos)
{
    // In the EuroBOS form zeros are added on the right: the key " ab12 " becomes "AB12" followed
    // by 60 zeros. A key of 64 digits or more keeps its length, and in the other form nothing is
    // padded.
    QString text = key.trimmed().toUpper();
    if (euroBos && text.size() < 64)
        text = text.leftJustified(64, u'0');
    return escaped(text);
}

// Sorts one key of the file into the standard or the fast-alert list, by its sub-address. Keys the
// model cannot take are dropped without an error, so one key file can serve several models.
void appendKeyEntry(TkeyEntries &entries, int model, bool euroBos, const QString &identIndex,
                    const IXMLCryptoListType_RicCryptoInfo_KeyDefinition &key)
{
    const QString subRic = key.SubRic();
    if (subRic != QLatin1String("E")) {
        // Flex-address models take keys for sub-address A alone. On other models the letter's
        // place in "ABCD" is the index written, so C gives sadr_index 2.
        if (isFlexAddressModel(model) && subRic != QLatin1String("A"))
            return;
        const int position = QStringLiteral("ABCD").indexOf(subRic);
        if (position < 0)
            return;
        entries.standard << QStringLiteral("<KEY_RIC_STANDARD adr_index=\"%1\" sadr_index=\"%2\">%3</KEY_RIC_STANDARD>")
                                .arg(escaped(identIndex))
                                .arg(position)
                                .arg(keyText(key.Key(), euroBos));
        return;
    }
    // The number of fast-alert keys bounds the index from above: with 128 keys, index 127 is
    // written and 128 is dropped. A count of 0 means the model has none, and its E keys are all
    // dropped.
    const int fastKeys = modeEncryptionKeys(model);
    const int index = key.KeyIndex();
    if (fastKeys == 0 || index < 0 || index >= fastKeys)
        return;
    entries.fastAlert << QStringLiteral("<KEY_FAST_ALERT fast_index=\"%1\">%2</KEY_FAST_ALERT>")
                             .arg(index)
                             .arg(keyText(key.Key(), euroBos));
}

QString entriesText(const TkeyEntries &entries)
{
    // Fast-alert entries go before the standard ones, whatever order the key file had them in.
    return entries.fastAlert.join(QString()) + entries.standard.join(QString());
}

QString languageOf(const TboskryptMenuHost &host) { return host.language ? host.language() : QStringLiteral("FR"); }

void errorBox(const QString &text, const QString &subject = QString())
{
    showMessageForm(text, mtError, TMDbtn_OkBtnOrYesBtn, subject);
}

// The plug-in's last error on the scheme in use.
QString lastKeyError(bool aes)
{
    // Under BosKrypt two sources can hold the message: the general plug-in error is taken first,
    // and the BosKrypt one only when that is empty.
    if (aes)
        return keyPlugin::aes128LastDllError();
    const QString text = keyPlugin::lastDllError();
    return text.isEmpty() ? keyPlugin::boskryptLastDllError() : text;
}

QPixmap tickPicture(bool on)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(on ? QColor(0, 150, 0) : QColor(200, 0, 0), 3));
    if (on)
        p.drawPolyline(QPolygon({QPoint(3, 10), QPoint(8, 16), QPoint(17, 4)}));
    else {
        p.drawLine(4, 4, 16, 16);
        p.drawLine(16, 4, 4, 16);
    }
    return picture;
}

QPixmap dotsPicture()
{
    QPixmap picture(pointsWidth, 20);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The dots are centred at x = 5, 11 and 17, which fits the 22 pixels of pointsWidth that
    // GridDrawCell keeps free beside the file name.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPoint(5 + i * 6, 13), 1, 1);
    return picture;
}

} // namespace

// ------------------------------------------------------------------ unit state and tables

TboskryptUnitState &boskryptUnit()
{
    // One state for the whole run, created at the first call. Callers get a reference, so a change
    // made through it is seen at once by the page and by the document builders; code that needs
    // the old values has to copy them first.
    static TboskryptUnitState state;
    return state;
}

const TS2P256Params &defaultS2P256Params()
{
    static const TS2P256Params defaults;
    return defaults;
}

// Gives the parameters as the model uses them. A flex-address model is given the standard type
// whatever was edited, but only in the returned copy: the edited type stays in the unit state and
// comes back when another model is shown.
TS2P256Params s2p256ParamsForModel(int model)
{
    TS2P256Params params = boskryptUnit().editedS2P256Params;
    if (isFlexAddressModel(model))
        params.encryptType = ET_Std;
    return params;
}

// Compares the model's view and not the raw state. On a flex-address model an edited PFS type is
// therefore ignored, and it does not enable the defaults button for a row the page hides.
bool s2p256ParamsAreDefaults(int model) { return s2p256ParamsForModel(model) == defaultS2P256Params(); }

// Scheme 0 alone is not enough: without the EuroBOS plug-in the documents keep the BosKrypt form.
bool euroBosForm() { return euroBosPluginLoaded && boskryptUnit().encryptionScheme == 0; }

// Returns an empty name for a model with no encryption schema.
QString modeEncryptionXsd(int model)
{
    for (const TmodelXsd &entry : encryptionSchemas)
        if (inSoftModeSet(entry.models, model))
            return QString::fromUtf8(entry.xsd);
    return {};
}

int modeEncryptionIdentities(int model)
{
    for (const TmodelXsd &entry : encryptionSchemas)
        if (inSoftModeSet(entry.models, model))
            return entry.identities;
    return 0;
}

// The larger set is tested first, so a model present in both would count 256 keys. Zero means no
// fast-alert keys, and appendKeyEntry then refuses them.
int modeEncryptionKeys(int model)
{
    if (inSoftModeSet(fastAlert256Models, model))
        return 256;
    if (inSoftModeSet(fastAlert128Models, model))
        return 128;
    return 0;
}

// The settings file shares the schema's name: "encryption - Vorlo8adr type.xsd" gives "encryption
// - Vorlo8adr type.xml". The suffix is matched in any case, and a name without it comes back
// unchanged.
QString encryptionSettingsXmlName(const QString &xsd)
{
    QString name = xsd;
    if (name.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive))
        name = name.chopped(4) + QStringLiteral(".xml");
    return name;
}

// ------------------------------------------------------------------ documents

QString keyProviderName(const TS2P256Params &params, bool euroBos)
{
    // The order of the tests sets the priority. EuroBOS wins over all parameters, and PFS wins
    // over the SHA-1 choice, so a PFS setup with the JOV length still asks for the "JOV-PFS"
    // provider.
    if (euroBos)
        return QStringLiteral("EUROBOS");
    if (params.encryptType == ET_PFS)
        return QStringLiteral("JOV-PFS");
    if (params.sha1 == SHA1_JOV)
        return QStringLiteral("JOV");
    return QStringLiteral("BOSKRYPT");
}

bool providerMatches(const QString &cryptoprovider, const QString &provider)
{
    // Only the file's name is put in upper case, so the provider has to be in upper case already,
    // as keyProviderName returns it. The comparison is by prefix: "BosKrypt v2" matches
    // "BOSKRYPT". An empty name on either side matches nothing, since an empty prefix would
    // otherwise match everything.
    return !cryptoprovider.isEmpty() && !provider.isEmpty() && cryptoprovider.toUpper().startsWith(provider);
}

// Joins the key file's addresses to the identities in idents, a run of "-address/index" pieces.
// Entries of another provider are skipped before their address is read, so a bad address there
// does no harm. An unreadable address in a matching entry stops the work: badEntry gets its
// position if asked for, and entries may already hold the keys collected before it.
bool collectKeyEntries(const IXMLCryptoXml &keys, const QString &idents, int model, const TS2P256Params &params,
                       bool euroBos, TkeyEntries &entries, int *badEntry)
{
    const IXMLCryptoListType list = keys.CryptoRicList();
    const QString provider = keyProviderName(params, euroBos);
    for (int i = 0; i < list.Count(); ++i) {
        const IXMLCryptoListType_RicCryptoInfo info = list.Items(i);
        if (!providerMatches(info.Cryptoprovider(), provider))
            continue;
        bool ok = false;
        const qint64 address = info.Address(&ok);
        if (!ok) {
            if (badEntry)
                *badEntry = i;
            return false;
        }
        // The dash and slash around the number make the match exact, so 234 is not found inside
        // 1234. With idents "-1234/1-5678/2" and address 1234, the needle "-1234/" is found at 0,
        // start is 6, the next dash is at 7, and the index is "1".
        const QString needle = u'-' + QString::number(address) + u'/';
        bool found = false;
        // The search goes on after a match because several identities may share an address; each
        // of them receives the entry's keys.
        for (qsizetype at = idents.indexOf(needle); at >= 0; at = idents.indexOf(needle, at + 1)) {
            found = true;
            const qsizetype start = at + needle.size();
            const qsizetype end = idents.indexOf(u'-', start);
            // The last piece has no dash after it, and a length of -1 makes mid() take the rest of
            // the string.
            const QString index = idents.mid(start, end < 0 ? -1 : end - start);
            for (int k = 0; k < info.Count(); ++k)
                appendKeyEntry(entries, model, euroBos, index, info.Items(k));
        }
        // Fast-alert keys may belong to no programmed identity, so an unmatched entry is still
        // kept when its first key is for sub-address E. The identity index passed is then "0",
        // which the fast-alert element does not carry.
        if (!found && info.Count() > 0 && info.Items(0).SubRic() == QLatin1String("E")) {
            for (int k = 0; k < info.Count(); ++k)
                appendKeyEntry(entries, model, euroBos, QStringLiteral("0"), info.Items(k));
        }
    }
    return true;
}

QByteArray reformatXml(const QByteArray &text)
{
    // Beyond the bounds of a key document the text stays as it is.
    const auto doc = jov::platform::xml::Document::parse(text, jov::services::keyDocumentLimits());
    return doc ? doc->toBytes(true) : text;
}

QString withCrLf(QString text)
{
    // Pairs are first reduced to a lone carriage return, so that the second step does not double
    // it: "a\r\nb\rc" becomes "a\r\nb\r\nc". A lone line feed is left as it is.
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(u'\r', QLatin1String("\r\n"));
    return text;
}

// The EuroBOS document holds a fixed type and the keys, and none of the page's parameters.
QByteArray buildAesEncryptionXml(const TkeyEntries &entries)
{
    const QString text = QStringLiteral("<?xml version=\"1.0\"?><ENCRYPTION><ENCRYPTTYPE>03</ENCRYPTTYPE>%1</ENCRYPTION>")
                             .arg(entriesText(entries));
    return reformatXml(text.toUtf8());
}

QByteArray buildS2P256EncryptionXml(const TS2P256Params &params, const TkeyEntries &entries)
{
    // All the values go in through a single arg() call, which substitutes them in one pass.
    // Chained calls would search the text already inserted, and an identifier containing "%3"
    // would be taken for a place marker. The type is written as two hexadecimal digits, so code 2
    // becomes "02".
    const QString text =
        QStringLiteral("<?xml version=\"1.0\"?><ENCRYPTION><ENCRYPTTYPE>%1</ENCRYPTTYPE>"
                       "<ENCRYPTIDENTIFIER>%2</ENCRYPTIDENTIFIER><NOALERTIDENTIFIER>%3</NOALERTIDENTIFIER>"
                       "<MAXAGE>%4</MAXAGE><CRC>%5</CRC><SHA1SIZE>%6</SHA1SIZE><ENCODINGTYPE>%7</ENCODINGTYPE>"
                       "%8</ENCRYPTION>")
            .arg(QStringLiteral("%1").arg(encryptTypeCodes[params.encryptType], 2, 16, QLatin1Char('0')).toUpper(),
                 escaped(params.encryptId), escaped(params.noAlertID),
                 QString::number(maxageMinutes[params.maxage]), QString::number(params.crc ? 1 : 0),
                 QString::number(sha1Sizes[params.sha1]), QString::number(encodTypeCodes[params.encodType]),
                 entriesText(entries));
    return reformatXml(text.toUtf8());
}

// Builds the file of keys for the programming session from the chosen key file. It returns true
// only when the finished file exists. Failures return false, and the context is left without a key
// file in progress once its path had been announced. The context's setKeyFileInProgress is called
// without a test, so the caller has to provide it.
bool buildEncryptionKeysFile(const TboskryptKeysContext &context, const QString &idents, bool &noIdentsButKeys)
{
    noIdentsButKeys = false;
    const TboskryptUnitState &unit = boskryptUnit();
    if (unit.currentKeyFileName.isEmpty())
        return false;
    QString error;
    const std::unique_ptr<IXMLCryptoXml> keys = loadCryptoXml(unit.currentKeyFileName, &error);
    if (!keys) {
        errorBox(app(73), unit.currentKeyFileName);
        return false;
    }
    const IXMLCryptoListType list = keys->CryptoRicList();
    if (list.isNull())
        return false;
    const bool euroBos = euroBosForm();
    // This is reported and not treated as a failure: the build goes on, and the caller decides
    // what to do about keys without identities.
    if (idents.isEmpty() && list.Count() > 0)
        noIdentsButKeys = true;
    TkeyEntries entries;
    const TS2P256Params params = s2p256ParamsForModel(context.model);
    if (!collectKeyEntries(*keys, idents, context.model, params, euroBos, entries)) {
        errorBox(app(73), unit.currentKeyFileName);
        return false;
    }
    const QByteArray document =
        euroBos ? buildAesEncryptionXml(entries) : buildS2P256EncryptionXml(params, entries);
    const QString base = newKeyTempFilePath();
    if (base.isEmpty()) {
        errorBox(app(70));
        return false;
    }
    // Despite its ending this is a text file: it holds the XML document first, and then the lines
    // the plug-in makes from it.
    const QString path = base + QStringLiteral(".tmp.dll");
    // The path is announced before the file is written, so the failure branches below have to
    // withdraw it as well as remove the file.
    context.setKeyFileInProgress(path);
    if (!writeSecretFile(path, document)) {
        errorBox(app(70));
        context.setKeyFileInProgress(QString());
        QFile::remove(path);
        return false;
    }
    const QString xsd = modeEncryptionXsd(context.model);
    // Only the emptiness of the result counts here: the document stays on disk as written, for
    // loadEncryptionFile to read next. validatedParamsDocument, by contrast, stores the returned
    // text.
    if (keyPlugin::keyFileValidation(path, xsd, context.language).isEmpty()) {
        errorBox(lastKeyError(false), QStringLiteral("XML no compliant"));
        context.setKeyFileInProgress(QString());
        QFile::remove(path);
        return false;
    }
    const QString lines = keyPlugin::loadEncryptionFile(path, encryptionSettingsXmlName(xsd), context.language);
    // The converted lines replace the XML under the same path, as Latin-1 with CR LF line ends, so
    // the file's form changes at this point.
    if (lines.isEmpty() || !writeSecretFile(path, withCrLf(lines).toLatin1())) {
        errorBox(lastKeyError(false));
        context.setKeyFileInProgress(QString());
        QFile::remove(path);
        return false;
    }
    // The host's own record of the path is the one checked when it offers a getter; otherwise the
    // path built here is used.
    return QFile::exists(context.keyFileInProgress ? context.keyFileInProgress() : path);
}

// ------------------------------------------------------------------ the page

TboskryptMenuFrame::TboskryptMenuFrame(QWidget *owner, TboskryptMenuHost host)
    : TmenuFrame(owner), FHost(std::move(host))
{
    setObjectName(QStringLiteral("boskryptMenuFrame"));
    fixedStrings = new TStringsMemory(this);
    fixedStrings->setObjectName(QStringLiteral("fixedStrings"));
    fixedStrings->setContenu(frenchFixedStrings());

    choiceRadioGroup = new TJOVRadioGroup(helpPanel);
    choiceRadioGroup->setObjectName(QStringLiteral("choiceRadioGroup"));
    choiceRadioGroup->setItems({QStringLiteral("AES 128"), QStringLiteral("BosKrypt")});
    choiceRadioGroup->setGeometry(gridLeft, 10, 300, 76);

    Grid = new TJOVStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColCount(colCount);
    Grid->setRowCount(rowCount);
    Grid->setFixedCols(0);
    Grid->setFixedRows(0);
    // The cells are painted entirely by GridDrawCell, merged areas included, so the grid's own
    // drawing is turned off.
    Grid->setDefaultDrawing(false);
    Grid->OnDrawCell = [this](TJOVStringGrid *, int col, int row, QPainter &painter, const QRect &rect,
                              TGridDrawState) {
        GridDrawCell(col, row, painter, rect);
        // The keyboard's cell is framed while the grid has the focus.
        if (Grid->hasFocus() && FEditedRow < 0 && Grid->RowHeights(row) > 0 && actingCell(col, row) == FKeyCell) {
            // actingCell gives the cells of a merged area the same position, so each of them draws
            // this frame again. It has to, because each one repaints the whole area and would wipe
            // out a frame drawn earlier.
            painter.save();
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(Qt::black), 1, Qt::DotLine));
            painter.drawRect(cellArea(col, row).adjusted(2, 2, -3, -3));
            painter.restore();
        }
    };
    Grid->OnSelectCell = [this](TJOVStringGrid *, int col, int row, bool &canSelect) {
        GridSelectCell(col, row, canSelect);
    };
    Grid->OnKeyDown = [this](TJOVStringGrid *, int &key, Qt::KeyboardModifiers) { GridKeyDown(key); };
    Grid->setFocusPolicy(Qt::StrongFocus);
    Grid->installEventFilter(this);
    setFocusProxy(Grid);

    // The list and the text editor are children of the grid's viewport, so the rectangles CellRect
    // returns can be used as their positions without conversion.
    aListBox = new TJOVListBox(Grid->viewport());
    aListBox->setObjectName(QStringLiteral("aListBox"));
    aListBox->setItemHeight(jov::pages::componentItemHeight(*aListBox));
    jov::pages::setListHighlightColours(*aListBox);
    aListBox->hide();
    connect(aListBox, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        chooseListItem(aListBox->row(item));
    });
    aListBox->installEventFilter(this);

    textEditor = new QLineEdit(Grid->viewport());
    textEditor->setObjectName(QStringLiteral("textEditor"));
    textEditor->hide();
    textEditor->installEventFilter(this);
    connect(textEditor, &QLineEdit::textEdited, this, [this] { textEdited(); });

    quitBtn = new TJOVSpeedButton(this);
    quitBtn->setObjectName(QStringLiteral("quitBtn"));
    connect(quitBtn, &QAbstractButton::clicked, this, [this] {
        if (FHost.closeMenuFrameHandle)
            FHost.closeMenuFrameHandle(false, false);
    });

    okImage = tickPicture(true);
    noOkImage = tickPicture(false);
    pointsImage = dotsPicture();
}

TboskryptMenuFrame *TboskryptMenuFrame::createFrame(QWidget *owner, TboskryptMenuHost host)
{
    // The language is loaded first because the initialisation writes translated values into the
    // cells and measures translated labels.
    auto *page = new TboskryptMenuFrame(owner, std::move(host));
    page->loadLanguage(currentLanguageFileName());
    page->initBoskryptPage();
    return page;
}

QString TboskryptMenuFrame::fixed(int index) const
{
    const QStringList &texts = fixedStrings->contenu();
    // A text that is missing or blank in the language list falls back to its French form one by
    // one. An index outside both lists gives an empty string.
    if (index >= 0 && index < texts.size() && !texts[index].isEmpty())
        return texts[index];
    return frenchFixedStrings().value(index);
}

void TboskryptMenuFrame::initBoskryptPage()
{
    titleLabel->clear();
    TboskryptUnitState &unit = boskryptUnit();
    if (euroBosPluginLoaded) {
        choiceRadioGroup->show();
        choiceRadioGroup->setItemIndex(unit.encryptionScheme);
        choiceRadioGroup->OnClick = [this](TJOVRadioGroup *) { schemeClick(); };
    } else {
        // The handler is removed before the index is set, so the change cannot run schemeClick.
        // Without the plug-in the scheme is forced to BosKrypt in the unit state too, as the key
        // file name chosen below depends on it.
        choiceRadioGroup->OnClick = nullptr;
        choiceRadioGroup->hide();
        choiceRadioGroup->setItemIndex(1);
        unit.encryptionScheme = 1;
    }
    if (FHost.commandCaption)
        quitBtn->setText(FHost.commandCaption("exitAction"));
    Grid->setColWidths(valueCol, valueColWidth);
    Grid->clearCells();
    for (int row = 0; row < rowCount; ++row)
        Grid->setRowHeights(row, row == rowProgram ? 3 * defaultRowHeight + 10 : defaultRowHeight);
    // A one-time request held in the unit state: it is cleared as soon as it is served, so opening
    // the page again keeps the user's edits.
    if (unit.copyDefaultsOnCreate) {
        unit.editedS2P256Params = defaultS2P256Params();
        unit.copyDefaultsOnCreate = false;
    }
    // Each scheme remembers its own key file, and the current name is whichever belongs to the
    // scheme in use.
    unit.currentKeyFileName = unit.encryptionScheme == 0 ? unit.aesKeyFileName : unit.boskryptKeyFileName;
    setParams();
    showAesRows();
    showTexts();
}

void TboskryptMenuFrame::showTexts()
{
    choiceRadioGroup->setTitle(fixed(ftScheme));
    const QFontMetrics metrics(Grid->font());
    // The labels are drawn 10 pixels from the right edge: the column grows
    // for a font or a language whose labels are wider than its width.
    int labels = labelColWidth;
    for (const TparameterRow &parameter : parameterRows)
        labels = std::max(labels, metrics.horizontalAdvance(rowLabel(parameter.row)) + 10 + 10);
    Grid->setColWidths(labelCol, labels);
    Grid->setColWidths(buttonCol, metrics.horizontalAdvance(fixed(ftDefaults)) + 40 + 10);
    for (const TparameterRow &parameter : parameterRows)
        Grid->setCells(valueCol, parameter.row, valueText(parameter.row));
    layoutPage();
    Grid->viewport()->update();
}

void TboskryptMenuFrame::showAesRows()
{
    // A height of 0 is how the page marks a row as hidden: drawing, clicks and keyboard moves all
    // test it. The heights are first set for the whole table, which would bring the type row back
    // on a flex-address model, so that row has to be hidden again afterwards.
    const bool hide = aesScheme();
    Grid->setRowHeights(rowHeader, hide ? 0 : defaultRowHeight);
    for (const TparameterRow &parameter : parameterRows)
        Grid->setRowHeights(parameter.row, hide ? 0 : defaultRowHeight);
    const int model = FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0;
    if (!hide && isFlexAddressModel(model))
        Grid->setRowHeights(rowType, 0);
    // The keyboard's cell stays on a cell that is shown.
    if (const QList<QPoint> cells = actingCells(); !cells.contains(FKeyCell))
        FKeyCell = cells.front();
    Grid->viewport()->update();
}

int TboskryptMenuFrame::shownModel() const
{
    // Model 0 stands in when the host gives no model callback.
    return FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0;
}

// Call this after changing the edited parameters: it copies them to the cells, marks the page
// modified and, through setParamsModified, moves the keyboard's cell if its button has just become
// greyed.
void TboskryptMenuFrame::setParams()
{
    const int model = shownModel();
    if (isFlexAddressModel(model))
        Grid->setRowHeights(rowType, 0);
    for (const TparameterRow &parameter : parameterRows)
        Grid->setCells(valueCol, parameter.row, valueText(parameter.row));
    setParamsModified(true);
}

void TboskryptMenuFrame::setParamsModified(bool value)
{
    params_modified = value;
    keepKeyCellActing();
    Grid->viewport()->update();
}

QString TboskryptMenuFrame::valueText(int row) const
{
    // Values come from the model's view of the parameters, so a flex-address model reads as
    // standard here. The CRC row gives an empty text because GridDrawCell shows it as a picture.
    const TS2P256Params p = s2p256ParamsForModel(FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0);
    switch (row) {
    case rowType:
        return fixed(p.encryptType == ET_PFS ? ftPFS : ftStandard);
    case rowEncryptId:
        return p.encryptId;
    case rowNoAlertId:
        return p.noAlertID;
    case rowAge:
        return QString::number(maxageMinutes[p.maxage]) + fixed(ftMinutes);
    case rowSha1: {
        QString text = fixed(p.sha1 == SHA1_JOV ? ftSha1JOV : ftSha1Boskrypt);
        // Both spellings of the mark are replaced, the replacement being case-sensitive: "BOSKRYPT
        // (5 %s)" becomes "BOSKRYPT (5 octets)" in French.
        text.replace(QLatin1String("%s"), fixed(ftBytes)).replace(QLatin1String("%S"), fixed(ftBytes));
        return text;
    }
    case rowEncoding:
        return QString::fromLatin1(encodingNames[p.encodType]);
    case rowKeyFile:
        return boskryptUnit().currentKeyFileName;
    default:
        return {};
    }
}

QString TboskryptMenuFrame::rowLabel(int row) const
{
    if (row == rowKeyHeader)
        return fixed(ftKeyFile);
    if (const TparameterRow *parameter = parameterRow(row))
        return fixed(parameter->label);
    return {};
}

bool TboskryptMenuFrame::buttonEnabled(Tbutton button) const
{
    // While a list or text editor is open, the buttons are all greyed, so no command can run on a
    // half-finished edit. programClick asks this method again, which keeps the rule for the
    // keyboard as well.
    if (FEditedRow >= 0)
        return false;
    switch (button) {
    case defaultsButton:
        return !s2p256ParamsAreDefaults(shownModel());
    case paramsButton:
        return !euroBosPluginLoaded;
    case programButton:
        return !boskryptUnit().currentKeyFileName.isEmpty();
    }
    return false;
}

QRect TboskryptMenuFrame::buttonRect(Tbutton button) const
{
    QRect area;
    switch (button) {
    case defaultsButton:
        area = cellArea(buttonCol, rowHeader);
        break;
    case paramsButton:
        area = Grid->CellRect(buttonCol, paramsButtonRows.front())
                   .united(Grid->CellRect(buttonCol, paramsButtonRows.back()));
        break;
    case programButton:
        area = Grid->CellRect(valueCol, rowProgram);
        break;
    }
    return area.adjusted(5, 5, -5, -5);
}

// Gives the whole merged area a cell belongs to: the key file rows span the label and value
// columns, and the buttons span several rows. Any cell of an area returns the same rectangle. With
// the EuroBOS plug-in loaded there is no parameters button, so its rows stay separate cells.
QRect TboskryptMenuFrame::cellArea(int col, int row) const
{
    if ((row == rowKeyHeader || row == rowKeyFile) && col < buttonCol)
        return Grid->CellRect(labelCol, row).united(Grid->CellRect(valueCol, row));
    if (col == buttonCol && rowIn(defaultsButtonRows, row))
        return Grid->CellRect(buttonCol, defaultsButtonRows.front())
            .united(Grid->CellRect(buttonCol, defaultsButtonRows.back()));
    if (col == buttonCol && rowIn(paramsButtonRows, row) && !euroBosPluginLoaded)
        return Grid->CellRect(buttonCol, paramsButtonRows.front())
            .united(Grid->CellRect(buttonCol, paramsButtonRows.back()));
    return Grid->CellRect(col, row);
}

void TboskryptMenuFrame::drawButton(QPainter &painter, Tbutton button)
{
    const QRect rect = buttonRect(button);
    if (rect.isEmpty())
        return;
    const bool enabled = buttonEnabled(button);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? colorFromBGR(mainColour) : QColor(Qt::lightGray));
    painter.drawRoundedRect(rect, 6, 6);
    QString caption;
    if (button == defaultsButton)
        caption = fixed(ftDefaults);
    else if (button == paramsButton)
        caption = FHost.commandCaption ? FHost.commandCaption("setBoskryptParamsAction") : QString();
    else
        caption = aesScheme() && FHost.commandCaption ? FHost.commandCaption("setEuroBosKeysAction")
                                                      : fixed(ftProgramAll);
    // The captions come from commands, where "&" marks the shortcut letter; drawn as text it would
    // be visible.
    caption.remove(u'&');
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(enabled ? Qt::white : QColor(Qt::darkGray));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, rect.width() - 8));
    painter.restore();
}

void TboskryptMenuFrame::GridDrawCell(int col, int row, QPainter &painter, const QRect &rect)
{
    if (Grid->RowHeights(row) == 0)
        return;
    // Each cell of a merged area paints the whole area, over the grid
    // lines inside it.
    const QRect area = cellArea(col, row);
    // The button column is left out because the defaults button covers the header row there.
    const bool header = (row == rowHeader || row == rowKeyHeader) && col < buttonCol;
    if (header) {
        painter.fillRect(area, colorFromBGR(mainColour));
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString text = row == rowKeyHeader ? rowLabel(row) : col == labelCol ? app(238) : fixed(ftValue);
        painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }
    painter.fillRect(area, Qt::white);
    painter.setPen(QColor(220, 220, 220));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    if (col == buttonCol) {
        if (rowIn(defaultsButtonRows, row))
            drawButton(painter, defaultsButton);
        else if (rowIn(paramsButtonRows, row) && !euroBosPluginLoaded)
            drawButton(painter, paramsButton);
        return;
    }
    if (row == rowKeyFile) {
        const QString path = boskryptUnit().currentKeyFileName;
        painter.setPen(path.isEmpty() ? QColor(Qt::gray) : QColor(Qt::black));
        // The name is cut in the middle, which keeps the start of the path and the file name
        // readable, and the dots take the width left on the right.
        const QRect textArea = area.adjusted(5, 0, -pointsWidth, 0);
        painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(path.isEmpty() ? app(5) : path, Qt::ElideMiddle,
                                                          textArea.width()));
        painter.drawPixmap(area.right() - pointsWidth, area.center().y() - pointsImage.height() / 2, pointsImage);
        return;
    }
    if (row == rowProgram) {
        // Greyed until a key file is chosen.
        if (col == valueCol)
            drawButton(painter, programButton);
        return;
    }
    if (col == labelCol) {
        painter.drawText(rect.adjusted(0, 0, -10, 0), Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine,
                         rowLabel(row));
        return;
    }
    if (row == rowCrc) {
        const QPixmap &picture = boskryptUnit().editedS2P256Params.crc ? okImage : noOkImage;
        painter.drawPixmap(rect.center() - QPoint(picture.width() / 2, picture.height() / 2), picture);
        return;
    }
    QString text = valueText(row);
    if ((row == rowEncryptId || row == rowNoAlertId) && text.isEmpty()) {
        painter.setPen(Qt::gray);
        text = app(5);
    }
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TboskryptMenuFrame::GridSelectCell(int col, int row, bool &canSelect)
{
    // The grid's own selection is refused in all cases. A click serves as a command, and the
    // position the keyboard works from is FKeyCell, which this page keeps itself.
    canSelect = false;
    if (row < 0 || row >= rowCount || Grid->RowHeights(row) == 0)
        return;
    if (FEditedRow >= 0) {
        // A click elsewhere closes the editor as Escape does.
        if (textEditor->isVisible())
            closeTextEditor(false);
        aListBox->hide();
        // -1 means that nothing is being edited. The click that closes the editor ends here and
        // does not also act on the cell it landed on.
        FEditedRow = -1;
        setParamsModified(true);
        return;
    }
    // A cell that does nothing, such as a label or a greyed button, does not take the keyboard's
    // position.
    if (actingCells().contains(actingCell(col, row)))
        FKeyCell = actingCell(col, row);
    if (col == buttonCol) {
        if (rowIn(defaultsButtonRows, row))
            defaultsClick();
        else if (rowIn(paramsButtonRows, row) && !euroBosPluginLoaded)
            programClick(true);
        return;
    }
    switch (row) {
    case rowType:
    case rowAge:
    case rowSha1:
    case rowEncoding:
        if (col == valueCol)
            openList(row);
        break;
    case rowEncryptId:
    case rowNoAlertId:
        if (col == valueCol)
            openTextEditor(row);
        break;
    case rowCrc:
        if (col == valueCol) {
            boskryptUnit().editedS2P256Params.crc = !boskryptUnit().editedS2P256Params.crc;
            setParams();
        }
        break;
    case rowKeyFile:
        loadKeyFile();
        break;
    case rowProgram:
        if (col == valueCol)
            programClick(false);
        break;
    default:
        break;
    }
}

// Shows the choices of a row over its value. The items have to be in the order of the enum, since
// chooseListItem turns the chosen position straight into the enum value.
void TboskryptMenuFrame::openList(int row)
{
    QStringList items;
    int current = 0;
    const TS2P256Params &p = boskryptUnit().editedS2P256Params;
    switch (row) {
    case rowType:
        items = {fixed(ftStandard), fixed(ftPFS)};
        current = p.encryptType;
        break;
    case rowAge:
        for (int minutes : maxageMinutes)
            items << QString::number(minutes) + fixed(ftMinutes);
        current = p.maxage;
        break;
    case rowSha1: {
        // valueText reads the shared state, so each length is put there for a moment to get its
        // text. As p refers to that same state, the saved copy has to be restored before p.sha1 is
        // read, or the current item would be the last one tried.
        const TS2P256Params saved = p;
        for (TSha1 sha : {SHA1_Boskrypt, SHA1_JOV}) {
            boskryptUnit().editedS2P256Params.sha1 = sha;
            items << valueText(rowSha1);
        }
        boskryptUnit().editedS2P256Params = saved;
        current = p.sha1;
        break;
    }
    case rowEncoding:
        for (const char *name : encodingNames)
            items << QString::fromLatin1(name);
        current = p.encodType;
        break;
    default:
        return;
    }
    aListBox->clear();
    aListBox->addItems(items);
    // Over the value, as wide as its column (wider where an item would be
    // cut), all its items high.
    FListShape = {};
    jov::pages::shapeListOnCell(*aListBox, *Grid, valueCol, FListShape);
    aListBox->move(Grid->CellRect(valueCol, row).topLeft());
    aListBox->setCurrentRow(current);
    FEditedRow = row;
    aListBox->show();
    aListBox->raise();
    aListBox->setFocus();
    // The flag is passed back unchanged: opening a list modifies nothing, and the call is made for
    // the repaint that greys the buttons.
    setParamsModified(params_modified);
}

TJOVListBox *TboskryptMenuFrame::openedList() const
{
    return FEditedRow >= 0 && aListBox->isVisible() ? aListBox : nullptr;
}

void TboskryptMenuFrame::chooseListItem(int index)
{
    // The row is kept before FEditedRow is reset, because the switch below needs it. An index of
    // -1, from Escape or a list with no current item, closes the list and leaves the parameter as
    // it was.
    const int row = FEditedRow;
    aListBox->hide();
    FEditedRow = -1;
    TS2P256Params &p = boskryptUnit().editedS2P256Params;
    if (index >= 0) {
        switch (row) {
        case rowType:
            if (index < 2)
                p.encryptType = TEncryptType(index);
            break;
        case rowAge:
            if (index < int(maxageMinutes.size()))
                p.maxage = TMaxage(index);
            break;
        case rowSha1:
            if (index < 2)
                p.sha1 = TSha1(index);
            break;
        case rowEncoding:
            if (index < 2)
                p.encodType = TEncodType(index);
            break;
        default:
            break;
        }
    }
    setParams();
    // Focus returns to the grid; left on the hidden list, the keyboard would no longer move
    // between cells.
    Grid->setFocus();
}

void TboskryptMenuFrame::openTextEditor(int row)
{
    const TS2P256Params &p = boskryptUnit().editedS2P256Params;
    // The limit is set before the text because a QLineEdit cuts its text to the limit in force.
    // The shorter limit left by the other identifier would otherwise truncate this one.
    textEditor->setMaxLength(row == rowEncryptId ? encryptIdLength : noAlertIdLength);
    textEditor->setText(row == rowEncryptId ? p.encryptId : p.noAlertID);
    textEditor->setPlaceholderText(app(5));
    textEditor->setGeometry(Grid->CellRect(valueCol, row));
    FEditedRow = row;
    // Called by hand to set the colours, since setText does not emit the textEdited signal.
    textEdited();
    textEditor->show();
    textEditor->raise();
    textEditor->setFocus();
    textEditor->selectAll();
    setParamsModified(params_modified);
}

void TboskryptMenuFrame::textEdited()
{
    // An identifier is valid only at its full length. The red background warns while typing, and
    // closeTextEditor applies the same test when the text is taken.
    const bool valid = textEditor->text().size() == textEditor->maxLength();
    QPalette palette = textEditor->palette();
    palette.setColor(QPalette::Base, valid ? QColor(Qt::white) : QColor(Qt::red));
    palette.setColor(QPalette::Text, valid ? QColor(Qt::black) : QColor(Qt::white));
    textEditor->setPalette(palette);
}

void TboskryptMenuFrame::closeTextEditor(bool taken)
{
    const int row = FEditedRow;
    textEditor->hide();
    FEditedRow = -1;
    const QString text = textEditor->text();
    // A text of the wrong length is dropped without a message, and the earlier identifier stays.
    if (taken && text.size() == textEditor->maxLength()) {
        TS2P256Params &p = boskryptUnit().editedS2P256Params;
        if (row == rowEncryptId)
            p.encryptId = text;
        else if (row == rowNoAlertId)
            p.noAlertID = text;
    }
    setParams();
    Grid->setFocus();
}

bool TboskryptMenuFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The dotted frame depends on the grid's focus, so gaining or losing it needs a repaint.
    if (watched == Grid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Grid->viewport()->update();
    if (event->type() == QEvent::KeyPress && (watched == textEditor || watched == aListBox)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == textEditor) {
            if (key == Qt::Key_Escape) {
                closeTextEditor(false);
                return true;
            }
            // The arrow and page keys also end the edit and take the text. They are consumed here,
            // so the keyboard's cell does not move on the same press. In the list they are passed
            // on, to move between its items.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp || key == Qt::Key_PageDown
                || key == Qt::Key_Up || key == Qt::Key_Down) {
                closeTextEditor(true);
                return true;
            }
        } else {
            if (key == Qt::Key_Escape) {
                chooseListItem(-1);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                chooseListItem(aListBox->currentRow());
                return true;
            }
        }
    }
    return TmenuFrame::eventFilter(watched, event);
}

// Reduces a cell to the one position that stands for its merged area, so that positions can be
// compared with ==. Any row beside the defaults button, for example, gives the button column at
// the header row.
QPoint TboskryptMenuFrame::actingCell(int col, int row) const
{
    if (col == buttonCol && rowIn(defaultsButtonRows, row))
        return {buttonCol, defaultsButtonRows.front()};
    if (col == buttonCol && rowIn(paramsButtonRows, row) && !euroBosPluginLoaded)
        return {buttonCol, paramsButtonRows.front()};
    if (row == rowKeyFile && col < buttonCol)
        return {labelCol, rowKeyFile};
    return {col, row};
}

// Lists the cells that respond at this moment, parameter rows first and in page order; the Left
// key depends on that order. It is worked out anew at each call because hidden rows, the scheme
// and greyed buttons change it.
QList<QPoint> TboskryptMenuFrame::actingCells() const
{
    QList<QPoint> cells;
    for (const TparameterRow &parameter : parameterRows)
        if (Grid->RowHeights(parameter.row) > 0)
            cells << QPoint(valueCol, parameter.row);
    // A greyed button does nothing: no cell of the keys.
    cells << QPoint(labelCol, rowKeyFile);
    if (!boskryptUnit().currentKeyFileName.isEmpty())
        cells << QPoint(valueCol, rowProgram);
    if (Grid->RowHeights(rowHeader) > 0 && !s2p256ParamsAreDefaults(shownModel()))
        cells << QPoint(buttonCol, defaultsButtonRows.front());
    if (!euroBosPluginLoaded && Grid->RowHeights(paramsButtonRows.front()) > 0)
        cells << QPoint(buttonCol, paramsButtonRows.front());
    return cells;
}

// Moves the keyboard's cell when it no longer acts, as happens on the defaults button once the
// defaults have been restored and the button is greyed.
void TboskryptMenuFrame::keepKeyCellActing()
{
    const QList<QPoint> cells = actingCells();
    if (cells.isEmpty() || cells.contains(FKeyCell))
        return;
    // The nearest cell that acts, the rows counting before the columns.
    QPoint nearest = cells.front();
    const auto distance = [this](QPoint cell) {
        // A row counts as colCount, which is more than the widest step between columns, so a cell
        // in a nearer row wins whatever its column. On a tie the earlier cell of the list is kept.
        return std::abs(cell.y() - FKeyCell.y()) * colCount + std::abs(cell.x() - FKeyCell.x());
    };
    for (const QPoint &cell : cells)
        if (distance(cell) < distance(nearest))
            nearest = cell;
    FKeyCell = nearest;
}

// Handles the keys while no editor is open. A key used here is set to 0, and others are left
// unchanged for the grid.
void TboskryptMenuFrame::GridKeyDown(int &key)
{
    if (FEditedRow >= 0)
        return;
    keepKeyCellActing();
    const QList<QPoint> cells = actingCells();
    // The rows a cell covers: a button stands over several.
    const auto rowsOf = [](QPoint cell) -> std::pair<int, int> {
        if (cell.x() == buttonCol && cell.y() == defaultsButtonRows.front())
            return {defaultsButtonRows.front(), defaultsButtonRows.back()};
        if (cell.x() == buttonCol && cell.y() == paramsButtonRows.front())
            return {paramsButtonRows.front(), paramsButtonRows.back()};
        return {cell.y(), cell.y()};
    };
    // Up and Down go to the nearest row above or below the cell's rows that
    // holds a cell that acts, in it the same column or else the nearest one.
    const auto vertical = [&](int dir) {
        const auto [top, bottom] = rowsOf(FKeyCell);
        std::optional<QPoint> best;
        const auto rowDistance = [&](QPoint cell) {
            const auto [t, b] = rowsOf(cell);
            // Distances run from edge to edge of the rows covered, and zero or less means beside
            // the cell or the other way. From the defaults button, Down therefore passes over the
            // type and identifier rows next to it and goes below them.
            return dir < 0 ? top - b : t - bottom;
        };
        for (const QPoint &cell : cells) {
            if (rowDistance(cell) <= 0)
                continue;
            if (!best || rowDistance(cell) < rowDistance(*best)
                || (rowDistance(cell) == rowDistance(*best)
                    && std::abs(cell.x() - FKeyCell.x()) < std::abs(best->x() - FKeyCell.x())))
                best = cell;
        }
        if (best)
            FKeyCell = *best;
    };
    switch (key) {
    case Qt::Key_Up:
        vertical(-1);
        break;
    case Qt::Key_Down:
        vertical(1);
        break;
    // A page of a few rows: Page Up and Home go to its first row that acts,
    // Page Down and End to its last.
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_PageDown:
    case Qt::Key_End: {
        const int dir = key == Qt::Key_PageUp || key == Qt::Key_Home ? -1 : 1;
        // Repeats the single step until the cell stops moving. Each step goes strictly one way, so
        // the loop ends at the first or last row that acts.
        for (QPoint was {-1, -1}; was != FKeyCell;) {
            was = FKeyCell;
            vertical(dir);
        }
        break;
    }
    case Qt::Key_Right:
        if (FKeyCell.x() == valueCol) {
            // The row is first mapped to the button standing beside it, and the move is made only
            // if that button acts at the moment.
            const QPoint beside = actingCell(buttonCol, FKeyCell.y());
            if (cells.contains(beside))
                FKeyCell = beside;
        }
        break;
    case Qt::Key_Left:
        if (FKeyCell.x() == buttonCol) {
            // Takes the first cell at or below the button's top row. From the defaults button that
            // is the type row, or the encryption identifier when the type is hidden; from the
            // parameters button it is the CRC row.
            for (const QPoint &cell : cells)
                if (cell.x() != buttonCol && cell.y() >= FKeyCell.y()) {
                    FKeyCell = cell;
                    break;
                }
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2: {
        // The key is cleared before the action and the method returns straight after it, since the
        // action may open a dialogue or ask the host to close the page.
        key = 0;
        bool can = false;
        GridSelectCell(FKeyCell.x(), FKeyCell.y(), can);
        return;
    }
    default:
        return;
    }
    key = 0;
    Grid->viewport()->update();
}

void TboskryptMenuFrame::schemeClick()
{
    TboskryptUnitState &unit = boskryptUnit();
    // Anything other than the first item, no selection included, counts as BosKrypt.
    unit.encryptionScheme = choiceRadioGroup->ItemIndex() == 0 ? 0 : 1;
    unit.currentKeyFileName = unit.encryptionScheme == 0 ? unit.aesKeyFileName : unit.boskryptKeyFileName;
    Grid->setCells(labelCol, rowKeyFile, unit.currentKeyFileName);
    showAesRows();
    setParamsModified(true);
}

// Lets the user choose the key file of the scheme in use. The file has to pass the program's own
// reader and then the plug-in's validation, and the unit state and the remembered folder change
// only after both. A cancelled or refused choice leaves the earlier file in use.
void TboskryptMenuFrame::loadKeyFile()
{
    const bool aes = aesScheme();
    const QString lang = languageOf(FHost);
    TOpenDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenS2P256FileDialog"));
    dialog.InitialDir = aes ? readAES128KeyPath(getPersonalFolder()) : readBoskryptKeyPath(getPersonalFolder());
    dialog.DefaultExt = QStringLiteral("xml");
    dialog.FileName = QStringLiteral("*.xml");
    dialog.Title = aes ? keyPlugin::getAES128EuroBosDllString(lang, 1) : keyPlugin::getBoskryptDllString(lang, 1);
    dialog.Filter = (aes ? keyPlugin::getAES128EuroBosDllString(lang, 2) : keyPlugin::getBoskryptDllString(lang, 2))
                    + QStringLiteral("|*.") + dialog.DefaultExt;
    if (!dialog.Execute(this))
        return;
    const QString file = dialog.FileName;
    if (!chosenFileUsable(file, formatApplicationString(86, {file})))
        return;
    // The file must be a key file the program can read before the plug-in
    // sees it: a damaged one is refused here and nothing changes.
    QString error;
    showWaitFormReadFile();
    const bool readable = loadCryptoXml(file, &error) != nullptr;
    QString result;
    if (readable)
        result = aes ? keyPlugin::AES128KeysValidation(file, lang) : keyPlugin::boskryptKeysValidation(file, lang);
    // The wait form is closed before either result is examined, so that it is gone when an error
    // box opens.
    closeWaitForm();
    if (!readable) {
        errorBox(app(73), file);
        return;
    }
    if (result.isEmpty()) {
        errorBox(aes ? keyPlugin::aes128LastDllError() : keyPlugin::boskryptLastDllError());
        return;
    }
    TboskryptUnitState &unit = boskryptUnit();
    const QString folder = QFileInfo(file).absolutePath();
    // The file is stored under its scheme's name as well as the current one, so that schemeClick
    // can bring it back after a change of scheme.
    if (aes) {
        writeAES128KeyPath(folder);
        unit.aesKeyFileName = file;
    } else {
        writeBoskryptKeyPath(folder);
        unit.boskryptKeyFileName = file;
    }
    unit.currentKeyFileName = file;
    Grid->setCells(labelCol, rowKeyFile, file);
    setParamsModified(true);
}

void TboskryptMenuFrame::defaultsClick()
{
    const int model = shownModel();
    if (s2p256ParamsAreDefaults(model))
        return;
    // The defaults of what the page shows: a type the model hides stays as
    // it was edited for the other models.
    TS2P256Params &edited = boskryptUnit().editedS2P256Params;
    // The type is saved before the whole set is overwritten, as the assignment on the next line
    // replaces it too.
    const TEncryptType hiddenType = edited.encryptType;
    edited = defaultS2P256Params();
    if (isFlexAddressModel(model))
        edited.encryptType = hiddenType;
    setParams();
}

// Writes the parameters, without any key, to a temporary file and has the plug-in validate it.
// Returns the path, or an empty string once the error has been shown. The caller then owns the
// file and has to remove it or pass it to the host. Any earlier key file in progress is forgotten
// first, so a failure here cannot leave an old one to be programmed.
QString TboskryptMenuFrame::validatedParamsDocument()
{
    if (FHost.setKeyFileInProgress)
        FHost.setKeyFileInProgress(QString());
    const bool aes = aesScheme();
    const TkeyEntries none;
    const QByteArray document =
        aes ? buildAesEncryptionXml(none)
            : buildS2P256EncryptionXml(s2p256ParamsForModel(FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0), none);
    const QString base = newKeyTempFilePath();
    const QString path = base.isEmpty() ? QString() : base + QStringLiteral(".xml");
    if (path.isEmpty() || !writeSecretFile(path, document)) {
        errorBox(app(70));
        return {};
    }
    const int model = FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0;
    const QString result = keyPlugin::keyFileValidation(path, modeEncryptionXsd(model), languageOf(FHost));
    // The plug-in's answer, laid out again, replaces the document that was sent to it; the file
    // returned holds this version.
    if (result.isEmpty() || !writeSecretFile(path, reformatXml(result.toUtf8()))) {
        errorBox(result.isEmpty() ? lastKeyError(false) : app(70));
        QFile::remove(path);
        return {};
    }
    return path;
}

// Runs both buttons from one validated document. With the EuroBOS plug-in the host gets the file
// and starts a dialogue. Otherwise total programming passes the XML file on and closes the page,
// while the parameters alone are first converted into the plug-in's lines. In each case the host
// learns the path before it is told to start or close.
void TboskryptMenuFrame::programClick(bool paramsOnly)
{
    if (!buttonEnabled(paramsOnly ? paramsButton : programButton))
        return;
    const QString path = validatedParamsDocument();
    if (path.isEmpty())
        return;
    if (euroBosPluginLoaded) {
        // When the host reports modified personalisation nothing is started, and the file, which
        // nobody will use, is removed.
        if (paramsOnly || (FHost.testPersoModified && FHost.testPersoModified())) {
            QFile::remove(path);
            return;
        }
        if (FHost.setKeyFileInProgress)
            FHost.setKeyFileInProgress(path);
        if (FHost.startDialogue)
            FHost.startDialogue(EConnectRazCryptKeysBeforeChangeKeys);
        return;
    }
    if (!paramsOnly) {
        if (FHost.setKeyFileInProgress)
            FHost.setKeyFileInProgress(path);
        if (FHost.closeMenuFrameHandle)
            FHost.closeMenuFrameHandle(true, true);
        return;
    }
    const int model = FHost.currentSoftMode ? int(FHost.currentSoftMode()) : 0;
    const QString lines =
        keyPlugin::loadEncryptionFile(path, encryptionSettingsXmlName(modeEncryptionXsd(model)), languageOf(FHost));
    // The XML has served its purpose once converted, and removing it before the result is tested
    // covers success and failure alike.
    QFile::remove(path);
    if (lines.isEmpty()) {
        errorBox(lastKeyError(false));
        return;
    }
    // Dropping the four characters of ".xml" gives the base name back, so "x.xml" becomes
    // "x.tmp.dll".
    const QString converted = path.chopped(4) + QStringLiteral(".tmp.dll");
    if (!writeSecretFile(converted, withCrLf(lines).toLatin1())) {
        errorBox(app(70));
        QFile::remove(converted);
        return;
    }
    if (FHost.setKeyFileInProgress)
        FHost.setKeyFileInProgress(converted);
    if (FHost.closeMenuFrameHandle)
        FHost.closeMenuFrameHandle(true, false);
}

void TboskryptMenuFrame::layoutPage()
{
    // The grid takes the height left under its top, less 60 pixels: a page 600 high gives 430. The
    // floor of 0 avoids a negative height while the page is still small.
    const int gridHeight = std::max(0, height() - gridTop - 60);
    Grid->setGeometry(gridLeft, gridTop,
                      Grid->ColWidths(labelCol) + Grid->ColWidths(valueCol) + Grid->ColWidths(buttonCol) + 4, gridHeight);
    const int quitWidth = std::max(120, QFontMetrics(quitBtn->font()).horizontalAdvance(quitBtn->text()) + 30);
    // The button is aligned 20 pixels from the right edge, but never starts left of the grid. On a
    // page 800 wide, a width of 120 puts it at x = 660.
    quitBtn->setGeometry(std::max(gridLeft, width() - quitWidth - 20), 30, quitWidth, 36);
}

void TboskryptMenuFrame::resizeEvent(QResizeEvent *event)
{
    TmenuFrame::resizeEvent(event);
    layoutPage();
}

void TboskryptMenuFrame::saveStrings(QStringList *lines)
{
    if (!lines)
        return;
    // The names of components whose texts are not translatable are collected first, so that
    // saveComponentStrings leaves them out of the language lines.
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
}

void TboskryptMenuFrame::getWithOutListForMultilanguage(QStringList *list)
{
    TmenuFrame::getWithOutListForMultilanguage(list);
    // The editors are filled from the values, the quit button takes the
    // command's caption, the scheme group its title from fixedStrings and
    // its items are the schemes' names.
    if (list)
        *list << textEditor->objectName() << aListBox->objectName() << quitBtn->objectName()
              << choiceRadioGroup->objectName() << Grid->objectName();
}

void TboskryptMenuFrame::loadLanguage(const QString &fileName)
{
    // French first: a file that lacks a text leaves it French, never in the
    // language shown before.
    fixedStrings->setContenu(frenchFixedStrings());
    TmenuFrame::loadLanguage(fileName);
    // Runs after the texts are loaded, because the column widths and the cell values are computed
    // from them.
    showTexts();
}
