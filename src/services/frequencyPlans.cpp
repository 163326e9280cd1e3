/*
 * Decides which radio frequencies a pager model may use and checks a pager image against the plan
 * letters in its serial number. Static tables tie letters to MHz ranges and directions.
 * initFrequencyPlans merges the model's plans into six bands, which the frequency checks and band
 * lookups then read. checkFrequencyBands works differently: it takes the model from the image and
 * tests against single plans, leaving its findings in frequencyCheckReport. The free functions
 * share one TFrequencyPlans object, so their answers depend on the model last given to
 * initFrequencyPlans.
 */
#include "services/frequencyPlans.h"

#include "device/utils.h"
#include "device/vorlo.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "texts/applicationTexts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>

// Lowest and highest MHz of each band; the position in the array is the band number returned to
// callers. The two flag arrays below use the same numbering.
const std::array<TFreqDef, frequencyBandCount> defaultFrequencyBands = {
    TFreqDef{85, 86}, TFreqDef{136, 175}, TFreqDef{433, 435}, TFreqDef{438, 470}, TFreqDef{866, 870}, TFreqDef{900, 930}};
const std::array<bool, frequencyBandCount> defaultRxBandEnabled = {false, true, false, true, true, true};
const std::array<bool, frequencyBandCount> defaultTxBandEnabled = {false, false, false, true, true, true};

// Letters are unique within a table but not across tables: L is 456 to 460 MHz here, 433 to 435 in
// iotPlans and 433 to 438 in buttonPlans. Ranges may overlap or coincide, as for K and R, so a
// frequency alone does not identify a letter.
const std::array<TFreqRef, 18> veskPlans = {{
    {{137, 143}, 'A', true, false}, {{143, 151}, 'B', true, false}, {{151, 159}, 'C', true, false},
    {{159, 167}, 'D', true, false}, {{167, 175}, 'E', true, false}, {{438, 442}, 'F', true, true},
    {{438, 442}, 'G', true, true},  {{442, 446}, 'H', true, true},  {{444, 448}, 'I', true, true},
    {{448, 452}, 'J', true, true},  {{456, 460}, 'L', true, true},  {{460, 464}, 'M', true, true},
    {{464, 468}, 'N', true, true},  {{468, 470}, 'O', true, true},  {{445, 450}, 'Q', true, true},
    {{450, 458}, 'K', true, true},  {{450, 458}, 'R', true, true},  {{866, 870}, 'P', false, true},
}};

const std::array<TFreqRef, 14> iotPlans = {{
    {{137, 143}, 'A', true, false}, {{143, 151}, 'B', true, false}, {{150, 164}, 'J', true, false},
    {{151, 159}, 'C', true, false}, {{159, 167}, 'D', true, false}, {{167, 175}, 'E', true, false},
    {{164, 174}, 'K', true, false}, {{433, 435}, 'L', true, false}, {{438, 470}, 'F', false, true},
    {{438, 454}, 'G', true, true},  {{453, 470}, 'H', true, false}, {{444, 448}, 'I', true, false},
    {{866, 870}, 'P', true, true},  {{902, 928}, 'U', true, true},
}};

const std::array<TFreqRef, 6> buttonPlans = {{
    {{438, 470}, 'F', true, true}, {{438, 454}, 'G', true, true}, {{454, 470}, 'H', true, true},
    {{433, 438}, 'L', true, true}, {{863, 870}, 'P', true, true}, {{902, 928}, 'U', true, true},
}};

