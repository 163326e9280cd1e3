/*
 * Builds the page for the serial retransmission settings: a row table for the framing of the
 * message and the UART parameters, a panel listing control character escapes and a panel with a
 * sample frame. serialTransmissionExample() puts the sample together from the image alone, and
 * showExample() displays it whenever testKitParams() runs. The two panel captions carry a
 * two-blank indent on screen that is not part of the translated text, so loading and saving
 * strings must take it off and put it back in the right order.
 */
#include "pages/general/serialTransmissionGridFrame.h"
#include "pages/base/headerPicture.h"

#include "controls/JOVSpeedButton.h"
#include "controls/JOVStringGrid.h"
#include "controls/multilanguage.h"
#include "device/vorlo.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace jov::pages;

namespace {

// The five framing texts of the image, by use.
enum UartText : int { textStart = 0, textEnd = 1, textBeforeMsg = 2, textAfterMsg = 3, textAfterStamp = 4 };

// A text is typed with at most 10 characters (the pager keeps 10 bytes,
// the image converting the text); one filled from the image may be longer,
// each control character shown as a four-character escape.
constexpr int uartTextTypedLength = 10;
// Ten characters, each shown as a four-character escape, need 40.
constexpr int uartTextShownLength = 40;

const QString ctrlCharsCaption = QStringLiteral("Caractères de contrôle :");
const QString exampleCaption = QStringLiteral("Exemple de contenu de la retransmission pour le message \"HELLO\"");
const QString captionIndent = QStringLiteral("  ");

// The row accepts the long escaped form when it shows a stored text, while typing is held to the
// shorter limit. Latin-1 is used in both directions, so one character stands for one byte.
TRowDef uartTextRow(const char *label, int text)
{
    TRowDef row = textRow(
        label::own(label), [text](TVorloE2P &e) { return QString::fromLatin1(e.getDatasUARTText(text)); },
        [text](TVorloE2P &e, const QString &value) { e.setDatasUARTText(text, value.toLatin1()); },
        uartTextShownLength, TCharCheck::Latin1);
    row.value.typedLength = uartTextTypedLength;
    return row;
}

} // namespace

// The order of the parts is: start text, parts placed at the start, message between its two texts,
// parts placed at the end, end text. With the stamp at the start and the identity at the end, the
// stamp comes before the text that opens the message and the identity follows the one that closes
// it.
QString serialTransmissionExample(TVorloE2P &image)
{
    auto text = [&image](int i) { return QString::fromLatin1(image.getDatasUARTText(i)); };
    // The text after the stamp is joined to it here, so it disappears from the frame when the
    // stamp is switched off.
    const QString stamp = QStringLiteral("11:25 15.11.12") + text(textAfterStamp);
    // The line end is spelled out as visible escapes; real CR and LF characters would break the
    // sample over several lines.
    const QString identity =
        QStringLiteral("01A ") + (image.datasUARTAdrWithCRLF() ? QStringLiteral("\\x0D\\x0A") : QString());
    const TChoice_No_Start_End stampAt = image.datasUARTHoro();
    const TChoice_No_Start_End identityAt = image.datasUARTAdr();

    QString frame = text(textStart);
    // When both parts are set to the same side, the stamp comes before the identity. With choiceNo
    // a part matches neither side and is left out.
    if (stampAt == choiceStart)
        frame += stamp;
    if (identityAt == choiceStart)
        frame += identity;
    frame += text(textBeforeMsg) + QStringLiteral("HELLO") + text(textAfterMsg);
    if (stampAt == choiceEnd)
        frame += stamp;
    if (identityAt == choiceEnd)
        frame += identity;
    return frame + text(textEnd);
}

TserialTransmissionGridFrame *TserialTransmissionGridFrame::createSerialTransmissionGridFrame(TPageHost &host,
                                                                                             QWidget *owner)
{
    return create<TserialTransmissionGridFrame>(host, owner);
}

TStringGridFrame *TserialTransmissionGridFrame::createFrame(QWidget *owner)
{
    return createSerialTransmissionGridFrame(host(), owner);
}

bool TserialTransmissionGridFrame::pageShown(const TPageContext &context) const
{
    // The button model is refused outright; for the others the model's options decide.
    return context.model != SMVorloButton && !context.host.modelOptions(context.model).noRetrans;
}

