/*
 * Converts between the program's colour numbers and QColor, looking system colours up in the
 * application palette at the time of the call.
 */
#include "controls/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// An index without a case gets the window colour.
QColor systemColor(quint32 index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);
    case 6: return palette.color(QPalette::Shadow);
    case 8: return palette.color(QPalette::WindowText);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Dark);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);
    case 26: return palette.color(QPalette::Link);
    default: return palette.color(QPalette::Window);
    }
}

} // namespace

QColor colorFromBGR(TColor color)
{
    // Must be tested first: the low three bytes of clNone would otherwise decode as white.
    if (color == clNone)
        return QColor();
    if ((color & 0xFF000000u) == clSystemColor)
        return systemColor(color & 0xFFu);
    // clSkyBlue, 0xF0CAA6, gives red 0xA6, green 0xCA and blue 0xF0.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

TColor colorToBGR(const QColor &color)
{
    if (!color.isValid())
        return clNone;
    // Alpha is dropped, and a resolved system colour comes back as a plain number.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}
