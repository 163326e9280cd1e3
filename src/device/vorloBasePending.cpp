// Base-layout parameters not built yet: placeholders (zero, false, empty
// text; writes ignored) until the base layout's accessors replace them.
#include "device/vorlo.h"

#include "device/identite.h"

// Gives empty bodies to a group of set-up steps of TVorloE2P, so calling them through these bodies
// writes nothing to the image. initProperties is the one that does more than return: it hands over
// to setFixedBytes. The two queries answer false unconditionally, even after setPOLYGONEGPSOK has
// been called.
void TVorloE2P::initRepeatedSignal_outOfRangePeriod() {}
void TVorloE2P::initIdentsProperties() {}
void TVorloE2P::initVorlo3Properties() {}
void TVorloE2P::initVorloWProperties() {}
void TVorloE2P::initProperties() { setFixedBytes(); }
void TVorloE2P::initQuilmarProperties() {}
void TVorloE2P::setFixedBytes() {}
void TVorloE2P::initTextFilters() {}
void TVorloE2P::initNewOutOfRangeSignal() {}
void TVorloE2P::initEmptyPOLYGONE() {}
void TVorloE2P::initUserMusics() {}
void TVorloE2P::initLowBattTempo() {}
void TVorloE2P::initSysSurveyTexts() {}
void TVorloE2P::initSignalingModeOnCradle() {}
void TVorloE2P::profilesInit() {}
void TVorloE2P::profilesSubAdrInit() {}
void TVorloE2P::newProfilesInit() {}
void TVorloE2P::Profiles_11_12_Init() {}
void TVorloE2P::initSONALERTE() {}
bool TVorloE2P::isPOLYGONEGPSOK() { return false; }
void TVorloE2P::setPOLYGONEGPSOK() {}
bool TVorloE2P::musicsOk() { return false; }
