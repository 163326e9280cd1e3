#pragma once
// Comparison of the personalisation shown with a personalisation file of
// the same model: every differing byte, in runs that never cross a 32-byte
// page, listed in the history window, and the differential XML file that
// the window saves.
//
// A run: its start address, the current bytes and, for each, the exclusive
// or of the current and the other byte (the other personalisation is the
// current bytes xor the differential bytes).  The personalisation's date and
// time bytes never differ.
#include "histoTexts.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TmainForm;
class TrichTextWriter;

struct TdiffRun
{
    quint32 start = 0;
    QByteArray current;
    QByteArray xorBytes;
};

// The runs of differing bytes from address 0 to imageSize - 1, blocks of
// pageLength bytes closing any open run; the addresses from dateFirst to
// dateLast inclusive are taken as equal.
std::vector<TdiffRun> comparePersoImages(const QByteArray &current, const QByteArray &other, int pageLength,
                                         int imageSize, int dateFirst, int dateLast);

// The differential document (indented XML) of the runs for a model.
QString buildDiffXml(const std::vector<TdiffRun> &runs, int model, const QString &modelName,
                     const QString &compareFileName);

// The file ending of a model's differential files: "diff_" + its
// personalisation file ending + "rev2".
QString diffFileExtension(int model);

// The report's header and runs.
struct TdiffReportHeader
{
    TreportHead head;
    QString compareFileName;
};
void writeDiffReport(TrichTextWriter &out, const TdiffReportHeader &header, const std::vector<TdiffRun> &runs,
                     int model);

// The comparison window over two images (shown modally).
void viewPersoDiff(TmainForm &form, const QByteArray &currentImage, const QByteArray &otherImage,
                   const QString &compareFileName, int pageLength, int imageSize);

// The comparison command.
void persoCompareActionExecute(TmainForm &form);
