#pragma once
// TlogoForm: the logo window. It shows the logos of a firmware image (the
// main logo and, on layouts that have one, the second logo) and lets the
// user replace each from a monochrome bitmap of the logo's exact size.
//
// The caller creates it, sets the six size fields from the memory image,
// fills it with viewLogo (and viewLogo2) from the firmware buffer, shows it
// modally and, on OK, writes the previews back with getLogo (and getLogo2);
// modifiedLogo tells whether a logo was replaced since the window was
// filled. The previews are pictures of black and white pixels; the saved
// copies hold each logo as first shown, packed, so that "keep the original
// logo" restores it.
#include "pages/base/helpToolForm.h"
#include "pages/general/logosUtils.h"

#include <QImage>

#include <array>
#include <span>

class QLabel;
class QPushButton;
class TOpenDialog;

// One logo packed column by column: the byte of column x and band b is
// entry x x 10 + b.
using TlogoBytes = std::array<quint8, logoMaxColumns * logoMaxBands>;

class TlogoForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TlogoForm(QWidget *owner = nullptr);

    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *okBtn = nullptr;     // mrOk, the default button
    QPushButton *yesBtn = nullptr;    // replaces the main logo
    QPushButton *yesBtn2 = nullptr;   // replaces the second logo
    QPushButton *cancelBtn = nullptr; // restores the logos as first shown
    TOpenDialog *openLogoFileDialog = nullptr;

    // Sizes of the main and second logo (the second 0 when there is none).
    int logoWidth = 0, logoHeight = 0, logoLines = 0;
    int logoWidth2 = 0, logoHeight2 = 0, logoLines2 = 0;
    // A logo was replaced since the window was filled.
    bool modifiedLogo = false;
    // The model whose last firmware folder the file dialog starts in.
    int softMode = 0;

    // Fills the main (second) preview and its saved copy: from the bitmap
    // file defaultLogo when one is named, else from the logo area at
    // startAdr of datas.
    void viewLogo(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo = QString());
    void viewLogo2(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo = QString());
    // Writes the main (second) preview into datas at startAdr; false when
    // the logo area does not lie within datas (nothing written then).
    bool getLogo(std::span<quint8> datas, quint32 startAdr);
    bool getLogo2(std::span<quint8> datas, quint32 startAdr);

    void yesBtnClick();
    void yesBtn2Click();
    void cancelBtnClick();

    // The previews' pixels.
    const QImage &picture1() const { return FPicture1; }
    const QImage &picture2() const { return FPicture2; }
    const TlogoBytes &savedLogoBytes() const { return FSavedLogoBytes; }
    const TlogoBytes &savedLogo2Bytes() const { return FSavedLogo2Bytes; }

protected:
    void FormShow() override;

private:
    TlogoShape shape1() const { return {logoWidth, logoLines}; }
    TlogoShape shape2() const { return {logoWidth2, logoLines2}; }
    void drawLogoFromMemory(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo,
                            TlogoBytes &saved, QImage &preview, QLabel *image, TlogoShape shape);
    void packLogoPixels(const QImage &bitmap, QImage &preview, QLabel *image, TlogoShape shape);
    void unpackLogoBytes(TlogoShape shape, const TlogoBytes &saved, QImage &preview, QLabel *image);
    bool chooseLogoFile(const QString &folder, QImage &bitmap, int height, int width);
    void changeLogo(QImage &preview, QLabel *image, TlogoShape shape);
    void showPreview(QLabel *image, const QImage &preview);

    QImage FPicture1, FPicture2;
    TlogoBytes FSavedLogoBytes{};
    TlogoBytes FSavedLogo2Bytes{};
};

// The message of a refused logo file (loadLogoBitmap's results 1 to 4),
// shown as an error; nothing for 0.
void showLogoBitmapError(int result, const QString &fileName, int width, int height);
