#pragma once
// The multiple centres of the availability menu: up to five centres, each a
// number and a name, kept in the image. The availability page and the IoT
// status page edit the same values and hold them to the same rules, here.
//
// A centre is in use while its number is not 0xFFFF; the centres in use are
// the leading ones (the list ends at the first unused centre). Several
// centres are used while centre 1 is in use, and then at least two centres
// need a number (typed from 1 to 999; a stored 0 is a fault) and a name.
#include <QString>

#include <array>
#include <cstdint>

class TVorloE2P;

namespace jov::pages::centres {

inline constexpr int centreCount = 5;
inline constexpr std::uint16_t unusedCentre = 0xFFFF;
inline constexpr int minCentreNumber = 1;
inline constexpr int maxCentreNumber = 999;

// The number of leading centres in use (0 to 5).
int usedCentres(TVorloE2P &image);
// Centre 1 is in use.
bool multipleCentres(TVorloE2P &image);
// Switching on gives the first `awaiting` centres (1: centre 1 alone; 2:
// centres 1 and 2) the number 0 where they were not in use (they then
// await their numbers); switching off takes centre 1, and so the list, out
// of use.
void setMultipleCentres(TVorloE2P &image, bool on, int awaiting = 1);
// Every centre out of use (models without multiple centres).
void clearCentres(TVorloE2P &image);

// A typed centre number: empty, or a number from 1 to 999.
bool centreNumberTextValid(const QString &text);
// The hint of a centre number out of its range.
QString centreNumberHint();
// Stores a typed centre number (valid or empty): an emptied number keeps
// centres 1 and 2 in use with the number 0 and takes centres 3 to 5 out of
// use. Answers whether the image changed.
bool storeCentreNumber(TVorloE2P &image, int centre, const QString &text);

// The check of the centres: the hint of each faulty number and name cell
// (empty where it passes) and of the multiple-centres switch. With
// needTwo, a single centre in use is a fault too (centre 2's number).
struct TCentreCheck
{
    bool ok = true;
    int used = 0;
    QString switchHint;
    std::array<QString, centreCount> numberHints;
    std::array<QString, centreCount> nameHints;
};
TCentreCheck checkCentres(TVorloE2P &image, bool needTwo = true);

} // namespace jov::pages::centres
