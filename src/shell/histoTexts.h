#pragma once
// The pager's three histories as text: the event texts, the pager's
// character table of the histories, the order in which the ring of records
// is listed, and the coloured report of a history read.
//
// Record layout (R[n] is byte n of a record):
//   R[0] minutes, R[1] hours, R[2] day, R[3] month, R[4] year - 2000
//   (model 33: R[0..1] a record counter, low byte first, in place of the
//   minutes and hours).
//   Received message: R[5] identity byte, R[6] flags, text from R[7]; short
//     records (ATMega models, records under 264 bytes) have no flags byte:
//     R[5] holds error flag (bit 7), sub-address (bits 4-5) and identity
//     index (bits 0-3), the text starts at R[6].
//   Sent message (and every message of model 33): R[5..8] the recipient
//     address, little-endian; R[9] bits 0-1 the function (A to D); text
//     from R[10] (R[9] in short records).
//   Event: R[5] the event code, R[6] its parameter.
#include <QByteArray>
#include <QChar>
#include <QString>

#include <vector>

class TrichTextWriter;

// Records of this size or more are long records.
inline constexpr int longHistoRecordSize = 264;

// The text of an event code and its parameter; "Unknown (n)" for a code
// without text.
QString historyEventText(int code, int parameter);

// The letter a pager code below 32 stands for in a history text; a null
// QChar for codes the table does not list.
QChar historyCharacter(int code);

// The record indexes in listing order: newest first, down to 0, then from
// the last record down to the one after the newest.  A newest index beyond
// the count is taken as 0.
std::vector<int> historyRingOrder(int newest, int count);

// The head of every report of the history window.
struct TreportHead
{
    QString applicationTitle;
    QString fileVersion;
    int patch = 0;
    QString caption; // the window's caption
    QString modelName;
    QString date; // today, short format
};

// The report's first line, bold: "<title> v <version>   build <patch> : "
// in black, then the caption without its surrounding blanks, in blue or in
// black.
void writeReportTitle(TrichTextWriter &out, const TreportHead &head, bool blueCaption);

// What the history report is made of.
struct ThistoReport
{
    // Header.
    TreportHead head;
    QString firmwareName;
    quint32 revision = 0;
    QString serialNumber;
    // Records.
    int model = 0;
    bool forMessages = false;
    bool forMessagesTX = false;
    QByteArray ring;      // the records, one after the other
    int recordCount = 0;
    int recordSize = 0;
    int newest = 0;
};

// The record size of a ring: (end - start + 1) / count, 0 without records.
int historyRecordSize(quint32 start, quint32 end, int count);

// Writes one record (its line, or nothing when the record is skipped).
void formatHistoRecord(TrichTextWriter &out, const QByteArray &record, int model, bool forMessages,
                       bool forMessagesTX);

// Writes the whole report: header, then every record newest first.
void writeHistoReport(TrichTextWriter &out, const ThistoReport &report);
