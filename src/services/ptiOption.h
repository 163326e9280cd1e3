#pragma once
// The models whose per-model option noPTI is fixed on, whatever is stored:
// the modeVorlow models outside the Vesk family. The lone-worker page is
// never shown on them (model 17's memory, for one, keeps no lone-worker
// settings).
bool noPTIForced(int mode);
