#pragma once
// How every window of the program shows the control that holds the keys.
// One rule for all of them, set once for the whole application by
// useFocusStyle(), called at start (and by every window and page as it is
// made, for a program that makes them without that start):
//
// - a framed edit (a line edit, a spin box, a list box with an edit) draws a
//   two-pixel border in the focus colour round itself;
// - a push button with the keys draws the default look (a two-pixel border
//   in the focus colour) and a dotted rectangle inside; the window's default
//   button keeps the default look only while no other push button has the
//   keys, so that the look moves with the focus and Return presses the
//   button that shows it; a tick or a radio button draws a dotted rectangle
//   round its text;
// - a list, a table or a memo with the keys (empty or not) is framed with
//   two pixels in the focus colour, drawn over its edges;
// - a view whose selection colours are the program's own gives them through
//   setSelectionColours: its selected row has the active colour while the
//   view holds the keys and a light tint of it when not.
//
// The focus colour is the program's blue, or white or black where the blue
// would not show against the control's own background or the window around
// it.
#include <QColor>

class QAbstractItemView;

// Sets the program's style, which draws the focus as above, as the
// application's style; done once, later calls change nothing.
void useFocusStyle();

// How far apart two colours stand to the eye: the ratio of their relative
// luminances (each + 0.05), from 1 (alike) to 21 (black and white).
double luminanceContrast(const QColor &a, const QColor &b);

// The colour in which a focus border is drawn on a control whose own
// background is `inside`, in a window of colour `around`.
QColor focusColourBetween(const QColor &inside, const QColor &around);

// The selected row of view in active (its text in activeText) while view
// holds the keys, in a light tint of active (its text black) when it does
// not.
void setSelectionColours(QAbstractItemView *view, const QColor &active, const QColor &activeText);
