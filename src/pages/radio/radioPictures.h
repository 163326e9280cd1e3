#pragma once
// The radio pages' header pictures: a pager with the waves it receives or
// sends, its screen showing a message (POCSAG) or the word "FLEX".
#include <QPixmap>

QPixmap pocsagPagerPicture();
QPixmap flexPagerPicture();
