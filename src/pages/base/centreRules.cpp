/*
 * Reads and writes the centre numbers held in a TVorloE2P image, with index 0 acting as the switch
 * for the whole list. Typed text must pass centreNumberTextValid() before storeCentreNumber()
 * writes it, while checkCentres() gathers hints without changing a number. No state is kept here
 * between calls.
 */
#include "pages/base/centreRules.h"

#include "device/vorlo.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <algorithm>

namespace jov::pages::centres {

// Counts up to the first gap: the numbers 7, 0, 0xFFFF, 9 give 2, because 0 still counts as in use
// and nothing after the gap is looked at.
int usedCentres(TVorloE2P &image)
{
    int used = 0;
    while (used < centreCount && image.getNumCentre(used) != unusedCentre)
        ++used;
    return used;
}

bool multipleCentres(TVorloE2P &image)
{
    return image.getNumCentre(0) != unusedCentre;
}

void setMultipleCentres(TVorloE2P &image, bool on, int awaiting)
{
    if (on && image.getNumCentre(0) == unusedCentre) {
        // None is in use: each awaited centre takes 0, whatever it held.
        for (int c = 0; c < std::min(awaiting, centreCount); ++c)
            image.setNumCentre(c, 0);
    } else if (!on && image.getNumCentre(0) != unusedCentre) {
        // Numbers behind centre 1 stay in the image, yet the list reads as empty because it ends
        // at its first entry.
        image.setNumCentre(0, unusedCentre);
    }
}

void clearCentres(TVorloE2P &image)
{
    for (int c = 0; c < centreCount; ++c)
        if (image.getNumCentre(c) != unusedCentre)
            image.setNumCentre(c, unusedCentre);
}

bool centreNumberTextValid(const QString &text)
{
    if (text.isEmpty())
        return true;
    bool number = false;
    const int value = text.toInt(&number);
    return number && value >= minCentreNumber && value <= maxCentreNumber;
}

QString centreNumberHint()
{
    return formatText(getApplicationString(55), {qint64(minCentreNumber), qint64(maxCentreNumber), QString(), QString()});
}

bool storeCentreNumber(TVorloE2P &image, int centre, const QString &text)
{
    if (centre < 0 || centre >= centreCount || !centreNumberTextValid(text))
        return false;
    // Emptying index 2 stores 0xFFFF and ends the list there, even if index 3 still holds a
    // number.
    const std::uint16_t number = !text.isEmpty() ? std::uint16_t(text.toInt()) : centre < 2 ? 0 : unusedCentre;
    if (image.getNumCentre(centre) == number)
        return false;
    image.setNumCentre(centre, number);
    return true;
}

// With the numbers 12, 0xFFFF and needTwo set, used is 1 and the second number cell gets the hint,
// so ok ends false. While the switch is off, the default result passes with used at 0.
TCentreCheck checkCentres(TVorloE2P &image, bool needTwo)
{
    TCentreCheck check;
    if (!multipleCentres(image))
        return check;
    const QString numberHint = centreNumberHint();
    if (image.getNumCentre(0) == 0)
        check.switchHint = numberHint;
    for (int c = 0; c < centreCount && image.getNumCentre(c) != unusedCentre; ++c) {
        // A stored number beyond the typed range is the image's own.
        if (image.getNumCentre(c) == 0)
            check.numberHints[size_t(c)] = numberHint;
        if (image.getNomCentre(c).isEmpty())
            check.nameHints[size_t(c)] = getApplicationString(65);
    }
    check.used = usedCentres(image);
    // Several centres means at least two.
    if (needTwo && check.used == 1)
        check.numberHints[1] = numberHint;
    check.ok = check.switchHint.isEmpty();
    for (int c = 0; c < centreCount; ++c)
        check.ok = check.ok && check.numberHints[size_t(c)].isEmpty() && check.nameHints[size_t(c)].isEmpty();
    return check;
}

} // namespace jov::pages::centres
