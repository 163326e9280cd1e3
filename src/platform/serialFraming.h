#pragma once
// The character framing of a serial line, shared by the serial port and by
// the pager's serial retransmission settings in the memory image (stored
// there as one byte each, in this order).
#include <QtGlobal>

enum TParity : quint8 { ParImpaire, ParMarque, Parpaire, SansPar, ParSpace };
enum TNbreBits : quint8 { b7, b8 };
enum TStopBits : quint8 { stop1, stop2, stop1_5 };
