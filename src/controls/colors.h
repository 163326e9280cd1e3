#pragma once
// Colours as the program stores them: 32-bit numbers laid out $00BBGGRR
// (red in the low byte), plus the system colours (high byte $FF, low byte
// the index of a system colour) and "no colour". Every conversion to QColor
// goes through colorFromBGR; no call site converts by hand.
#include <QColor>
#include <QtGlobal>

using TColor = quint32;

// Named colours of the program.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours: resolved through the application palette.
constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clBtnHighlight = clSystemColor | 20;
constexpr TColor clHotLight = clSystemColor | 26;

// "No colour": transparent where a colour may be left out.
constexpr TColor clNone = 0x1FFFFFFF;

// The QColor of a colour number: $BBGGRR numbers directly, system colours
// from the application palette, clNone as an invalid QColor.
QColor colorFromBGR(TColor color);

// The colour number of an opaque QColor ($BBGGRR); an invalid QColor gives
// clNone.
TColor colorToBGR(const QColor &color);
