#pragma once
// Stored personalisation files, a few per memory family, as a technician
// would leave them: named identities with sub-address messages, profiles
// and text filters with their names, predefined messages. The pages are
// swept over them besides the factory and seeded images.
//
// The files in tests/support/data/perso were written by
// writePersoFixtures (run the pagesgeneral tests with
// JOV_WRITE_PERSO_FIXTURES=<folder> to write them again).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TVorloE2P;
enum TSoftMode : std::uint8_t;

namespace jovtest {

// The folder of the stored files.
QString persoFixtureFolder();
// Their paths, sorted.
QStringList persoFixtureFiles();
// The image of a stored file, with its model; null when unreadable.
std::unique_ptr<TVorloE2P> readPersoFixture(const QString &path);

// Personalises a factory image as the stored files are.
void personalise(TVorloE2P &image);
// Writes one file per fixture model into folder; false on a failure.
bool writePersoFixtures(const QString &folder);

} // namespace jovtest