void TserialTransmissionGridFrame::finishCreate()
{
    TStringGridFrame::finishCreate();
    setObjectName(QStringLiteral("serialTransmissionGridFrame"));
    doc_Ref = 4;
    labelsRightAligned = true;
    valuesCentred = true;
    // An empty text shows the editor's empty-entry text in grey.
    emptyTextsHinted = true;
    // A group header is framed in bold.
    titleLines = TTitleLines::frame;
    documentHelpBtn->hide();
    centreTitleOnHeader(*titleLabel, *headerImage);
    setTitle(getApplicationString(33));

    // The two lines of escapes are fixed reference text; only the caption of the box is
    // translated.
    ctrlCharsPanel = new QGroupBox(this);
    ctrlCharsPanel->setObjectName(QStringLiteral("ctrlCharsPanel"));
    auto *ctrlLayout = new QVBoxLayout(ctrlCharsPanel);
    ctrlCharsPanel1 = new QLabel(
        QStringLiteral("SOH=\\x01  STX=\\x02  ETX=\\x03  ENQ=\\x05  ACK=\\x06  BEL=\\x07   OS=\\x08"), ctrlCharsPanel);
    ctrlCharsPanel1->setObjectName(QStringLiteral("ctrlCharsPanel1"));
    ctrlCharsPanel2 = new QLabel(
        QStringLiteral("HT=\\x09    LF=\\x0A    VT=\\x0B     FF=\\x0C    CR=\\x0D    NAK=\\x15  ESC=\\x1B"), ctrlCharsPanel);
    ctrlCharsPanel2->setObjectName(QStringLiteral("ctrlCharsPanel2"));
    ctrlLayout->addWidget(ctrlCharsPanel1);
    ctrlLayout->addWidget(ctrlCharsPanel2);

    examplePanel = new QGroupBox(this);
    examplePanel->setObjectName(QStringLiteral("examplePanel"));
    auto *exampleLayout = new QVBoxLayout(examplePanel);
    examplePanel1 = new QLabel(examplePanel);
    examplePanel1->setObjectName(QStringLiteral("examplePanel1"));
    // The sample contains texts from the image. With automatic format detection, one that looks
    // like markup would be interpreted instead of shown as typed.
    examplePanel1->setTextFormat(Qt::PlainText);
    QFont bold = examplePanel1->font();
    bold.setBold(true);
    examplePanel1->setFont(bold);
    QPalette blue = examplePanel1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    examplePanel1->setPalette(blue);
    exampleLayout->addWidget(examplePanel1);

    // The panels go in directly after the layout's first item. The order of the calls matters, as
    // index 2 counts on the first panel already being at 1.
    if (auto *pageLayout = qobject_cast<QVBoxLayout *>(layout())) {
        pageLayout->insertWidget(1, ctrlCharsPanel);
        pageLayout->insertWidget(2, examplePanel);
    }
    // Set without the indent, which loadLanguage() adds.
    setPanelCaptions(ctrlCharsCaption, exampleCaption);

    // Shared by the identity and the stamp rows, so both offer the same three places.
    const std::vector<TListItem> positions = {
        {label::app(12), choiceNo}, {label::app(176), choiceStart}, {label::app(177), choiceEnd}};
    using E = TVorloE2P;
    // The rows follow the order of the page, not the numbering of UartText: the text after the
    // stamp comes first although its index is 4. The list at the end refers to rows by name, so
    // renaming a row means changing its ownLabelOf() too.
    setRowTable({
        named("minSize", numberRow(label::own("Taille minimum des messages (0=inactif)"), &E::datasUARTMiniSize,
                                   &E::setDatasUARTMiniSize, {0, 255})),
        named("contentHeader", groupRow(label::own("Contenu de la transmission"))),
        named("identity", listRow(label::own("Identité et sous-adresse"), &E::datasUARTAdr, &E::setDatasUARTAdr, positions)),
        named("identityCrLf", boolRow(label::own("CR + LF après identité et sous-adresse"), &E::datasUARTAdrWithCRLF,
                                      &E::setDatasUARTAdrWithCRLF)),
        named("stamp", listRow(label::own("Heure et date"), &E::datasUARTHoro, &E::setDatasUARTHoro, positions)),
        named("afterStamp", uartTextRow("Texte après horodatage", textAfterStamp)),
        named("start", uartTextRow("Début de la transmission", textStart)),
        named("beforeMessage", uartTextRow("Début du message", textBeforeMsg)),
        named("afterMessage", uartTextRow("Fin du message", textAfterMsg)),
        named("end", uartTextRow("Fin de la transmission", textEnd)),
        named("uartHeader", groupRow(label::own("Paramètres de l'UART"))),
        named("speed", listRow(label::own("Vitesse de transmission"), &E::datasUARTBaudrate, &E::setDatasUARTBaudrate,
                               {{label::fixed("9600 bauds"), 9600}, {label::fixed("19200 bauds"), 19200}})),
        named("data", listRow(label::own("Datas"), &E::datasUARTNbreBits, &E::setDatasUARTNbreBits,
                              {{label::fixed("7 bits"), b7}, {label::fixed("8 bits"), b8}})),
        named("stop", listRow(label::own("Stop bits"), &E::datasUARTStopBits, &E::setDatasUARTStopBits,
                              {{label::fixed("1"), stop1}, {label::fixed("2"), stop2}})),
        named("parity", listRow(label::own("Parité"), &E::datasUARTParite, &E::setDatasUARTParite,
                                {{label::own("Sans"), SansPar}, {label::own("Paire"), Parpaire}, {label::own("Impaire"), ParImpaire}})),
    },
                {.before = {},
                 .after = {},
                 // The parity texts, then the row labels.
                 .list = {ownText("Sans"), ownText("Paire"), ownText("Impaire"), ownLabelOf("minSize"),
                          ownLabelOf("contentHeader"), ownLabelOf("identity"), ownLabelOf("identityCrLf"),
                          ownLabelOf("stamp"), ownLabelOf("afterStamp"), ownLabelOf("start"), ownLabelOf("beforeMessage"),
                          ownLabelOf("afterMessage"), ownLabelOf("end"), ownLabelOf("uartHeader"), ownLabelOf("speed"),
                          ownLabelOf("data"), ownLabelOf("stop"), ownLabelOf("parity")}});
}

