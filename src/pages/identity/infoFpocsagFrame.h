#pragma once
// The radio-frequency information box that the pages on which a frequency
// is typed show in their header panel: the 2.5 kHz step rule, the model's
// usable ranges, a red warning, and a help button that opens the model's
// plans by serial-number letter in the information window.
//
// TInfoFpocsagFrame is the receive box, TinfoFpocsagTXFrame the transmit
// box. TinfoToolForm is the small floating markup window (one at a time,
// currentInfoToolForm) that showInfoToolForm opens, also used by other
// pages for longer explanations.
#include "pages/base/helpToolForm.h"

#include "device/constAndDef.h"

#include <QFrame>
#include <QPointer>

class QLabel;
class TJOVGroupBox;
class TJOVSpeedButton;
class TMDLabel;
class TStringGridFrame;

class TInfoFpocsagFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TInfoFpocsagFrame(QWidget *owner = nullptr);

    TJOVGroupBox *identitiesGroupBox = nullptr;
    QLabel *infoLabel = nullptr;
    QLabel *planLabel = nullptr;
    QLabel *verifLabel = nullptr;
    TJOVSpeedButton *frequenciesHelpBtn = nullptr;

    // Places the box in the page's header panel (when the box is visible)
    // or gives the panel its height without the box; loads the texts of the
    // page's model.
    void placeFrame(TStringGridFrame *cible);
    // Re-reads every text of the box for the current language and model.
    void loadLanguage();
    void frequenciesHelpBtnClick();

    // The model the box speaks of (set by placeFrame).
    TSoftMode mode() const { return FMode; }
    void setMode(TSoftMode mode) { FMode = mode; }
    virtual bool isTXBox() const { return false; }

protected:
    virtual void loadPlanLabelCaption();
    virtual QString getPlanLabelCaption();

    int originalVerifLabelTop = 0;
    int originalHeight = 65;
    TSoftMode FMode = SMVorlo3r1;
};

class TinfoFpocsagTXFrame : public TInfoFpocsagFrame
{
    Q_OBJECT
public:
    using TInfoFpocsagFrame::TInfoFpocsagFrame;
    bool isTXBox() const override { return true; }

protected:
    void loadPlanLabelCaption() override;
    QString getPlanLabelCaption() override;
};

class TinfoToolForm : public ThelpToolForm
{
    Q_OBJECT
public:
    explicit TinfoToolForm(QWidget *owner = nullptr);
    ~TinfoToolForm() override;

    QLabel *Image1 = nullptr;
    TMDLabel *MDLabel1 = nullptr;
    // This instance is the one held in currentInfoToolForm.
    bool isTheConstant = false;

protected:
    void FormDestroy() override;

private:
    void MDLabel1SizeChanged();
};

// The open information window, or null.
extern QPointer<TinfoToolForm> currentInfoToolForm;

// Replaces the open information window by a new one showing the markup
// (caption: the window's own unless one is given), without waiting.
TinfoToolForm *showInfoToolForm(const QString &text, const QString &caption = QString());
// Frees the open information window (the main window does it when another
// page is selected).
void freeInfoToolForm();
