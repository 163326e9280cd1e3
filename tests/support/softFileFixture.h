#pragma once
// Builds firmware-file texts for the tests, written independently of the
// program's writer: every element spelled out, the revision-3 identifier
// computed with Qt's own SHA-1 over the documented input.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace fixture {

struct App {
    QString nom = QStringLiteral("Vorlo3-r2");
    QString version = QStringLiteral("3.21");
    QString ref = QStringLiteral("JOV-V3R2");
    QString cpu = QStringLiteral("0x1E9802");
    QString fusesLength = QStringLiteral("3");
    QString bootStart = QStringLiteral("0x0000F000");
    QString bootEnd = QStringLiteral("0x0000FFFF");
    QString flashSize = QStringLiteral("64");
    QString bootFlashSize = QStringLiteral("4");
    QString persospeed = QStringLiteral("57600");
    QString flashPageSize = QStringLiteral("256");
    QString hourStart = QStringLiteral("0x5A");
    QString e2pPageSize = QStringLiteral("32");
    QString softmark = QStringLiteral("V3R2-0321");
    QList<QString> marks = {"M1", "M2", "M3", "M4", "M5"};
    QString e2petapePerso = QStringLiteral("0x00000010"); // null: element left out
    QString id = QStringLiteral("1");
    QString flashSpeed = QStringLiteral("115200");
    QString languagesStart = QStringLiteral("0x00000100");
    QString languagesStop = QStringLiteral("0x000001FF");
    QString persoStart = QStringLiteral("0x00000000");
    QString persoStop = QStringLiteral("0x00001E3F");
    QString locks = QStringLiteral("0xFC");
    QString fuses = QStringLiteral("0xFFD9E4");
    QString logoStart = QStringLiteral("0x00001000");
    QString logoEnd = QStringLiteral("0x000010FF");
    QString contentE2P; // empty: element left out
    // Data lines: address attribute (null: left out) and hexadecimal text.
    QList<std::pair<QString, QString>> lines = {{"0x00000000", "0102030405060708"}, {"0x00000100", "A5"}};
    // Revision 3 only: "auto" computes the identifier, anything else is written as is.
    QString uniqueID = QStringLiteral("auto");
};

struct File {
    int revision = 3;
    QList<App> apps = {App{}};
    QList<std::pair<QString, QString>> events = {{"1", "Démarrage"}, {"2", "Arrêt"}};
    bool indent = true;
};

// A text as an element's content or an attribute's value holds it.
inline QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The identifier of an application as the documented algorithm gives it.
QString expectedUniqueId(const App &app);

QByteArray text(const File &file);

// The path of a stored file of tests/link/data.
QString dataFile(const char *name);

// Writes bytes to path; false on failure.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace fixture