void TserialTransmissionGridFrame::setPanelCaptions(const QString &ctrlChars, const QString &example)
{
    ctrlCharsPanel->setTitle(ctrlChars);
    examplePanel->setTitle(example);
}

void TserialTransmissionGridFrame::initGrid()
{
    TStringGridFrame::initGrid();
    Grid->setColWidths(0, 270);
    Grid->setColWidths(1, 190);
    Grid->setColWidths(2, -1); // no units on this page
}

void TserialTransmissionGridFrame::testKitParams()
{
    // The page does no checking of its own here; the hook is used to bring the sample up to date
    // with the image.
    showExample();
}

void TserialTransmissionGridFrame::showExample()
{
    TVorloE2P *image = host().currentImage();
    // Without an image the sample is emptied, so no frame of an earlier one stays on screen.
    examplePanel1->setText(image ? serialTransmissionExample(*image) : QString());
}

// The two outer captions are shown two blanks in; the language file holds
// them without.
void TserialTransmissionGridFrame::loadLanguage(const QString &fileName)
{
    // Back to the plain captions before loading. If the load leaves a caption untouched, the
    // indent added below would otherwise grow by two blanks at each language change.
    setPanelCaptions(ctrlCharsCaption, exampleCaption);
    TStringGridFrame::loadLanguage(fileName);
    setTitle(getApplicationString(33));
    // Must follow the base call, which may have replaced the captions.
    setPanelCaptions(captionIndent + ctrlCharsPanel->title(), captionIndent + examplePanel->title());
    // The labels are rewritten only when the grid has exactly one row per table entry; otherwise
    // row r of the grid could not be matched with entry r. Column 0 alone is touched, so the
    // values stay as they are.
    if (Grid->RowCount() == int(rowTable().size()))
        for (int r = 0; r < Grid->RowCount(); ++r)
            Grid->setCells(0, r, labelText(rowTable()[r].label));
}

void TserialTransmissionGridFrame::saveStrings(QStringList *lines)
{
    // Strips the screen indent for the time of the saving, so the language file gets the bare
    // captions.
    setPanelCaptions(ctrlCharsPanel->title().trimmed(), examplePanel->title().trimmed());
    QStringList without;
    getWithOutListForMultilanguage(&without);
    saveComponentStrings(this, lines, nullptr, &without);
    // The titles are bare at this point, so the indent comes back as exactly two blanks.
    setPanelCaptions(captionIndent + ctrlCharsPanel->title(), captionIndent + examplePanel->title());
}

void TserialTransmissionGridFrame::getWithOutListForMultilanguage(QStringList *list)
{
    // The control character lines and the sample are excluded from translation: the first are
    // fixed codes and the second is made from the image.
    TStringGridFrame::getWithOutListForMultilanguage(list);
    *list << QStringLiteral("ctrlCharsPanel1") << QStringLiteral("ctrlCharsPanel2") << QStringLiteral("examplePanel1");
}

void TserialTransmissionGridFrame::initStringlistForTextSearch(QStringList &list)
{
    TStringGridFrame::initStringlistForTextSearch(list);
    // The sample text is not searchable, since it changes with the image; its caption is.
    list << ctrlCharsPanel->title() << ctrlCharsPanel1->text() << ctrlCharsPanel2->text() << examplePanel->title();
}