namespace {

// Lower bound in MHz of a band with no plan yet. It lies above the upper bounds in use, so the
// band matches nothing, and the first plan applied replaces it through std::min.
constexpr int closedBound = 999;
// POCSAG transmitter recipients, numbered 1 to 5 by the image.
constexpr int txRecipientCount = 5;

// A view of one static table, which it does not own; null and zero for a model without plans.
struct TPlanList
{
    const TFreqRef *first = nullptr;
    int count = 0;
};

// The plan list a model's serial-number letters refer to (L of the IoT list
// belongs to model 28 alone).
TPlanList planListOf(TSoftMode mode)
{
    if (mode == SMVorloButton)
        return {buttonPlans.data(), int(buttonPlans.size())};
    if (inSoftModeSet(iotPagerModels, mode))
        return {iotPlans.data(), int(iotPlans.size())};
    if (isVeskModel(mode))
        return {veskPlans.data(), int(veskPlans.size())};
    return {};
}

// The table is recognised by its address, so the letter L of the other two tables is unaffected.
bool planBelongs(TSoftMode mode, const TFreqRef &plan)
{
    return !(plan.letter == 'L' && planListOf(mode).first == iotPlans.data() && mode != SMVorloIOTlite);
}

// Null when the model has no table, the letter is not in it, or the plan is reserved for another
// model.
const TFreqRef *findPlan(TSoftMode mode, QChar letter)
{
    const TPlanList list = planListOf(mode);
    for (int i = 0; i < list.count; ++i)
        if (QChar(list.first[i].letter) == letter && planBelongs(mode, list.first[i]))
            return &list.first[i];
    return nullptr;
}

// Hz of a frequency in MHz, to the nearest Hz.
long double toHz(long double mhz)
{
    return std::round(mhz * 1000000.0L);
}

bool isFrequencyInPlan(const TFreqRef &plan, bool isTX, long double hz)
{
    if (!(isTX ? plan.FTX : plan.FRX))
        return false;
    // Both ends belong to the plan. The frequency is in Hz while the table is in MHz.
    return hz >= plan.Fdef[0] * 1000000.0L && hz <= plan.Fdef[1] * 1000000.0L;
}

QString rangeString(const char *direction, const TFreqRef &plan)
{
    return QStringLiteral("     <b>(") + QLatin1String(direction) + QStringLiteral(" - <fc:clRed>") + QChar(plan.letter)
           + QStringLiteral("</fc> : ") + QString::number(plan.Fdef[0]) + QStringLiteral(" MHz - ")
           + QString::number(plan.Fdef[1]) + QStringLiteral(" MHz)</b>");
}

QString mhzText(long double hz)
{
    // Fifteen significant digits are what a double holds reliably, and the 'g' format drops
    // trailing zeros: 466075000 Hz shows as 466.075, with the decimal sign of the user's locale.
    return QLocale().toString(double(hz / 1000000.0L), 'g', 15);
}

QString errorLine(const QString &name, const char *direction, long double hz)
{
    return QStringLiteral("<t:15>&bull;  \"") + name + QStringLiteral("\" <fc:clRed>(") + QLatin1String(direction)
           + QStringLiteral(" : ") + mhzText(hz) + QStringLiteral(" MHz)</fc>");
}

// Accepts capitals A to Z. The index counts from 0, and a serial number that is too short gives
// false with letter left as it was.
bool isLetter(const QString &serial, int index, QChar &letter)
{
    if (index >= serial.size())
        return false;
    letter = serial[index];
    return letter >= u'A' && letter <= u'Z';
}

} // namespace

// Prepares the bands for SMVorlo3r1, so that the checks have bands to read before a model is
// chosen.
TFrequencyPlans::TFrequencyPlans() : noLimit(&JOVnoLimitFpocsagOk)
{
    initFrequencyPlans(SMVorlo3r1);
}

