#pragma once
// TaboutForm: the about box. The program's name, version and maker (or the
// distributor named by the branding file, with its logo), the version
// history, and the list of installed plug-ins, each of which a double click
// uninstalls.
//
// It also carries an undocumented gesture that switches the French-firemen
// mode for the running program: Image1 (or the test-mode mark ImageTest
// beside it), vorloImage and Image2 clicked in
// this order arm it (the version turns red); then versionLabel and
// nameLabel ask for the switch. A wrong click among the first three spoils
// the gesture until the program restarts; once armed it stays armed.
#include "pages/base/modelForm.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;
class TPlugin;

// The gesture's state, kept for the whole run (not per box).
extern int aboutClickStep;
extern bool modeSwitchArmed;
extern int aboutVersionClickState;

// The tag with which the box asks to be shown again (after an uninstall).
inline constexpr int aboutShowAgainTag = 1952;

class TaboutForm : public TmodelForm
{
    Q_OBJECT
public:
    explicit TaboutForm(QWidget *owner = nullptr);

    QLabel *Image1 = nullptr;
    // The test-mode mark, shown in test mode; a click on it counts as one on
    // Image1.
    QLabel *ImageTest = nullptr;
    QLabel *vorloImage = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QPushButton *versionInfosBtn = nullptr;
    QLabel *decriptionLabel = nullptr;
    QLabel *copyrightLabel = nullptr;
    QLabel *companyLabel1 = nullptr;
    QLabel *companyLabel2 = nullptr;
    QLabel *companyLabel3 = nullptr;
    QLabel *companyLabel4 = nullptr;
    QLabel *companyLabel5 = nullptr;
    QLabel *webLabel = nullptr;
    QLabel *pompiersFrancaisImage = nullptr;
    QPushButton *closeBtn = nullptr;
    QPushButton *pluginsBtn = nullptr;
    QWidget *pluginsFrame = nullptr;

    bool FwantRestartApplication = false;
    int defaultHeight = 0;
    int Tag = 0;
    // Whether the French interface is shown (the history file's language).
    bool frenchInterface = true;

    // The maker's picture size (a distributor logo must match one side).
    static QSize pictureSize();
    // The box's names after branding: "v <file version>   build <patch>".
    static QString versionText();

    void pluginsBtnClick();
    void displayPlugins();
    void versionInfosBtnClick();
    void webLabelClick();
    void closeBtnClick();
    // Uninstalls the plug-in of the plug-in list's index.
    void uninstallPlugin(int pluginIndex);
    // The plug-in lines shown (tests).
    int pluginLineCount() const { return FPluginLines; }

    // The gesture.
    void Image1Click();
    void vorloImageClick();
    void Image2Click();
    void versionLabelClick();
    void nameLabelClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadDistributorLogo();
    void layoutBox();
    QLabel *makeLabel(const char *name, int top, int height = 16);
    int FPluginLines = 0;
    QVBoxLayout *FPluginsLayout = nullptr;
};

// The main window's about command: shows the box, centred on the main
// window, until it stops asking to be shown again; true when the program
// should restart afterwards.
bool showAboutBox(bool frenchInterface, QWidget *mainWindow = nullptr);
