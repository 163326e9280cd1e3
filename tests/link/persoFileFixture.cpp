/*
 * Assembles a personalisation file from plain string pieces, and copies a device's byte array into
 * a QByteArray for comparison. Names, version and time zone are escaped; the identifier, the
 * completeness flag and the data lines go out as given. Tests can therefore write files that the
 * loader has to refuse.
 */
#include "persoFileFixture.h"

#include "link/vorlo.h"

namespace fixture {

QByteArray text(const PersoText &perso, Declaration declaration)
{
    QString out;
    if (declaration == WithDeclaration)
        out += "<?xml version=\"1.0\"?>\n";
    out += "<!--JOVWORKS, fichier personnalisation / customization file-->\n";
    out += "<JOV>\n";
    out += "  <appli>\n";
    out += "    <nom>" + escaped(perso.nom) + "</nom>\n";
    out += "    <version>" + escaped(perso.version) + "</version>\n";
    out += "  </appli>\n";
    out += "  <perso>\n";
    out += "    <produit>\n      <id>" + perso.id + "</id>\n    </produit>\n";
    out += "    <perso_def>\n";
    // A null zone gives no element, an empty one an empty element. The piece is built once and
    // goes in at one of two places.
    const QString timeZone =
        perso.timeZone.isNull() ? QString() : "      <timeZone>" + escaped(perso.timeZone) + "</timeZone>\n";
    if (perso.timeZoneFirst)
        out += timeZone;
    out += "      <complet>" + perso.complet + "</complet>\n";
    out += "      <libelle>" + escaped(perso.libelle) + "</libelle>\n";
    if (!perso.timeZoneFirst)
        out += timeZone;
    out += "    </perso_def>\n";
    out += "    <perso_content>\n      <content_E2P>\n";
    for (const Line &line : perso.lines) {
        out += "        <data";
        if (!line.ad.isNull())
            out += " ad=\"" + line.ad + "\"";
        if (!line.lg.isNull())
            out += " lg=\"" + line.lg + "\"";
        out += ">" + line.text + "</data>\n";
    }
    out += "      </content_E2P>\n    </perso_content>\n";
    out += "  </perso>\n";
    out += "</JOV>\n";
    return out.toUtf8();
}

// Copies the whole array, including the bytes past the model's image size.
QByteArray imageBytes(const TVorlo &device)
{
    const auto &bytes = device.EEPROM()->bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

} // namespace fixture
