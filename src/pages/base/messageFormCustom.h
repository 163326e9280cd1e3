#pragma once
// The markup question with the extra button of the message boxes shown and
// captioned (messageForm.cpp); its result is mrCustom.
#include "pages/base/messageForm.h"

int showHTMLconfirmationWithCustomBtn(const QString &text, const QString &customCaption,
                                      int defaultBtn = TMDbtn_OkBtnOrYesBtn);
