#pragma once
// Reading and writing personalisation files: one pager's whole memory image
// for one model, with the model's product identifier, a label, the time-zone
// name of the personalisation and the program that wrote it (the elements
// are described in link/persoFileBinding.h).
//
// Writing (savePersoFile): the image's bytes from address 0 to E2P_size - 1
// in lines of the model's transfer page length (32 or 128 bytes, the last
// line shorter), every line written whatever its bytes; `ad` is "0x" and 8
// upper-case hexadecimal digits, `lg` "0x" and 2, the text two upper-case
// digits per byte.  The file is written to a temporary file and renamed
// over the target only when complete: a failed save leaves the previous
// file as it was.
//
// Reading (readPersoFile, then checkPersoFileModel, then applyPersoFile; or
// loadPersoFile for all three): the file must satisfy the stored schema and
// be complete (`complet` 1); its lines are stored into a buffer of the
// largest image size cleared to 0, in document order (a later line at the
// same address wins); bytes at or past the image size of the model in use
// are dropped with the rest of their line; a line without readable `ad` and
// `lg`, or whose text holds fewer than `lg` bytes, refuses the file.  The
// identifier must be the one of the model in use.  Nothing of the device
// object changes before the whole file is accepted.
//
// What the caller does around it: before writing, bring the image's time
// record and fixed bytes up to date; after applying, fix the model's fixed
// bytes, the time record and the pages.
#include <QByteArray>
#include <QString>

#include <cstdint>

class TVorlo;
class TVorloE2P;
enum TSoftMode : std::uint8_t;

// Result of reading, checking and writing a personalisation file.
enum TPersoFileError {
    XPF_OK,           // success
    XPF_NOFILE,       // no file name, or no such file
    XPF_ERROR,        // unreadable, not a personalisation file, incomplete or a bad data line
    XPF_OTHERMODEL,   // a file of another model (that model in `fileModel`)
    XPF_UNKNOWNMODEL, // a product identifier that no model has
    XPF_WRITEERROR,   // the file could not be written (the previous one is intact)
};

struct TPersoFileResult
{
    TPersoFileError error = XPF_OK;
    // XPF_OTHERMODEL: the model the file's identifier names.
    int fileModel = -1;
    // Why it failed, for the log (empty on success).
    QString reason;

    bool ok() const { return error == XPF_OK; }
    // The application text that tells the user of a failure: 67 "Fichier
    // inexistant !", 68 "Fichier non conforme !", 69 (a file of another
    // model, with that model's display name) or 70 "Erreur lors de
    // l'écriture du fichier !"; empty on success.
    QString message() const;
};

// A personalisation file as read: nothing here has touched an image yet.
struct TPersoFileContent
{
    QString programName;    // `nom` of `appli`
    QString programVersion; // `version` of `appli`
    quint32 productId = 0;
    QString libelle;
    QString timeZone;       // empty when the file has none
    // The whole image (the largest size, 26,240 bytes): 0 where no line
    // stored a byte.
    QByteArray image;
};

// The name and version the program writes into its files: the product name
// and the program's file-version text, " build " and the build number.
QString persoFileProgramName();
QString persoFileProgramVersion();

// The label written for a model: Personnalisation pour "display name", the
// name the program shows for the model (its Mode menu, its caption).
QString persoFileLabel(const QString &modelName);

// The model whose files carry that product identifier; -1 when none.
int softModeOfPersoProductId(quint32 productId);

// Reads and checks a file (schema, `complet`, data lines) into `content`;
// `imageSize` is the image size of the model in use (bytes at or past it are
// dropped).  `content` is complete only on success.
TPersoFileResult readPersoFile(const QString &fileName, int imageSize, TPersoFileContent &content);

// The identifier is the model's own: XPF_OK; a file of another model:
// XPF_OTHERMODEL; an identifier no model has: XPF_UNKNOWNMODEL.
TPersoFileResult checkPersoFileModel(quint32 productId, TSoftMode model);

// Applies an accepted file: the device object's time-zone name takes the
// file's, and its whole image is replaced (every byte no line covers
// becomes 0).  The image keeps its model.
void applyPersoFile(const TPersoFileContent &content, TVorlo &device);

// Reads a file for the device object's current model and applies it only
// when the whole file is accepted; on failure the device is untouched.
TPersoFileResult loadPersoFile(const QString &fileName, TVorlo &device);

// Writes the image of its model with the time-zone name, atomically. The
// label names the model by modelName, the name the program shows for it
// (the program's default name of the model when empty). Files read never
// depend on their label: those whose label named the model otherwise open
// as well.
TPersoFileResult savePersoFile(const QString &fileName, const TVorloE2P &image, const QString &timeZone,
                               const QString &modelName = QString());

// The model's personalisation file ending ("vorlo3r2." for model 3); a
// file's name ends with it followed by "rev2".
QString persoFileEnding(TSoftMode model);