// Rebuilds the bands from the defaults on each call, so nothing from the previous model survives.
// The steps depend on their order: flags are reset, bands are closed, then plans widen them again.
void TFrequencyPlans::initFrequencyPlans(TSoftMode m)
{
    FMode = m;
    frequencyBands = defaultFrequencyBands;
    rxBandEnabled = defaultRxBandEnabled;
    txBandEnabled = defaultTxBandEnabled;
    // With limits in force, a Vesk model starts with its bands disabled and regains just those its
    // plans open. Band 0 is left out because both its defaults are already false.
    if (isVeskModel(m) && !noLimitAnswer())
        for (int b = 1; b < frequencyBandCount; ++b)
            rxBandEnabled[b] = txBandEnabled[b] = false;

    // Widens a band to cover the plan and adds the plan's directions. On a closed band 3, 999 to
    // 470, plan 438 to 454 gives 438 to 470: the default upper bound stays when it is the higher
    // one.
    auto apply = [this](const TFreqRef &plan, int b) {
        frequencyBands[b][0] = std::min(frequencyBands[b][0], plan.Fdef[0]);
        frequencyBands[b][1] = std::max(frequencyBands[b][1], plan.Fdef[1]);
        rxBandEnabled[b] = rxBandEnabled[b] || plan.FRX;
        txBandEnabled[b] = txBandEnabled[b] || plan.FTX;
    };
    auto applyLetters = [&](const auto &plans, const char *letters, int b) {
        for (const TFreqRef &plan : plans)
            if (std::strchr(letters, plan.letter))
                apply(plan, b);
    };
    // Moves the lower bound alone; the upper bound and the flags keep their values.
    auto close = [this](std::initializer_list<int> bands) {
        for (int b : bands)
            frequencyBands[b][0] = closedBound;
    };

    if (m == SMVorloButton) {
        close({3, 4, 5});
        applyLetters(buttonPlans, "FGHL", 3);
        applyLetters(buttonPlans, "P", 4);
        for (const TFreqRef &plan : buttonPlans)
            if (plan.letter == 'U') {
                // std::max would leave the default 930 MHz as the upper bound, so the plan's 928
                // is set explicitly afterwards.
                apply(plan, 5);
                frequencyBands[5][1] = plan.Fdef[1];
            }
        return;
    }
    if (inSoftModeSet(iotPagerModels, m)) {
        // Band 2 is opened for SMVorloIOTlite alone, matching the rule planBelongs applies to
        // letter L.
        rxBandEnabled[2] = m == SMVorloIOTlite;
        close({1, 2, 3, 4, 5});
        applyLetters(iotPlans, "ABJCDEK", 1);
        if (m == SMVorloIOTlite)
            applyLetters(iotPlans, "L", 2);
        applyLetters(iotPlans, "FGHI", 3);
        applyLetters(iotPlans, "P", 4);
        applyLetters(iotPlans, "U", 5);
        return;
    }
    if (inSoftModeSet(veskPlanListModels, m)) {
        close({1, 3, 4, 5});
        applyLetters(veskPlans, "ABCDE", 1);
        applyLetters(veskPlans, "FGHIJLMNOQKR", 3);
        applyLetters(veskPlans, "P", 4);
    }
    // Raises the upper end of band 3 from 470 to 472 MHz. It must follow the reset to the
    // defaults, which would undo it.
    if (inSoftModeSet(exactFrequencyModels, m))
        frequencyBands[3][1] = 472;
}

// Frequency, minimum and maximum are in MHz. A true result does not imply a band: an accepted zero
// and a check without limits both leave noFrequencyBand.
bool TFrequencyPlans::checkFrequency(int &band, bool allowZero, long double frequency, long double minimum,
                                     long double maximum, const std::array<bool, frequencyBandCount> &enabled) const
{
    band = noFrequencyBand;
    // Tested before the range, so that zero can pass even when the minimum is higher.
    if (frequency == 0 && allowZero)
        return true;
    // Written as a negated test so that a NaN, which fails both comparisons, is refused.
    if (!(frequency >= minimum && frequency <= maximum))
        return false;
    const long double hz = toHz(frequency);
    // Outside anyStepModels the frequency must be a multiple of 2.5 kHz: 466.076 MHz leaves a
    // remainder of 1000 Hz and is refused. This holds even when the band limits are lifted.
    if (!inSoftModeSet(anyStepModels, FMode) && std::fmod(hz, 2500.0L) != 0)
        return false;
    if (noLimitAnswer())
        return true;
    for (int b = 0; b < frequencyBandCount; ++b)
        if (enabled[b] && hz >= frequencyBands[b][0] * 1000000.0L && hz <= frequencyBands[b][1] * 1000000.0L) {
            band = b;
            return true;
        }
    return false;
}

