/*
 * Keeps each logo twice: as a picture, which is shown and written back, and as packed bytes, which
 * only a fill changes. viewLogo and viewLogo2 set both through drawLogoFromMemory, while
 * changeLogo replaces just the picture, so cancelBtnClick can redraw it from the bytes. The size
 * fields must be set before any of this, because shape1 and shape2 are built from them at each
 * call and FormShow places the controls by them. The firmware buffer stays as it was until getLogo
 * or getLogo2 packs a picture into it.
 */
#include "logoForm.h"

#include "controls/openDialog.h"
#include "pages/base/messageForm.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString captionBlanks = QStringLiteral("     ");
constexpr int margin = 10;
constexpr int buttonHeight = 25;
constexpr int changeButtonWidth = 220;
constexpr int okButtonWidth = 90;
// The layout is designed for a logo of 32 rows.
constexpr int designLogoHeight = 32;
constexpr int cancelWidening = 10;

QPushButton *formButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The logo's pixels packed column by column.
void packBytes(const QImage &preview, TlogoShape shape, TlogoBytes &bytes)
{
    // Columns are logoMaxBands entries apart, not shape.lines, so column 3, band 2 is entry 32 for
    // a logo of any height. unpackLogoBytes must use the same index.
    for (int x = 0; x < shape.width; ++x)
        for (int band = 0; band < shape.lines; ++band)
            bytes[std::size_t(x * logoMaxBands + band)] = packedLogoByte(preview, x, band);
}

void moveBy(QWidget *widget, int dy)
{
    widget->move(widget->x(), widget->y() + dy);
}

void centreOver(QWidget *widget, const QWidget *under)
{
    // Only the horizontal position changes. A widget wider than the one it is centred on sticks
    // out equally on both sides: 240 over 220 starts 10 to the left.
    widget->move(under->x() + (under->width() - widget->width()) / 2, widget->y());
}

} // namespace

void showLogoBitmapError(int result, const QString &fileName, int width, int height)
{
    switch (result) {
    case lbNotFound:
        showMessageForm(formatText(getApplicationString(86), {fileName}), mtError);
        break;
    case lbNotMonochrome:
        showMessageForm(getApplicationString(87), mtError, TMDbtn_OkBtnOrYesBtn, QStringLiteral("Logo"));
        break;
    case lbNotABitmap:
        showMessageForm(getLinuxString(ltNotABitmap).arg(fileName), mtError, TMDbtn_OkBtnOrYesBtn,
                        QStringLiteral("Logo"));
        break;
    case lbWrongSize:
        showMessageForm(formatText(getApplicationString(88), {width, height}), mtError, TMDbtn_OkBtnOrYesBtn,
                        QStringLiteral("Logo"));
        break;
    // A result code without a case of its own is silent, and the callers then drop the file with
    // no other message.
    default:
        break;
    }
}

