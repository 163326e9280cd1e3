/*
 * Compares the personalisation in the device's image with one loaded from a file, and presents the
 * differences as a coloured report and as XML. persoCompareActionExecute copies the current image,
 * loads the other one over it, copies that too and puts the first back. viewPersoDiff then works
 * on the two copies: comparePersoImages turns them into runs of differing bytes, from which
 * writeDiffReport and buildDiffXml produce their output. Because the device and the form are
 * shared state borrowed for the load, whatever the load can change must be remembered before it
 * and restored after it.
 */
#include "persoCompare.h"

#include "histoForm.h"
#include "mainForm.h"
#include "mainFormHistories.h"
#include "richText.h"

#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/vorlo.h"
#include "pages/base/currentLanguage.h"
#include "platform/xml.h"

#include <QScopeGuard>
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QStandardPaths>
#include <QTextEdit>

#include <memory>

namespace {

// Longest run, in bytes, and the boundary at which runs are cut. It also replaces a page length of
// zero or less.
constexpr int comparePageLength = 32;

const char diffTemplate[] =
    "<?xml version=\"1.0\"?>\n"
    "<!--JOVWORKS, fichier différentiel de 2 personnalisations / Differential file for 2 customizations-->\n"
    "<JOV><appli><nom>?" "?</nom><version>X.XX.X</version></appli>"
    "<perso><produit><id>1</id></produit><perso_def><complet>0</complet><libelle></libelle></perso_def>"
    "<perso_content><content_E2P/><differential_content_E2P/></perso_content></perso></JOV>";

QString hexBytes(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// The digits are a minimum width, not a limit: 5 on 2 digits gives 05, while 0x1F4 on 2 digits
// still gives 1F4.
QString hexNumber(quint32 value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

int addressDigits(int model)
{
    return isSTM32ImageModel(model) ? 8 : 4;
}

} // namespace

// A run is a stretch of consecutive differing bytes within one page. With pages of 32, differences
// at addresses 30 to 33 give two runs of 2 bytes, starting at 30 and 32.
std::vector<TdiffRun> comparePersoImages(const QByteArray &current, const QByteArray &other, int pageLength,
                                         int imageSize, int dateFirst, int dateLast)
{
    std::vector<TdiffRun> runs;
    // Only the part that both images have is compared; bytes beyond the shorter one are not
    // reported.
    const int size = std::min<int>({imageSize, int(current.size()), int(other.size())});
    // Also keeps the modulo below from dividing by zero.
    if (pageLength <= 0)
        pageLength = comparePageLength;
    bool open = false;
    for (int address = 0; address < size; ++address) {
        if (address % pageLength == 0)
            open = false;
        const char mine = current[address];
        // Addresses from dateFirst to dateLast, both included, count as equal, so they never start
        // a run and they end one that reaches them.
        const char theirs = address >= dateFirst && address <= dateLast ? mine : other[address];
        if (mine == theirs) {
            open = false;
            continue;
        }
        if (!open) {
            runs.push_back({quint32(address), {}, {}});
            open = true;
        }
        runs.back().current.append(mine);
        // The XOR lets the other byte be recovered from the current one: 0x12 against 0x34 stores
        // 0x26, and 0x12 ^ 0x26 is 0x34 again.
        runs.back().xorBytes.append(char(mine ^ theirs));
    }
    return runs;
}

QString diffFileExtension(int model)
{
    return QStringLiteral("diff_") + persoFileEnding(TSoftMode(model)) + QStringLiteral("rev2");
}

// Returns an empty text when the template does not parse, which viewPersoDiff takes as a reason
// not to open its window. The model must be a valid index of softModeProductIds.
QString buildDiffXml(const std::vector<TdiffRun> &runs, int model, const QString &modelName,
                     const QString &compareFileName)
{
    using namespace jov::platform::xml;
    const auto document = Document::parse(QByteArray(diffTemplate));
    if (!document)
        return {};
    Element root = document->root();
    Element appli = root.firstChild("appli");
    appli.firstChild("nom").setText(persoFileProgramName());
    appli.firstChild("version").setText(persoFileProgramVersion());
    Element perso = root.firstChild("perso");
    perso.firstChild("produit").firstChild("id").setText(QString::number(softModeProductIds[model]));
    perso.firstChild("perso_def").firstChild("libelle")
        .setText(QStringLiteral("Comparaison d'une personnalisation pour \"%1\" avec le fichier \"%2\"")
                     .arg(modelName, compareFileName));
    Element content = perso.firstChild("perso_content").firstChild("content_E2P");
    Element differential = perso.firstChild("perso_content").firstChild("differential_content_E2P");
    for (const TdiffRun &run : runs) {
        // The XML address has 8 digits for any model, unlike the report's. A run of 2 bytes at 30
        // gets ad 0x0000001E and lg 0x02.
        const QString ad = QStringLiteral("0x") + hexNumber(run.start, 8);
        const QString lg = QStringLiteral("0x") + hexNumber(quint32(run.current.size()), 2);
        Element data = content.appendChild("data", hexBytes(run.current));
        data.setAttribute("ad", ad);
        data.setAttribute("lg", lg);
        // Each differential entry holds the current bytes, a space, then the XOR bytes, both of
        // the length given by lg.
        Element diff = differential.appendChild("data", hexBytes(run.current) + u' ' + hexBytes(run.xorBytes));
        diff.setAttribute("ad", ad);
        diff.setAttribute("lg", lg);
    }
    return QString::fromUtf8(document->toBytes(true));
}

void writeDiffReport(TrichTextWriter &out, const TdiffReportHeader &header, const std::vector<TdiffRun> &runs,
                     int model)
{
    writeReportTitle(out, header.head, false);
    out.lineBreak();
    out.lineBreak();
    out.write(u'\t' + header.head.modelName + QStringLiteral("\t\t") + header.head.date);
    out.lineBreak();
    out.lineBreak();
    out.write(getApplicationString(126) + QStringLiteral(" :"));
    out.lineBreak();
    out.write(QStringLiteral("\t"));
    out.setColor(clBlue);
    out.write(header.compareFileName);
    out.setColor(clBlack);
    out.lineBreak();
    out.lineBreak();
    out.write(getApplicationString(127) + QStringLiteral(" :"));
    out.lineBreak();
    for (const TdiffRun &run : runs) {
        out.setColor(clBlue);
        out.write(QStringLiteral("> ") + hexNumber(run.start, addressDigits(model)) + u' ');
        out.setColor(clBlack);
        out.write(hexNumber(quint32(run.current.size()), 2) + u' ');
        out.setColor(clRed);
        // The cast to quint8 matters where char is signed: 0xF0 would otherwise widen to FFFFFFF0
        // instead of printing as F0.
        for (const char byte : run.current)
            out.write(hexNumber(quint8(byte), 2) + u' ');
        out.setColor(clBlack);
        out.lineBreak();
    }
}

void viewPersoDiff(TmainForm &form, const QByteArray &currentImage, const QByteArray &otherImage,
                   const QString &compareFileName, int pageLength, int imageSize)
{
    TVorloE2P *image = form.Vorlo ? form.Vorlo->EEPROM() : nullptr;
    if (!image)
        return;
    const int model = int(form.currentSoftMode());
    // The two addresses are put in order here, as comparePersoImages needs first not above last;
    // whatever lies between them is left out of the comparison too.
    const int first = int(std::min(image->getAN_ADR(), image->getMINUTES_ADR()));
    const int last = int(std::max(image->getAN_ADR(), image->getMINUTES_ADR()));
    const std::vector<TdiffRun> runs = comparePersoImages(currentImage, otherImage, pageLength, imageSize, first, last);

    std::unique_ptr<ThistoForm> window(
        ThistoForm::CreateWithTitleIndex(&form, currentLanguageFileName(), ThistoForm::compareTitle));
    TdiffReportHeader header;
    header.head = reportHead(form, window->Caption());
    header.compareFileName = compareFileName;
    TrichTextWriter writer(window->editeur->document());
    writeDiffReport(writer, header, runs, model);
    window->diffXml = buildDiffXml(runs, model, header.head.modelName, compareFileName);
    window->diffExtension = diffFileExtension(model);
    if (window->diffXml.isEmpty())
        return;
    window->showModalOrHook();
}

void persoCompareActionExecute(TmainForm &form)
{
    if (form.testPersoModified() || !form.Vorlo || !form.Vorlo->EEPROM())
        return;
    TVorlo &device = *form.Vorlo;
    const TSoftMode model = form.currentSoftMode();
    const auto &bytes = device.EEPROM()->bytes();
    // This constructor copies the bytes. A mere view would change with the image when the other
    // file is loaded.
    const QByteArray remembered(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    const bool rememberedModified = form.persoModified;
    const QString rememberedFileName = form.persoFileName;
    const QString rememberedTimeZone = device.TimeZone();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString rememberedFolder = readModeCustomPath(int(model), documents);

    // The other personalisation is loaded as opening it would load it: the
    // model's fixed bytes and the pager's time zone applied.
    QByteArray other;
    // Stays empty unless the load succeeds, and so tells at the end whether there is anything to
    // show.
    QString compareFileName;
    form.setFixedVorloBytes(false);
    // The window hears of no model change while the other one is loaded
    // (the device object makes its image afresh): the page shown, the
    // tree's and the page's folds, the current cell and the identities'
    // clipboard stay as the user left them.
    {
        form.attachSoftModeHandlers(false);
        // The guard attaches the handlers again however the block is left, and before the
        // restoring below begins.
        const auto attached = qScopeGuard([&form] { form.attachSoftModeHandlers(true); });
        if (form.readPersoFile(false)) {
            form.derivePagerTimeZone(true);
            const auto &loaded = device.EEPROM()->bytes();
            other = QByteArray(reinterpret_cast<const char *>(loaded.data()), qsizetype(loaded.size()));
            compareFileName = form.persoFileName;
        }
    }

    // The personalisation shown comes back whatever happened.
    auto &image = device.EEPROM()->bytes();
    // The image is asked from the device again because the load may have replaced the one that
    // bytes refers to. The count is the smaller of the two sizes, so the copy cannot run past
    // either buffer.
    std::copy_n(reinterpret_cast<const quint8 *>(remembered.constData()),
                std::min<qsizetype>(remembered.size(), qsizetype(image.size())), image.begin());
    device.setTimeZone(rememberedTimeZone);
    form.persoFileName = rememberedFileName;
    form.updateFileStatus();
    writeModeCustomPath(int(model), rememberedFolder);
    form.afterPersoModified();
    // Set after afterPersoModified(), so that the remembered flag stands whatever that call does
    // to it.
    form.persoModified = rememberedModified;
    form.updateSaveAndProgEnabled(false);

    // The report is made only after the restoring, so the model and the addresses it reads are
    // those of the personalisation shown. A cancelled or failed load ends here without a window.
    if (!compareFileName.isEmpty())
        viewPersoDiff(form, remembered, other, compareFileName, comparePageLength, device.EEPROM()->E2P_size());
}
