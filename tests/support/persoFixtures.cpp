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
    TSoftMode(24), TSoftMode(32),               // STM32
};

const char *const identityNames[] = {"ACCUEIL", "ASTREINTE", "DIRECTION", "TECHNIQUE", "SECURITE", "INCENDIE"};
const char *const messages[] = {"RAPPELER LE STANDARD", "INTERVENTION URGENTE", "REUNION 14H", "EVACUATION"};

} // namespace

QString persoFixtureFolder() { return QStringLiteral(JOV_PERSO_FIXTURES); }

QStringList persoFixtureFiles()
{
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
    if (model < 0)
        return nullptr;
    std::unique_ptr<TVorloE2P> image = TVorloE2P::create(TSoftMode(model));
    auto &bytes = image->bytes();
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
        ident->identity = 1234560 + std::uint32_t(i) * 17;
        ident->valide = i != 3;
        ident->prio_ = i == 1;
        ident->crescendo_ = i == 2;
        ident->alerte_.laMelodie = std::uint8_t(1 + i % 8);
        ident->alerte_.avecVibreur = i % 2 == 0;
        for (std::size_t s = 0; s < ident->sousAdresses.size(); ++s) {
            TSousAdresse &sub = ident->sousAdresses[s];
            sub.melodie = std::uint8_t(1 + (i + int(s)) % 8);
            sub.Msg_Valid = s == 0;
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
}

bool writePersoFixtures(const QString &folder)
{
    QDir().mkpath(folder);
    for (TSoftMode model : fixtureModels) {
        std::unique_ptr<TVorloE2P> image = TVorloE2P::create(model);
        personalise(*image);
        const QString name = folder + QLatin1Char('/') + QStringLiteral("model%1.%2rev2")
                                                             .arg(int(model), 2, 10, QLatin1Char('0'))
                                                             .arg(persoFileEnding(model));
        if (!savePersoFile(name, *image, QStringLiteral("Europe/Paris")).ok())
            return false;
    }
    return true;
}

} // namespace jovtest