TlogoForm::TlogoForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("logoForm"));
    removeTitleIcon();
    // Provisional size; FormShow computes the final one from the controls that are shown.
    setSize(2 * margin + changeButtonWidth + 4, 200);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The widths of 120 are placeholders until FormShow applies the logo sizes.
    Image1->setGeometry(margin, margin, 120, designLogoHeight);
    Image2->setGeometry(2 * margin + changeButtonWidth, margin, 120, designLogoHeight);

    // The rows follow from the design height: change buttons at 2 x 10 + 32 = 52, the restore
    // button at 52 + 25 + 10 = 87, OK at 122. FormShow shifts them from there.
    const int changeTop = 2 * margin + designLogoHeight;
    yesBtn = formButton(Panel1, "yesBtn", QStringLiteral("Changer le logo"));
    yesBtn->setGeometry(margin, changeTop, changeButtonWidth, buttonHeight);
    yesBtn2 = formButton(Panel1, "yesBtn2", QStringLiteral("Changer le logo secondaire"));
    yesBtn2->setGeometry(2 * margin + changeButtonWidth, changeTop, changeButtonWidth, buttonHeight);
    cancelBtn = formButton(Panel1, "cancelBtn", QStringLiteral("Conserver le logo d'origine"));
    cancelBtn->setGeometry(margin, changeTop + buttonHeight + margin, changeButtonWidth, buttonHeight);
    okBtn = formButton(Panel1, "okBtn", QStringLiteral("OK"));
    okBtn->setGeometry(margin, cancelBtn->y() + buttonHeight + margin, okButtonWidth, buttonHeight);
    okBtn->setDefault(true);
    setButtonModalResult(okBtn, mrOk);
    // Only OK has a modal result; these three act on the previews and leave the window open.
    connect(yesBtn, &QPushButton::clicked, this, [this] { yesBtnClick(); });
    connect(yesBtn2, &QPushButton::clicked, this, [this] { yesBtn2Click(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });

    openLogoFileDialog = new TOpenDialog(this);
    openLogoFileDialog->setObjectName(QStringLiteral("openLogoFileDialog"));
    openLogoFileDialog->DefaultExt = QStringLiteral("bmp");
    openLogoFileDialog->Title = QStringLiteral("Ouvrir un fichier logo");
    // Empty stands for "no folder remembered": chooseLogoFile then starts in the folder its caller
    // passes.
    openLogoFileDialog->InitialDir.clear();

    // Its way out is OK; Escape gives no logo up.
    closesOnEscape = false;
    // The window lays itself out when shown.
    OnCanResize = nullptr;
    setWindowTitle(QStringLiteral("LOGO"));
    CaptionPanel->setCaption(captionBlanks + windowTitle());
}

void TlogoForm::showPreview(QLabel *image, const QImage &preview)
{
    // The label gets a pixmap of its own, so a changed preview stays unseen until this runs again.
    image->setPixmap(QPixmap::fromImage(preview));
}

void TlogoForm::viewLogo(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo)
{
    drawLogoFromMemory(datas, startAdr, defaultLogo, FSavedLogoBytes, FPicture1, Image1, shape1());
}

void TlogoForm::viewLogo2(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo)
{
    drawLogoFromMemory(datas, startAdr, defaultLogo, FSavedLogo2Bytes, FPicture2, Image2, shape2());
}

void TlogoForm::drawLogoFromMemory(std::span<const quint8> datas, quint32 startAdr, const QString &defaultLogo,
                                   TlogoBytes &saved, QImage &preview, QLabel *image, TlogoShape shape)
{
    if (!shape.valid())
        return;
    // A named file that is refused is reported and ends the fill; the memory area is not used in
    // its place, and the preview and saved bytes stay as they were.
    if (!defaultLogo.isEmpty()) {
        QImage bitmap;
        const int result = loadLogoBitmap(defaultLogo, shape.width, shape.height(), true, bitmap);
        if (result != lbOk) {
            showLogoBitmapError(result, defaultLogo, shape.width, shape.height());
            return;
        }
        packLogoPixels(bitmap, preview, image, shape);
    } else {
        QImage unpacked;
        if (!unpackLogoArea(datas, startAdr, shape, unpacked))
            return;
        preview = unpacked;
        showPreview(image, preview);
    }
    // Packed from the preview in both cases, so the restore button brings back what the fill
    // displayed, even when that came from defaultLogo and not from the firmware.
    packBytes(preview, shape, saved);
}

void TlogoForm::packLogoPixels(const QImage &bitmap, QImage &preview, QLabel *image, TlogoShape shape)
{
    // Reduces the bitmap to pure black and white at the shape's size. Whatever isBlackPixel does
    // not accept turns white, and so does a position outside the bitmap.
    QImage drawn(shape.width, shape.height(), QImage::Format_RGB32);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width; ++x)
            drawn.setPixel(x, y, bitmap.valid(x, y) && isBlackPixel(bitmap.pixel(x, y)) ? qRgb(0, 0, 0)
                                                                                         : qRgb(255, 255, 255));
    preview = drawn;
    showPreview(image, preview);
}

