/*
 * Fills device images with fixed values computed from loop indexes, and stores and reloads them as
 * personalisation files. writePersoFixtures takes each fixture model through create, personalise
 * and save, then reads the file back with readPersoFixture and compares the bytes. personalise
 * keeps within the counts each image reports, so one routine serves models of different sizes, and
 * it adds the button model's own values at the end.
 */
#include "support/persoFixtures.h"

#include "device/identite.h"
#include "device/utils.h"
#include "device/vorlo.h"
#include "link/persoFile.h"

#include <QDir>

#include <algorithm>

namespace jovtest {

namespace {

// Two models of each memory family the program offers.
constexpr TSoftMode fixtureModels[] = {
    SMVorlo3r2, SMVorloWPs,                     // Vorlo III / WP
    SMVorlo3_128ti, SMVorloVesk,                // 512 k
    SMVorloWPFAS,                               // WPF-AS
    TSoftMode(24), TSoftMode(32), SMVorloButton, // STM32
};

// personalise names at most six identities from this table, so its limit and the table's length go
// together.
const char *const identityNames[] = {"ACCUEIL", "ASTREINTE", "DIRECTION", "TECHNIQUE", "SECURITE", "INCENDIE"};
// Indexed modulo 4 for the sub-addresses, and up to four for the predefined messages.
const char *const messages[] = {"RAPPELER LE STANDARD", "INTERVENTION URGENTE", "REUNION 14H", "EVACUATION"};

// A message of `length` characters the vector's transport sends: capitals
// and blanks over POCSAG, hexadecimal digits in whole bytes for a HEX
// format.
QByteArray vectorMessage(int length, unsigned seed, bool hex)
{
    // Ends with a blank so that the text joins itself cleanly when the index wraps after 43
    // characters. The seed shifts the starting character, so neighbouring messages differ.
    static const char words[] = "ALERTE SUR LE SITE NORD BATIMENT 2 ETAGE 3 ";
    static const char digits[] = "0123456789ABCDEF";
    QByteArray text;
    for (int i = 0; i < length; ++i)
        text += hex ? digits[(seed + unsigned(i)) % 16] : words[(seed + unsigned(i)) % (sizeof(words) - 1)];
    return text;
}

// The longest message the button model's memo edits.
constexpr int buttonMemoLength = 110;

// The button model's own values, each within what its pages accept: the
// POCSAG transmitter's recipients and the LoRa ones, LoRa registered with
// its reception ports, both vectors of every event message sent (every
// other first-vector message at the memo's full length), the receiver's
// identities and reception time, the lone-worker detections with their
// delays, the BLE activation time.
void personaliseButtonModel(TVorloE2P &image)
{
    const char *const names[] = {"CENTRALE", "GARDIEN", "ACCUEIL", "PC SECU", "ASTREINTE"};
    for (int d = 1; d <= 5; ++d) {
        TContactTXPOCSAG dest{};
        // The stored recipient is read first, and the fields below are then replaced in it.
        image.getTXPOCSAGDest(d, dest);
        dest.name.assign(names[d - 1]);
        // The five recipients get 1200008 to 1200040 in steps of 8, and frequencies 12.5 kHz apart
        // from 466062500 Hz.
        dest.ric = 1200000u + std::uint32_t(d) * 8u;
        dest.ssAdr = std::uint8_t(d % 4);
        dest.FTX = 466050000u + std::uint32_t(d) * 12500u;
        dest.baudrate = std::uint8_t(d % 3);
        // The index wraps, so the fourth recipient takes the first power code and the fifth the
        // second.
        dest.power = txPowerCodes[std::size_t(d % 4)];
        dest.option = std::uint8_t(d % 2);
        image.setTXPOCSAGDest(d, dest);
    }
    TLoraParams lora = image.LoraParams();
    lora.RegType = LoraStatic;
    lora.classe = LoraA;
    lora.Band = EU868;
    lora.classA_NetworkQuery = 15;
    lora.classC_ActiveTime = 5;
    // A pattern with a different value in neighbouring bytes, 0x10, 0x17, 0x1E and so on, so that
    // a shifted or swapped key shows.
    for (std::size_t i = 0; i < lora.NwkSKey.size(); ++i)
        lora.NwkSKey[i] = std::uint8_t(0x10 + i * 7);
    image.setLoraParams(lora);
    image.setSpreadFactor(3);
    for (int n = 1; n <= 5; ++n) {
        TLoraRecipient recipient = image.getLoraRecipient(n);
        recipient.name.assign(QByteArray("SERVEUR ") + QByteArray::number(n));
        recipient.port = std::uint8_t(10 + n);
        image.setLoraRecipient(n, recipient);
    }
    // Steps of 74 spread the four ports over the LoRaWAN application range: 1, 75, 149 and 223.
    for (int i = 0; i < 4; ++i)
        image.setLoraRxPort(i, std::uint8_t(1 + i * 74)); // 1 .. 223
    for (int m = 0; m < iotMsgIndexCount; ++m) {
        const auto index = TIoT_MsgIndex(m);
        TIoT_VectorRecipient pocsag = image.getIotMsgWithVector(index, 0);
        pocsag.theType = Iot_t_POCSAG;
        pocsag.recipientindex = std::uint8_t(m % 5);
        pocsag.format = IotFmtUTF8;
        // Odd messages get 20 to 109 characters: message 1 has 20 + 17 = 37, message 7 has 20 +
        // 119 % 90 = 49.
        const int length = m % 2 == 0 ? buttonMemoLength : 20 + (m * 17) % (buttonMemoLength - 20);
        pocsag.msg.assign(vectorMessage(length, unsigned(m), false));
        image.setIotMsgWithVector(index, 0, pocsag);
        TIoT_VectorRecipient lorawan = image.getIotMsgWithVector(index, 1);
        lorawan.theType = Iot_t_LORA;
        // Two further on than the first vector's index, modulo 5, so the two vectors of a message
        // never carry the same index.
        lorawan.recipientindex = std::uint8_t((m + 2) % 5);
        lorawan.format = m % 2 == 0 ? IotFmt_hex : IotFmtUTF8;
        // Doubling keeps the length even, as hexadecimal digits go in pairs. The range is 8 to
        // 110: message 0 has 2 * 4 = 8, message 1 has 2 * (4 + 13) = 34.
        lorawan.msg.assign(vectorMessage(2 * (4 + (m * 13) % (buttonMemoLength / 2 - 3)), unsigned(m) * 3u, m % 2 == 0));
        image.setIotMsgWithVector(index, 1, lorawan);
    }
    image.setPocsagReceiveTime(30);
    image.setGlobalRIC(1300000u);
    // The number stays in the low bits; only the top bit marks it.
    image.setIndividualRIC(1300008u | 0x80000000u); // switched off
    image.setBLEEnableTime(12);
    // Lone worker: both detections, each in use by its message vectors.
    image.setPTIType(ptDeadManOrManDown);
    image.setTempoPTI(20);
    image.setTempoPreAlertPTI(15);
    image.setTempoRepeatPTI(60);
    image.setTempoPausePTI(5);
    image.setTempoDeadMan(45);
    image.setTempoDownMan(30);
    image.setAngleDownMan(50);
    image.setPTIPositionReference(1);
}

} // namespace

QString persoFixtureFolder() { return QStringLiteral(JOV_PERSO_FIXTURES); }

QStringList persoFixtureFiles()
{
    // Sorted by name, which follows the model number because writePersoFixtures pads it to two
    // digits.
    QStringList files;
    for (const QString &name : QDir(persoFixtureFolder()).entryList({QStringLiteral("*rev2")}, QDir::Files, QDir::Name))
        files << persoFixtureFolder() + QLatin1Char('/') + name;
    return files;
}

std::unique_ptr<TVorloE2P> readPersoFixture(const QString &path)
{
    TPersoFileContent content;
    if (!readPersoFile(path, TVorloE2P::E2P_MAXSIZE, content).ok())
        return nullptr;
    const int model = softModeOfPersoProductId(content.productId);
    // A negative result means that the product id stands for no model, so there is no image to
    // create.
    if (model < 0)
        return nullptr;
    std::unique_ptr<TVorloE2P> image = TVorloE2P::create(TSoftMode(model));
    auto &bytes = image->bytes();
    // The smaller size bounds the copy: a longer file cannot run past the model's memory, and a
    // shorter one leaves the remaining bytes as create() made them.
    const int size = std::min<int>(image->E2P_size(), int(content.image.size()));
    std::copy_n(reinterpret_cast<const quint8 *>(content.image.constData()), size, bytes.begin());
    return image;
}

void personalise(TVorloE2P &image)
{
    const TAlphabet alphabet = image.alphabet();
    // Identities: consecutive RICs, named, with a message on each
    // sub-address; the second a priority one, the fourth disabled.
    const int identities = std::min(6, image.nbreIdentites());
    for (int i = 0; i < identities; ++i) {
        std::unique_ptr<TIdentite> ident = image.getIdentite(i);
        if (!ident)
            break;
        // RICs go up by 17: 1234560, 1234577, 1234594 and so on.
        ident->identity = 1234560 + std::uint32_t(i) * 17;
        ident->valide = i != 3;
        ident->prio_ = i == 1;
        ident->crescendo_ = i == 2;
        ident->alerte_.laMelodie = std::uint8_t(1 + i % 8);
        ident->alerte_.avecVibreur = i % 2 == 0;
        for (std::size_t s = 0; s < ident->sousAdresses.size(); ++s) {
            TSousAdresse &sub = ident->sousAdresses[s];
            // Melodies stay within 1 to 8 and shift by one with each sub-address.
            sub.melodie = std::uint8_t(1 + (i + int(s)) % 8);
            // Every sub-address gets a text, but only the first one's message is marked valid.
            sub.Msg_Valid = s == 0;
            // Cut to 16 characters before the conversion to the pager's alphabet: "RAPPELER LE
            // STANDARD" becomes "RAPPELER LE STAN".
            sub.leMessage = stringToPagerShortString(QString::fromLatin1(messages[(i + int(s)) % 4]).left(16), alphabet);
        }
        image.setIdentite(i, *ident);
        image.setIdentName(i, stringToPagerShortString(QString::fromLatin1(identityNames[i]), alphabet));
    }
    image.setUsedIdents(quint8(identities));
    // Predefined messages.
    for (int m = 0; m < std::min(4, image.nbrePredefMsg()); ++m)
        image.setPredefMsg(m, QByteArray(messages[m]).left(16));
    // Profiles: the first three named.
    const char *const profileNames[] = {"JOUR", "NUIT", "WEEK-END"};
    for (int p = 0; p < std::min(3, image.nbreProfiles()); ++p) {
        TExtendedProfile profile = image.getExtendedProfile(p);
        profile.defined = true;
        profile.name = profileNames[p];
        // Each profile differs in music (2, 3, 4) and sound level (1, 2, 3), so a mix-up between
        // them shows.
        profile.music = quint8(2 + p);
        profile.soundLevel = quint8(1 + p);
        image.setExtendedProfile(p, profile);
    }
    // Text filters: two defined.
    const char *const filterTexts[] = {"URGENT", "FEU"};
    for (int f = 0; f < std::min(2, image.TextFiltersNbr()); ++f) {
        TFilterText filter = image.getTextFilter(f);
        filter.defined = true;
        filter.text = filterTexts[f];
        filter.validParams = {true, true, true, true, true};
        filter.music = quint8(4 + f);
        filter.soundLevel = 2;
        image.setTextFilter(f, filter);
    }
    image.setDureeAlerte(20);
    if (image.softMode() == SMVorloButton)
        personaliseButtonModel(image);
}

bool writePersoFixtures(const QString &folder)
{
    // The first failure ends the run; files written before it stay in the folder.
    QDir().mkpath(folder);
    for (TSoftMode model : fixtureModels) {
        std::unique_ptr<TVorloE2P> image = TVorloE2P::create(model);
        personalise(*image);
        const QString name = folder + QLatin1Char('/') + QStringLiteral("model%1.%2rev2")
                                                             .arg(int(model), 2, 10, QLatin1Char('0'))
                                                             .arg(persoFileEnding(model));
        if (!savePersoFile(name, *image, QStringLiteral("Europe/Paris")).ok())
            return false;
        // Read back: the file gives the image that was saved.
        const std::unique_ptr<TVorloE2P> stored = readPersoFixture(name);
        // The model is worked out again from the file's product id, so this also checks that the
        // id leads back to the same model.
        if (!stored || stored->softMode() != model)
            return false;
        const auto &saved = image->bytes();
        const auto &read = stored->bytes();
        // Only the model's E2P_size() bytes count, the most that readPersoFixture copies from a
        // file.
        if (!std::equal(saved.begin(), saved.begin() + image->E2P_size(), read.begin()))
            return false;
    }
    return true;
}

} // namespace jovtest