bool TFrequencyPlans::isRXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum,
                                      long double maximum) const
{
    return checkFrequency(band, allowZero, frequency, minimum, maximum, rxBandEnabled);
}

bool TFrequencyPlans::isTXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum,
                                      long double maximum) const
{
    return checkFrequency(band, allowZero, frequency, minimum, maximum, txBandEnabled);
}

// A pure lookup: unlike checkFrequency it applies no step test and ignores the answer that lifts
// the limits. The lowest matching band number wins.
int TFrequencyPlans::getFrequencyBand(bool isTX, long double frequency) const
{
    const auto &enabled = isTX ? txBandEnabled : rxBandEnabled;
    const long double hz = toHz(frequency);
    for (int b = 0; b < frequencyBandCount; ++b)
        if (enabled[b] && hz >= frequencyBands[b][0] * 1000000.0L && hz <= frequencyBands[b][1] * 1000000.0L)
            return b;
    return noFrequencyBand;
}

int TFrequencyPlans::getSynthesizerBand(TVorloE2P &image) const
{
    // The image gives Hz, while the band lookups take MHz.
    return getRXFrequencyBand(image.frequenceSynthetiseur() / 1000000.0L);
}

// True means either that the frequencies fit or that the check does not apply. The report is reset
// on entry, so its texts must be read before the next call.
bool TFrequencyPlans::checkFrequencyBands(const QString &serialNumber, TVorloE2P &image, const TModesOptions &options)
{
    TValidationForCustomization &report = frequencyCheckReport;
    report = TValidationForCustomization();
    const TSoftMode mode = image.softMode();
    QString serial = serialNumber;
    if (serial.size() == 13) {
        if (mode != SMVorloVesk)
            return true;
        // Two characters in front bring the letters of a 13-character number to the positions read
        // below: index 2 becomes 4 and index 3 becomes 5.
        serial.prepend(QStringLiteral("BS"));
    }
    if (!isVeskModel(mode) || noLimitAnswer() || inSoftModeSet(noBandLetterModels, mode) || options.noPocsag)
        return true;

    QChar rxLetter;
    if (!isLetter(serial, 4, rxLetter))
        return true;
    const TFreqRef *rxPlan = findPlan(mode, rxLetter);
    if (rxPlan) {
        report.RXrangeString = rangeString("RX", *rxPlan);
        report.FRXok = isFrequencyInPlan(*rxPlan, false, image.frequenceSynthetiseur());
    }

    // Profiles are examined after the synthesizer frequency has passed, so a failure there leaves
    // no profile errors in the report.
    if (report.FRXok && rxPlan && inSoftModeSet(profileFrequencyModels, mode) && !options.noProfiles) {
        QString lines;
        for (int p = 0; p < image.nbreProfiles(); ++p) {
            const TExtendedProfile profile = image.getExtendedProfile(p);
            if (!profile.defined || profile.FRX == 0)
                continue;
            // Profile frequencies are in MHz and need converting; the recipients' FTX further down
            // is already in Hz.
            const long double hz = toHz(profile.FRX);
            if (isFrequencyInPlan(*rxPlan, false, hz))
                continue;
            report.profilesFRX = false;
            if (!lines.isEmpty())
                lines += QLatin1Char('\r');
            lines += errorLine(accessorPagerTextToString(profile.name, image.alphabet()), "RX", hz);
        }
        if (!report.profilesFRX) {
            report.profilesErrorString = QStringLiteral("\r<u>") + getApplicationString(37) + QStringLiteral("</u> :\r\r") + lines;
            report.FRXok = false;
        }
    }

    QChar txLetter;
    // Without a transmit letter the receive result alone decides.
    if (options.noVeskTX || !isLetter(serial, 5, txLetter))
        return report.FRXok;
    const TFreqRef *txPlan = findPlan(mode, txLetter);
    QString lines;
    bool firstNamed = true;
    for (int r = 1; r <= txRecipientCount; ++r) {
        TContactTXPOCSAG dest{};
        image.getTXPOCSAGDest(r, dest);
        const QByteArray name = dest.name.bytes();
        if (name.isEmpty())
            continue;
        // The range text is set once, at the first recipient with a name, so it stays unset when
        // no recipient is named.
        if (firstNamed && txPlan)
            report.TXrangeString = rangeString("TX", *txPlan);
        firstNamed = false;
        // A letter without a plan gives nothing to compare with, so the recipient's frequency is
        // accepted.
        if (!txPlan || isFrequencyInPlan(*txPlan, true, dest.FTX))
            continue;
        report.recipientsFTX = false;
        if (!lines.isEmpty())
            lines += QLatin1Char('\r');
        lines += errorLine(accessorPagerTextToString(name, image.alphabet()), "TX", dest.FTX);
    }
    if (!report.recipientsFTX) {
        report.recipientsErrorString = QStringLiteral("\r<u>") + getApplicationString(223) + QStringLiteral("</u>:\r\r") + lines;
        report.FTXok = false;
    }
    return report.FRXok && report.FTXok;
}