void TlogoForm::unpackLogoBytes(TlogoShape shape, const TlogoBytes &saved, QImage &preview, QLabel *image)
{
    if (!shape.valid())
        return;
    QImage drawn(shape.width, shape.height(), QImage::Format_RGB32);
    // Reads the entries packBytes wrote, so the size fields must not change between fill and
    // restore. Bytes never filled are zero and draw a white logo.
    for (int x = 0; x < shape.width; ++x)
        for (int band = 0; band < shape.lines; ++band)
            drawLogoByte(drawn, x, band, saved[std::size_t(x * logoMaxBands + band)]);
    preview = drawn;
    showPreview(image, preview);
}

bool TlogoForm::getLogo(std::span<quint8> datas, quint32 startAdr)
{
    // Packs the preview whether or not modifiedLogo is set; testing the flag is left to the
    // caller. A picture never filled counts as white and would write zeros over the area.
    return packLogoArea(FPicture1, shape1(), datas, startAdr);
}

bool TlogoForm::getLogo2(std::span<quint8> datas, quint32 startAdr)
{
    return packLogoArea(FPicture2, shape2(), datas, startAdr);
}

// Height comes before width here, the reverse of loadLogoBitmap. Both are int, so a swapped call
// would still compile.
bool TlogoForm::chooseLogoFile(const QString &folder, QImage &bitmap, int height, int width)
{
    TOpenDialog &dialog = *openLogoFileDialog;
    dialog.Filter = getApplicationString(94) + QStringLiteral("|*.BMP");
    dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
    dialog.Title = getApplicationString(95);
    if (dialog.InitialDir.isEmpty())
        dialog.InitialDir = folder;
    if (!dialog.Execute(this)) {
        // Cancelling forgets the remembered folder, so the next call starts in its folder argument
        // again.
        dialog.InitialDir.clear();
        return false;
    }
    // Remembered before the file is checked, so that after a refusal the dialog reopens where the
    // user was looking.
    dialog.InitialDir = QFileInfo(dialog.FileName).absolutePath();
    QImage loaded;
    const int result = loadLogoBitmap(dialog.FileName, width, height, true, loaded);
    if (result != lbOk) {
        showLogoBitmapError(result, dialog.FileName, width, height);
        return false;
    }
    bitmap = loaded;
    return true;
}

void TlogoForm::changeLogo(QImage &preview, QLabel *image, TlogoShape shape)
{
    if (!shape.valid())
        return;
    QImage bitmap;
    const QString folder = readModeSoftPath(softMode, getPersonalFolder());
    // A cancelled dialog or a refused file leaves the preview, the button and modifiedLogo
    // untouched.
    if (!chooseLogoFile(folder, bitmap, shape.height(), shape.width))
        return;
    packLogoPixels(bitmap, preview, image, shape);
    cancelBtn->setEnabled(true);
    modifiedLogo = true;
}

void TlogoForm::yesBtnClick()
{
    changeLogo(FPicture1, Image1, shape1());
}

void TlogoForm::yesBtn2Click()
{
    changeLogo(FPicture2, Image2, shape2());
}

void TlogoForm::cancelBtnClick()
{
    // Both logos go back together, whichever was replaced, which is why the single modifiedLogo
    // flag can be cleared afterwards.
    unpackLogoBytes(shape1(), FSavedLogoBytes, FPicture1, Image1);
    if (logoWidth2 > 0)
        unpackLogoBytes(shape2(), FSavedLogo2Bytes, FPicture2, Image2);
    modifiedLogo = false;
    cancelBtn->setEnabled(false);
}

