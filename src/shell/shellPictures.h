#pragma once
// The shell's own pictures, drawn at run time: the splash picture, the
// pager picture of the left panel, the two lock pictures, the two arrows of
// the left panel, the tree's retract tool, the test-mode mark, the
// French-firemen mark and the program's icon.
#include <QImage>

QImage splashPicture();
QImage pagerPicture();
QImage lockPicture(bool locked);
QImage arrowPicture(bool left);
// The tree's retract tool: 0 "hide the tree" (arrow left), 1 "show it".
QImage retractToolPicture(int index);
QImage testModePicture();
QImage frenchFiremenPicture();
QImage programIcon();
