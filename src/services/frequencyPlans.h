#pragma once
// The frequency rule of the program: the six frequency bands, which of them
// the selected model may use for receiving and for transmitting, the
// 2.5 kHz step, and, on the Vesk models, the frequency plans named by two
// letters of the pager's serial number (5th: receive, 6th: transmit).
//
// The working copies (frequencyBands, rxBandEnabled, txBandEnabled) belong
// to the selected model: initFrequencyPlans rebuilds them at every model
// change, before the pages are filled. The frequency plug-in
// (JOVnoLimitFpocsagOk) lifts the band limits; it is asked through
// TFrequencyPlans::noLimit so that tests can answer for it.
//
// Bands (MHz, both bounds inclusive):
//   0  85-86    never enabled by default
//   1  136-175  receive
//   2  433-435  never enabled by default (receive on model 28)
//   3  438-470  receive, transmit
//   4  866-870  receive, transmit
//   5  900-930  receive, transmit
#include "device/constAndDef.h"

#include <QString>

#include <array>
#include <functional>

class TVorloE2P;
struct TModesOptions;

// Lower and upper bound of a band in MHz.
using TFreqDef = std::array<int, 2>;
inline constexpr int frequencyBandCount = 6;
// The band index of a frequency no band holds (or not looked for).
inline constexpr int noFrequencyBand = 6;

// One frequency plan of a serial-number letter.
struct TFreqRef
{
    TFreqDef Fdef;
    char letter;
    bool FRX;
    bool FTX;
};

extern const std::array<TFreqDef, frequencyBandCount> defaultFrequencyBands;
extern const std::array<bool, frequencyBandCount> defaultRxBandEnabled;
extern const std::array<bool, frequencyBandCount> defaultTxBandEnabled;

// The plan lists, searched in this order (the first plan with a letter wins).
extern const std::array<TFreqRef, 18> veskPlans;
extern const std::array<TFreqRef, 14> iotPlans;
extern const std::array<TFreqRef, 6> buttonPlans;

// The result of a check of the image against the serial number's plans:
// the markup texts that name the plans, the lists of the profiles and
// transmitter recipients outside them, and the four flags.
struct TValidationForCustomization
{
    QString RXrangeString;
    QString TXrangeString;
    QString profilesErrorString;
    QString recipientsErrorString;
    bool FRXok = true;
    bool FTXok = true;
    bool profilesFRX = true;
    bool recipientsFTX = true;
};

class TFrequencyPlans
{
public:
    TFrequencyPlans();

    // Rebuilds the working copies for the model.
    void initFrequencyPlans(TSoftMode mode);
    TSoftMode mode() const { return FMode; }

    std::array<TFreqDef, frequencyBandCount> frequencyBands;
    std::array<bool, frequencyBandCount> rxBandEnabled;
    std::array<bool, frequencyBandCount> txBandEnabled;

    // The frequency plug-in's answer (JOVnoLimitFpocsagOk by default).
    std::function<bool()> noLimit;

    // The one check of a typed frequency (MHz): 0 passes when allowZero;
    // outside minimum..maximum, off the 2.5 kHz step (on the models that
    // test it) or in no enabled band of the direction it fails. band: the
    // band that holds it, noFrequencyBand when none was determined.
    bool isRXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum) const;
    bool isTXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum) const;

    // The first enabled band of the direction that holds the frequency (MHz),
    // noFrequencyBand when none.
    int getFrequencyBand(bool isTX, long double frequency) const;
    int getRXFrequencyBand(long double frequency) const { return getFrequencyBand(false, frequency); }
    // The receive band of the image's synthesizer frequency.
    int getSynthesizerBand(TVorloE2P &image) const;

    // Before a write: the image's frequencies against the plans that the
    // serial number names; true lets the write proceed.
    bool checkFrequencyBands(const QString &serial, TVorloE2P &image, const TModesOptions &options);
    TValidationForCustomization frequencyCheckReport;

private:
    bool checkFrequency(int &band, bool allowZero, long double frequency, long double minimum, long double maximum,
                        const std::array<bool, frequencyBandCount> &enabled) const;
    bool noLimitAnswer() const { return noLimit && noLimit(); }
    TSoftMode FMode = SMVorlo3r1;
};

// The program's plans, those of the selected model.
TFrequencyPlans &frequencyPlans();

// The same operations on the program's plans.
void initFrequencyPlans(TSoftMode mode);
bool isRXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum);
bool isTXFrequencyOk(int &band, bool allowZero, long double frequency, long double minimum, long double maximum);
int getFrequencyBand(bool isTX, long double frequency);
int getRXFrequencyBand(long double frequency);
int getSynthesizerBand(TVorloE2P &image);

// Whether the model has plans by serial-number letter to show (12, 18, 24,
// 28, 33).
bool hasPlanList(TSoftMode mode);
// The model's plans usable in the direction, one line each ("438 MHz - 442
// MHz : F"), lines separated by CR; empty on the models without a list.
QString buildPlanList(TSoftMode mode, bool isTX);
