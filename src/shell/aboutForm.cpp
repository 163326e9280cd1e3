/*
 * Shows a borderless box with the program's pictures, version, company lines and web address, from
 * which plug-ins can be listed and uninstalled and a mode switched by a sequence of clicks.
 * showAboutBox runs a box and builds a new one as long as Tag comes back as aboutShowAgainTag,
 * which a successful uninstall sets. FormCreate makes the widgets and fills in the texts before
 * layoutBox places them by their measured size. Clicks on labels arrive through eventFilter. The
 * click sequence keeps its progress in three globals that outlast the box.
 */
#include "aboutForm.h"

#include "mainDataModule.h"
#include "shellPictures.h"
#include "startApplication.h"
#include "versionInfoForm.h"

#include "controls/colors.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pages/general/logosUtils.h"
#include "platform/programVersion.h"
#include "services/iniFile.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "services/switches.h"
#include "texts/applicationName.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

// The mode-switch gesture's steps: the run's, on purpose, whatever the model.
int aboutClickStep = 0;
// Set by the last of the three picture clicks and cleared by no function below, so a box opened
// later in the same run still accepts the version and name clicks.
bool modeSwitchArmed = false;
// 0 waits for the version label, 1 for the name label, and -1 is blocked: no click handled below
// leads out of -1.
int aboutVersionClickState = 0;

namespace {

constexpr int boxWidth = 420;
// Only a starting height; layoutBox computes the final one from the texts.
constexpr int designedHeight = 470;
constexpr int pluginsFrameHeight = 150;
// The box's background ($C77301 in the maker's colours).
constexpr TColor aboutColor = 13071105;

// The maker's own address lines and web address.
const char *const makerAddress[3] = {"Service clients", "Parc d'activités", "France"};
const char *const makerWeb = "https://www.jovworks.com";

} // namespace

TaboutForm::TaboutForm(QWidget *owner)
    : TmodelForm(owner)
{
    // A plain box without border: no caption bar, no caption buttons, no
    // resize zones along its edges.
    setBorderIcons(biSystemMenu);
    sensitiveBorderSize = 0;
    // layoutBox starts below CaptionPanel->height(), and a hidden widget keeps its size, so hiding
    // alone would leave an empty strip at the top.
    CaptionPanel->resize(CaptionPanel->width(), 0);
    CaptionPanel->hide();
}

QSize TaboutForm::pictureSize()
{
    // Also the measure for a distributor's logo, which must match this width or this height.
    return {200, 60};
}

QString TaboutForm::versionText()
{
    const jov::platform::ProgramVersion &version = jov::platform::programVersion();
    return QStringLiteral("v ") + jov::platform::fileVersionText(version) + QStringLiteral("   build ") + QString::number(version.patch);
}

