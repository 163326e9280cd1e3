#pragma once
// The pager receiver's rows: the same image values on the general
// configuration page and on the IoT receiver page, declared once.
//
// Rows: speed, channelSpacing, inversePolarity, bch2Errors, rejectEmpty,
// showErrors, errorRejection, groupTimeout, compareErrors. Each page takes
// the rows it shows by name (receiverRow), adds its own model rules and
// places its frequency row, whose editor is the page's own.
#include "pages/base/pageKit.h"

#include <string_view>

namespace jov::pages {

// How the error rejection shows a percent code that is none of the three:
// as "50 %" (the general configuration) or as no choice, the code kept.
enum class TUnknownPercent { asFiftyPercent, noChoice };

TRowBlock pocsagReceiverRows(TUnknownPercent unknownPercent);
// The named row of a block.
TRowDef receiverRow(const TRowBlock &block, std::string_view name);

// The error-rejection choice (0 none, 1 one error, 2..6 4 to 20 errors,
// 7..9 25, 33, 50 %) of the image's two limits, read without writing;
// -1 for a percent code that is none of the three. Writing an entry above
// 9 writes 9.
int errorRejectionEntry(TVorloE2P &e);
void setErrorRejectionEntry(TVorloE2P &e, int entry);

} // namespace jov::pages