TFrequencyPlans &frequencyPlans()
{
    // Built on first use and kept until the program ends; callers share this object and its
    // report.
    static TFrequencyPlans plans;
    return plans;
}

void initFrequencyPlans(TSoftMode mode)
{
    frequencyPlans().initFrequencyPlans(mode);
}

bool isRXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum)
{
    return frequencyPlans().isRXFrequencyOk(band, allowZero, frequency, minimum, maximum);
}

bool isTXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum)
{
    return frequencyPlans().isTXFrequencyOk(band, allowZero, frequency, minimum, maximum);
}

int getFrequencyBand(bool isTX, long double frequency)
{
    return frequencyPlans().getFrequencyBand(isTX, frequency);
}

int getRXFrequencyBand(long double frequency)
{
    return frequencyPlans().getRXFrequencyBand(frequency);
}

int getSynthesizerBand(TVorloE2P &image)
{
    return frequencyPlans().getSynthesizerBand(image);
}

bool hasPlanList(TSoftMode mode)
{
    return inSoftModeSet(planListModels, mode);
}

// One line per plan usable in the given direction, such as "438 MHz - 470 MHz : F", separated by
// carriage returns. A model outside the three groups gives an empty text.
QString buildPlanList(TSoftMode mode, bool isTX)
{
    TPlanList list;
    if (mode == SMVorloButton)
        list = {buttonPlans.data(), int(buttonPlans.size())};
    else if (inSoftModeSet(iotPlanListModels, mode))
        list = {iotPlans.data(), int(iotPlans.size())};
    else if (inSoftModeSet(veskPlanListModels, mode))
        list = {veskPlans.data(), int(veskPlans.size())};
    QStringList lines;
    for (int i = 0; i < list.count; ++i) {
        const TFreqRef &plan = list.first[i];
        // Leaves the IoT letter L out for models other than SMVorloIOTlite, so the list agrees
        // with what findPlan accepts.
        if ((isTX ? plan.FTX : plan.FRX) && planBelongs(mode, plan))
            lines << QString::number(plan.Fdef[0]) + QStringLiteral(" MHz - ") + QString::number(plan.Fdef[1])
                         + QStringLiteral(" MHz : ") + QChar(plan.letter);
    }
    return lines.join(QLatin1Char('\r'));
}