QLabel *TaboutForm::makeLabel(const char *name, int top, int height)
{
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    // A provisional place: layoutBox gives these labels their final geometry once the texts are
    // known.
    label->setGeometry(10, top, boxWidth - 20, height);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

void TaboutForm::FormCreate()
{
    TmodelForm::FormCreate();
    setObjectName(QStringLiteral("aboutForm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setCaption(QStringLiteral("A propos"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colorFromBGR(aboutColor));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    FwantRestartApplication = false;
    // The picture clicks can start only from 0. A step left over from an earlier box, or a switch
    // already armed, blocks them here and, since nothing below returns to 0, in later boxes too.
    if (aboutClickStep != 0 || modeSwitchArmed)
        aboutClickStep = -1;
    defaultHeight = designedHeight;
    resize(boxWidth, designedHeight);

    Image1 = makeLabel("Image1", 0, pictureSize().height());
    Image1->setPixmap(QPixmap::fromImage(
        splashPicture().scaled(pictureSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    ImageTest = new QLabel(this);
    ImageTest->setObjectName(QStringLiteral("ImageTest"));
    ImageTest->setPixmap(QPixmap::fromImage(testModePicture()));
    ImageTest->setVisible(testMode);
    vorloImage = new QLabel(this);
    vorloImage->setObjectName(QStringLiteral("vorloImage"));
    vorloImage->setPixmap(QPixmap::fromImage(pagerPicture().scaled(40, 60, Qt::KeepAspectRatio)));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(QPixmap::fromImage(programIcon().scaled(32, 32, Qt::KeepAspectRatio)));

    nameLabel = makeLabel("nameLabel", 0, 24);
    QFont big = nameLabel->font();
    big.setPixelSize(18);
    big.setBold(true);
    nameLabel->setFont(big);
    versionLabel = makeLabel("versionLabel", 0);
    versionInfosBtn = new QPushButton(QStringLiteral("..."), this);
    versionInfosBtn->setObjectName(QStringLiteral("versionInfosBtn"));
    versionInfosBtn->setToolTip(getApplicationString(301));
    decriptionLabel = makeLabel("decriptionLabel", 0);
    copyrightLabel = makeLabel("copyrightLabel", 0);
    companyLabel1 = makeLabel("companyLabel1", 0);
    companyLabel2 = makeLabel("companyLabel2", 0);
    companyLabel3 = makeLabel("companyLabel3", 0);
    companyLabel4 = makeLabel("companyLabel4", 0);
    companyLabel5 = makeLabel("companyLabel5", 0);
    webLabel = makeLabel("webLabel", 0);
    webLabel->setCursor(Qt::PointingHandCursor);
    pompiersFrancaisImage = new QLabel(this);
    pompiersFrancaisImage->setObjectName(QStringLiteral("pompiersFrancaisImage"));
    pompiersFrancaisImage->setPixmap(QPixmap::fromImage(frenchFiremenPicture()));
    pompiersFrancaisImage->hide();
    closeBtn = new QPushButton(this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setText(QStringLiteral("Fermer"));
    setOnlyWayOut(closeBtn);
    pluginsBtn = new QPushButton(this);
    pluginsBtn->setObjectName(QStringLiteral("pluginsBtn"));
    pluginsFrame = new QWidget(this);
    pluginsFrame->setObjectName(QStringLiteral("pluginsFrame"));
    pluginsFrame->setGeometry(0, designedHeight - pluginsFrameHeight, boxWidth, pluginsFrameHeight);
    pluginsFrame->hide();
    // Stays hidden until showAboutBox has looked for installed plug-ins; pluginsBtnClick reads the
    // hidden state as a reason to do nothing.
    pluginsBtn->hide();
    versionLabel->setText(versionText());

    // An empty product name in the version data keeps the name already set.
    applicationName = jov::platform::programVersion().productName.isEmpty()
                          ? applicationName
                          : jov::platform::programVersion().productName;
    const QString brandingFile = programOrDataFile(QStringLiteral("default.inidll"));
    loadBranding(brandingFile);
    // Must follow the splash picture set above, which it replaces only when a fitting logo is
    // found.
    loadDistributorLogo();

    const jov::services::IniFile branding(brandingFile);
    nameLabel->setText(applicationName);
    // replace edits the string in place, so it works on a local copy. With "JOVWORKS" as
    // companyName the text stays as it is.
    QString title = QCoreApplication::applicationName();
    decriptionLabel->setText(title.replace(QLatin1String("JOVWORKS"), companyName));
    QString legal = jov::platform::programVersion().copyright;
    copyrightLabel->setText(legal.replace(QLatin1String("JOVWORKS"), companyName));
    // When hidden, this line still takes its height in layoutBox, so the company's lines stay
    // where they are.
    copyrightLabel->setVisible(companyName == QLatin1String("JOVWORKS"));
    companyLabel1->setText(companyName);
    QLabel *const addressLabels[4] = {companyLabel2, companyLabel3, companyLabel4, companyLabel5};
    // The keys run from address1 to address4. The first three fall back to makerAddress, which has
    // just three entries, and the fourth to an empty line; without the test on i the last round
    // would read past the array.
    for (int i = 0; i < 4; ++i)
        addressLabels[i]->setText(branding.readString(QStringLiteral("company"),
                                                      QStringLiteral("address%1").arg(i + 1),
                                                      i < 3 ? QString::fromUtf8(makerAddress[i]) : QString()));
    webLabel->setText(
        branding.readString(QStringLiteral("company"), QStringLiteral("web"), QString::fromLatin1(makerWeb)));

    pluginsBtn->setText(getApplicationString(270));
    layoutBox();

    connect(closeBtn, &QPushButton::clicked, this, &TaboutForm::closeBtnClick);
    connect(pluginsBtn, &QPushButton::clicked, this, &TaboutForm::pluginsBtnClick);
    connect(versionInfosBtn, &QPushButton::clicked, this, &TaboutForm::versionInfosBtnClick);
    // QLabel has no clicked signal, so presses on these labels are caught in eventFilter. A new
    // clickable label needs an entry here and a branch there.
    for (QLabel *label : {Image1, ImageTest, vorloImage, Image2, versionLabel, nameLabel, webLabel})
        label->installEventFilter(this);
}

void TaboutForm::layoutBox()
{
    // From the caption bar down: the pictures, the name, the version with
    // its history button, the description and legal lines, the company's
    // lines, the web address, then the buttons; each text line as high as
    // its font.
    const int line = fontMetrics().height() + 2;
    const int captionHeight = CaptionPanel->height();
    int top = captionHeight + 6;
    Image1->setGeometry((boxWidth - pictureSize().width()) / 2, top, pictureSize().width(), pictureSize().height());
    // right() is left + width - 1: Image1 covers 110 to 309, so this picture starts at 315.
    ImageTest->setGeometry(Image1->geometry().right() + 6, top, 30, 30);
    vorloImage->setGeometry(14, top, 40, 60);
    // From 374 to 406, which leaves the same 14 pixels at the right edge as vorloImage has at the
    // left.
    Image2->setGeometry(boxWidth - 46, top, 32, 32);
    pompiersFrancaisImage->setGeometry(14, top + 64, 40, 40);
    top += pictureSize().height() + 6;
    nameLabel->setGeometry(10, top, boxWidth - 20, nameLabel->fontMetrics().height() + 2);
    top += nameLabel->height() + 2;

    // The version centred, moved left by half of the history button and
    // the gap, the button 10 pixels right of it.
    const int textWidth = versionLabel->fontMetrics().horizontalAdvance(versionLabel->text()) + 4;
    const int buttonWidth = 24;
    const int buttonHeight = std::max(20, line + 2);
    // With a text 120 wide, left is 150 - 17 = 133. The label ends at 253, the button runs from
    // 263 to 287, and 133 pixels remain on its right as well, so the pair is centred as a whole.
    const int left = (boxWidth - textWidth) / 2 - (buttonWidth + 10) / 2;
    versionLabel->setGeometry(left, top + (buttonHeight - line) / 2, textWidth, line);
    versionInfosBtn->setGeometry(left + textWidth + 10, top, buttonWidth, buttonHeight);
    top += buttonHeight + 6;

    for (QLabel *label : {decriptionLabel, copyrightLabel}) {
        label->setGeometry(10, top, boxWidth - 20, line);
        top += line;
    }
    top += 4;
    for (QLabel *label : {companyLabel1, companyLabel2, companyLabel3, companyLabel4, companyLabel5}) {
        label->setGeometry(10, top, boxWidth - 20, line);
        top += line;
    }
    webLabel->setGeometry(10, top, boxWidth - 20, line);
    top += line + 6;

    // The buttons under the web address; the box is the caption, the
    // bottom border and 291 pixels high, or taller when its texts need it.
    const int buttonsHeight = 26;
    const int bottomBorderHeight = bottomBorder->height();
    // With no caption and a bottom border of 4, the least height is 295. If the texts end at top =
    // 280, the box needs 280 + 26 + 6 + 4 = 316, which wins, and the buttons then start exactly at
    // 280.
    const int height = std::max(captionHeight + bottomBorderHeight + 291, top + buttonsHeight + 6 + bottomBorderHeight);
    resize(boxWidth, height);
    const int buttonsTop = height - bottomBorderHeight - 6 - buttonsHeight;
    // The two buttons lie evenly about the middle at 210: plug-ins from 105 to 205, close from 215
    // to 315.
    closeBtn->setGeometry(boxWidth / 2 + 5, buttonsTop, 100, buttonsHeight);
    pluginsBtn->setGeometry(boxWidth / 2 - 105, buttonsTop, 100, buttonsHeight);
}

void TaboutForm::loadDistributorLogo()
{
    const QSize size = pictureSize();
    const QString jpg = programOrDataFile(QStringLiteral("logo.jpg"));
    const QString bmp = programOrDataFile(QStringLiteral("logo.bmp"));
    // The JPEG wins by being there: when it exists but is refused below, logo.bmp isn't tried and
    // the picture from FormCreate stays.
    if (QFileInfo(jpg).isFile()) {
        QImageReader reader(jpg, "jpeg");
        // The size is asked for before decoding, so a picture beyond bitmapSideLimit isn't read
        // into memory. A size that can't be determined is invalid and stops here too.
        const QSize found = reader.size();
        if (found.isValid() && found.width() <= bitmapSideLimit && found.height() <= bitmapSideLimit) {
            const QImage logo = reader.read();
            // One matching side is enough: 200 x 45 and 150 x 60 are taken, 180 x 50 isn't. The
            // logo is shown unscaled.
            if (!logo.isNull() && (logo.width() == size.width() || logo.height() == size.height()))
                Image1->setPixmap(QPixmap::fromImage(logo));
        }
    } else if (QFileInfo(bmp).isFile()) {
        QImage logo;
        if (loadLogoBitmap(bmp, size.width(), size.height(), false, logo) == lbOk)
            Image1->setPixmap(QPixmap::fromImage(logo));
    }
}

void TaboutForm::FormShow()
{
    if (Timer1) {
        if (parentWidget())
            centreOver(*this, parentWidget()->window());
        else
            centreOnActiveWindow(*this);
    }
    TmodelForm::FormShow();
    // A box reopened after an uninstall goes straight to its plug-in list. The flag set here
    // reaches the caller through showAboutBox as the wish to restart, and it spares the next
    // uninstall the testPersoModified check.
    if (Tag == aboutShowAgainTag) {
        FwantRestartApplication = true;
        pluginsBtnClick();
    }
    closeBtn->setFocus();
    // Cleared last, because pluginsBtnClick reads it above. If it stayed set, closing this box
    // would make showAboutBox open yet another one.
    Tag = 0;
}

bool TaboutForm::eventFilter(QObject *watched, QEvent *event)
{
    // Qt delivers the second press of a double-click as MouseButtonDblClick, so a double-click on
    // a picture counts as one step of the gesture and not as two.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image1 || watched == ImageTest)
            Image1Click();
        else if (watched == vorloImage)
            vorloImageClick();
        else if (watched == Image2)
            Image2Click();
        else if (watched == versionLabel)
            versionLabelClick();
        else if (watched == nameLabel)
            nameLabelClick();
        else if (watched == webLabel)
            webLabelClick();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the parts of a plug-in line carry this property. For the other watched labels the
        // value is invalid and the event takes its normal way.
        const QVariant index = watched->property("pluginIndex");
        if (index.isValid()) {
            uninstallPlugin(index.toInt());
            // Ends the event here. Otherwise a double-click on the icon or the text would go on to
            // the line widget, which has the same filter and index, and start the uninstall a
            // second time.
            return true;
        }
    }
    return TmodelForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- buttons

void TaboutForm::closeBtnClick()
{
    setModalResult(mrOk);
}

void TaboutForm::webLabelClick()
{
    // Opens whatever the label shows, so a web address from the branding file is followed without
    // further handling.
    QDesktopServices::openUrl(QUrl(webLabel->text()));
}

void TaboutForm::versionInfosBtnClick()
{
    showVersionHistory(programFolder, frenchInterface);
    // Back from the history, the keys are Close's again.
    closeBtn->setFocus();
}

void TaboutForm::pluginsBtnClick()
{
    // A hidden button means that there is no plug-in to list or that the list is already open. A
    // box reopened after an uninstall passes all the same, through Tag or the restart flag,
    // because FormShow calls this without a click.
    if (pluginsBtn->isHidden() && Tag != aboutShowAgainTag && !FwantRestartApplication)
        return;
    // The focus moves first: hiding a focused button would make Qt hand the focus to the next
    // widget in the tab order.
    closeBtn->setFocus();
    pluginsBtn->hide();
    displayPlugins();
}

void TaboutForm::displayPlugins()
{
    // A widget holds one layout at a time, and deleting a layout leaves its widgets alive. So the
    // old layout is deleted here and the old lines separately below, before new ones are made.
    delete FPluginsLayout;
    qDeleteAll(pluginsFrame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    FPluginLines = 0;
    // This local number hides the bottomBorder widget whose height layoutBox uses.
    const int bottomBorder = 2;
    int height = bottomBorder + 10;
    FPluginsLayout = new QVBoxLayout(pluginsFrame);
    FPluginsLayout->setContentsMargins(20, 5, 20, 5);
    FPluginsLayout->setSpacing(2);
    auto *header = new QLabel(getApplicationString(84), pluginsFrame);
    QFont underlined = header->font();
    underlined.setBold(true);
    underlined.setUnderline(true);
    header->setFont(underlined);
    header->setContentsMargins(-5, 0, 0, 0);
    FPluginsLayout->addWidget(header);
    height += header->sizeHint().height() + 2;
    for (int i = 0; i < pluginArray.count(); ++i) {
        TPlugin *plugin = pluginArray.getPlugin(i);
        if (!plugin || !plugin->installed())
            continue;
        // Lines are numbered without gaps, while pluginIndex keeps the position in pluginArray.
        // With plug-ins 0 and 2 installed, the line "plugin2" carries index 2, which
        // uninstallPlugin needs to find the right entry.
        ++FPluginLines;
        auto *line = new QWidget(pluginsFrame);
        line->setObjectName(QStringLiteral("plugin%1").arg(FPluginLines));
        line->setProperty("pluginIndex", i);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        auto *picture = new QLabel(line);
        picture->setFixedSize(32, 32);
        const QString icon = plugin->Path() + plugin->iconFileName();
        if (!plugin->iconFileName().isEmpty() && QFileInfo(icon).isFile())
            picture->setPixmap(QPixmap(icon).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        auto *text = new QLabel(plugin->displayName(), line);
        QPalette white = text->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(white);
        row->addWidget(picture);
        row->addWidget(text, 1);
        // A double-click goes to the widget under the mouse, so the line, its icon and its text
        // each need the index and the filter.
        for (QObject *part : {static_cast<QObject *>(line), static_cast<QObject *>(picture),
                              static_cast<QObject *>(text)}) {
            part->setProperty("pluginIndex", i);
            part->installEventFilter(this);
        }
        FPluginsLayout->addWidget(line);
        const int lineHeight = line->sizeHint().height() + 4;
        height += lineHeight;
        // The box moves up by half a line, never above the screen's top.
        move(x(), std::max(screen() ? screen()->availableGeometry().top() : 0, y() - lineHeight / 2));
    }
    FPluginsLayout->addStretch();
    // The frame starts where the box used to end. A box 350 high with height at 90 gives top =
    // 348, a new box height of 438 and a frame 88 high, which leaves 2 pixels free below it.
    const int top = this->height() - bottomBorder;
    resize(width(), top + height);
    pluginsFrame->setGeometry(0, top, width(), height - bottomBorder);
    pluginsFrame->show();
}

void TaboutForm::uninstallPlugin(int pluginIndex)
{
    TPlugin *plugin = pluginArray.getPlugin(pluginIndex);
    if (!plugin)
        return;
    TmainDataModuleHost *host = mainDataModule ? mainDataModule->host() : nullptr;
    // The host can stop the uninstall here. In a box reopened after an earlier uninstall the
    // restart flag is set, and the host isn't asked again.
    if (!FwantRestartApplication && host && host->testPersoModified())
        return;
    if (countRunningInstances() >= 2) {
        // Another copy (this user's or another's) may be using the plug-in.
        showMessageForm(getLinuxString(ltUninstallRunningTwice)
                            .arg(QStringLiteral("\"") + plugin->displayName() + QStringLiteral("\"")),
                        mtError);
        return;
    }
    QString command = plugin->UninstallString().trimmed();
    // The length test keeps a lone quotation mark, which both starts and ends with one, from being
    // taken for a pair.
    if (command.size() >= 2 && command.startsWith(u'"') && command.endsWith(u'"'))
        command = command.mid(1, command.size() - 2);
    bool ok = false;
    // Without an uninstaller on disk there is no question to the user: ok stays false and the
    // failure message at the end is shown. Answering the question with anything but yes leaves
    // without a message.
    if (!command.isEmpty() && QFileInfo(command).isFile()) {
        const QString question = formatApplicationString(268, {QStringLiteral("\r\"") + plugin->displayName()
                                                                   + QStringLiteral("\"")});
        if (showMessageForm(question, mtConfirmation) != mrYes)
            return;
        // A loaded library is released before the uninstaller runs. For a Tag above 1000 the
        // actions bearing the same tag are hidden too, since the plug-in behind them is no longer
        // loaded.
        if (plugin->DllHandle()) {
            plugin->freeLibraries();
            if (plugin->Tag > 1000 && mainDataModule)
                for (QAction *action : mainDataModule->actions())
                    if (TmainDataModule::tag(action) == plugin->Tag)
                        action->setVisible(false);
        }
        // No return lies between this and resumeActions; one added there would leave the actions
        // suspended and the wait window open.
        if (mainDataModule)
            mainDataModule->suspendActions();
        showWaitFormUninstall();
        ok = runProgram(command, QStringLiteral("/VERYSILENT /NORESTART /SUPPRESSMSGBOXES"), false, true);
        closeWaitForm();
        if (mainDataModule)
            mainDataModule->resumeActions();
    }
    if (ok) {
        showMessageForm(getApplicationString(266), mtInformation);
        reloadPlugins();
        // Tag and the modal result work together: the result ends ShowModal, then showAboutBox
        // reads Tag and builds a new box, whose list comes from the reloaded plug-ins.
        Tag = aboutShowAgainTag;
        setModalResult(mrOk);
    } else {
        showMessageForm(getApplicationString(267), mtError, TMDbtn_OkBtnOrYesBtn, plugin->pluginName());
    }
}

// ---------------------------------------------------------------- gesture

void TaboutForm::Image1Click()
{
    // Each step accepts only the value its predecessor left and otherwise falls to -1. Image1,
    // vorloImage, Image2 go from 0 to 1 to 2 and then arm the switch; clicking Image1 twice gives
    // 1, then -1.
    aboutClickStep = aboutClickStep == 0 ? 1 : -1;
}

void TaboutForm::vorloImageClick()
{
    aboutClickStep = aboutClickStep == 1 ? 2 : -1;
}

void TaboutForm::Image2Click()
{
    if (aboutClickStep == 2) {
        // aboutClickStep stays at 2. The red version text is the sign that the switch is armed; it
        // belongs to this box only, and a later box doesn't show it although the switch still is.
        modeSwitchArmed = true;
        QPalette red = versionLabel->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        versionLabel->setPalette(red);
    } else {
        aboutClickStep = -1;
    }
}

void TaboutForm::versionLabelClick()
{
    // A second click on the version gives -1, so once armed the version and the name must be
    // clicked once each, in that order.
    aboutVersionClickState = modeSwitchArmed && aboutVersionClickState == 0 ? 1 : -1;
}

void TaboutForm::nameLabelClick()
{
    if (!modeSwitchArmed || aboutVersionClickState != 1) {
        aboutVersionClickState = -1;
        return;
    }
    // Names the mode to be entered, the opposite of the current one.
    const QString mode = globalOptions[goFrenchFiremen] ? QStringLiteral("Export") : QStringLiteral("Pompiers Français");
    if (showMessageForm(QStringLiteral("Passage en mode %1 ?").arg(mode), mtConfirmation, TMDbtn_NoBtn) == mrYes) {
        if (mainDataModule)
            mainDataModule->switchFrenchFiremen();
        else {
            // Flipped before the two reloads, so that they run with the new value. With a data
            // module, switchFrenchFiremen is called instead.
            globalOptions[goFrenchFiremen] = !globalOptions[goFrenchFiremen];
            reloadGlobalSwitchesAsAtStart();
            reloadModesOptionsAsAtStart();
        }
        setModalResult(mrOk);
        // Pending events are handled between setting the box's result and asking the host to
        // select its mode.
        QCoreApplication::processEvents();
        if (TmainDataModuleHost *host = mainDataModule ? mainDataModule->host() : nullptr)
            host->selectSoftMode(host->currentSoftMode(), false);
    }
    // Reached after either answer, so the version and the name can be clicked again without
    // repeating the pictures.
    aboutVersionClickState = 0;
}

// ---------------------------------------------------------------- command

bool showAboutBox(bool frenchInterface, QWidget *mainWindow)
{
    bool restart = false;
    int tag = 0;
    // After an uninstall the first box returns with Tag set. The second one gets it, opens its
    // list in FormShow, asks for a restart and resets Tag to 0; closing it then ends the loop with
    // restart true.
    do {
        QPointer<TaboutForm> box = TmodelForm::create<TaboutForm>(mainWindow);
        box->frenchInterface = frenchInterface;
        box->Tag = tag;
        box->pompiersFrancaisImage->setVisible(globalOptions[goFrenchFiremen]);
        bool anyPlugin = false;
        for (int i = 0; i < pluginArray.count(); ++i)
            if (TPlugin *plugin = pluginArray.getPlugin(i); plugin && plugin->installed())
                anyPlugin = true;
        // Has to precede ShowModal, since FormCreate left the button hidden.
        box->pluginsBtn->setVisible(anyPlugin);
        box->ShowModal();
        // The box may be destroyed while ShowModal runs, for instance together with its parent.
        // The QPointer is null then, and the loop ends with the restart wish gathered so far.
        if (!box)
            break;
        // Joined by or, so that a later box can't take back an earlier wish. Both values are
        // copied out before the box is deleted.
        restart = restart || box->FwantRestartApplication;
        tag = box->Tag;
        delete box.data();
    } while (tag == aboutShowAgainTag);
    return restart;
}
