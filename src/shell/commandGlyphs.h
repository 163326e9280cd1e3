#pragma once
// The glyphs of the commands: one picture per glyph index, drawn at the
// size of the image list that holds it.
#include <QImage>

// The glyph of that index: a rounded tile in a colour of its own with a
// white mark (white is the colour that greying a disabled item changes).
QImage commandGlyph(int index, int size);

// The glyph of the command of that component name (a null image for a name
// the command table lacks).
QImage commandPicture(const char *commandName, int size);

// The same, its white pixels recoloured with `white` (the look of a
// window's title picture).
class QColor;
QImage commandTitlePicture(const char *commandName, int size, const QColor &white);
