#pragma once
// The models whose per-model option noGPS is fixed on, whatever is stored:
// the modeVorlow models without the radio links, and the lite STM32 models.
// The GPS page is never shown on them.
bool noGPSForced(int mode);