void TlogoForm::FormShow()
{
    // The shifts below add to the positions the constructor gave, so the layout counts on running
    // once per window object.
    ThelpToolForm::FormShow();
    const int top = CaptionPanel->height();
    Panel1->setGeometry(leftBorder->width(), top, width() - leftBorder->width() - rightBorder->width(),
                        height() - top - bottomBorder->height());

    // Everything below the previews moves down with a taller logo.
    const auto moveButtonsDown = [this](int dy) {
        // yesBtn2 is left out; it takes its vertical position from yesBtn once all the shifts are
        // done.
        for (QWidget *button : {static_cast<QWidget *>(okBtn), static_cast<QWidget *>(cancelBtn),
                                static_cast<QWidget *>(yesBtn)})
            moveBy(button, dy);
    };
    if (logoHeight > designLogoHeight)
        moveButtonsDown(logoHeight - designLogoHeight);
    Image1->resize(logoWidth, logoHeight);
    const bool twoLogos = logoWidth2 > 0;
    if (twoLogos) {
        if (logoHeight2 > logoHeight) {
            // Adds only what the first shift did not cover. With a main logo of 40 rows and a
            // second of 64, the buttons moved 8 before and move 24 here, 32 in all, which is 64 -
            // 32.
            moveButtonsDown(logoHeight2 - std::max(logoHeight, designLogoHeight));
            Image2->move(Image2->x(), margin);
            // The lower logo is centred against the taller one: 40 rows beside 64 start at 10 + 12
            // = 22.
            Image1->move(Image1->x(), Image2->y() + (logoHeight2 - logoHeight) / 2);
        } else {
            Image2->move(Image2->x(), Image1->y() + (logoHeight - logoHeight2) / 2);
        }
        Image2->resize(logoWidth2, logoHeight2);
    } else {
        Image2->resize(5, 5);
        Image2->hide();
        yesBtn2->hide();
    }
    yesBtn2->move(yesBtn2->x(), yesBtn->y());
    // Centring needs the final image widths, so it comes after the resizing above.
    centreOver(Image1, yesBtn);
    centreOver(Image2, yesBtn2);
    // Without the restore button OK moves up by that button's 25 rows, from 122 to 97 in the
    // design layout.
    if (cancelBtn->isHidden())
        moveBy(okBtn, -cancelBtn->height());
    okBtn->setText(getOkText());

    int clientWidth = 0;
    if (twoLogos) {
        yesBtn->setText(getApplicationString(90));
        yesBtn2->setText(getApplicationString(91));
        cancelBtn->setText(getApplicationString(93));
        // Widened before the centring below, which uses the new width.
        cancelBtn->resize(cancelBtn->width() + cancelWidening, cancelBtn->height());
        clientWidth = yesBtn2->x() + yesBtn2->width() + margin;
    } else {
        yesBtn->setText(getApplicationString(89));
        cancelBtn->setText(getApplicationString(92));
        clientWidth = yesBtn->x() + yesBtn->width() + margin;
    }
    // The span the lower buttons are centred in. With two logos it runs from 10 to 460, so it is
    // 450 wide and a restore button of 230 starts at 10 + 110 = 120; with one logo it is the
    // change button's 220.
    const int across = twoLogos ? yesBtn2->x() + yesBtn2->width() - yesBtn->x() : yesBtn->width();
    cancelBtn->move(yesBtn->x() + (across - cancelBtn->width()) / 2, cancelBtn->y());
    okBtn->move(yesBtn->x() + (across - okBtn->width()) / 2, okBtn->y());

    const int newWidth = clientWidth + leftBorder->width() + rightBorder->width();
    // okBtn's position is relative to Panel1, hence the caption height added in front.
    const int newHeight = top + okBtn->y() + okBtn->height() + margin + bottomBorder->height();
    setSize(newWidth, newHeight);
    Panel1->setGeometry(leftBorder->width(), top, newWidth - leftBorder->width() - rightBorder->width(),
                        newHeight - top - bottomBorder->height());
    // Set last: until here the constructor's null handler keeps FormCanResize out of the window's
    // own sizing.
    OnCanResize = [this](TmodelForm *, int &w, int &h) { return FormCanResize(w, h); };
}
