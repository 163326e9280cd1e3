#include "support/fakePageHost.h"
#include "support/userInput.h"

#include "controls/JOVGroupBox.h"
#include "controls/JOVSpeedButton.h"
#include "controls/MD_Label.h"
#include "pages/base/stringGridFrame.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "services/frequencyPlans.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QLocale>
#include <QLabel>
#include <gtest/gtest.h>

#include <memory>

namespace {

using jovtest::FakePageHost;

// A page of a model with a receive or transmit box in its header panel.
struct BoxRig
{
    explicit BoxRig(TSoftMode model, bool tx = false, bool noLimit = false) : host(model)
    {
        frequencyPlans().noLimit = [noLimit] { return noLimit; };
        initFrequencyPlans(model);
        host.flags[TFeatureFlag::JOVnoLimitFpocsagOk] = noLimit;
        page.reset(TStringGridFrame::create<TStringGridFrame>(host, nullptr));
        box = tx ? new TinfoFpocsagTXFrame(page->helpPanel) : new TInfoFpocsagFrame(page->helpPanel);
        box->placeFrame(page.get());
    }
    ~BoxRig()
    {
        freeInfoToolForm();
        frequencyPlans().noLimit = [] { return false; };
    }
    QString plans() const { return box->planLabel->text().mid(getApplicationString(357).size() + 1); }

    FakePageHost host;
    std::unique_ptr<TStringGridFrame> page;
    TInfoFpocsagFrame *box = nullptr;
};

TEST(InfoFpocsagFrame, ListsTheModelsRanges)
{
    struct Case
    {
        TSoftMode model;
        bool tx;
        const char *ranges;
    };
    const Case cases[] = {
        {SMVorlo3_128ti, false, "136-175 MHz, 438-470 MHz, 866-870 MHz, 900-930 MHz"},
        {SMVorlo3_128ti, true, "438-470 MHz, 866-870 MHz, 900-930 MHz"},
        {SMVorloVesk, true, "438-470 MHz, 866-870 MHz"},
        {SMVorloIOTlite, false, "137-175 MHz, 433-435 MHz, 438-470 MHz, 866-870 MHz, 902-930 MHz"},
    };
    for (const Case &c : cases) {
        BoxRig rig(c.model, c.tx);
        EXPECT_TRUE(rig.box->planLabel->text().startsWith(getApplicationString(357) + QLatin1Char(' ')));
        EXPECT_EQ(rig.plans(), QLatin1String(c.ranges)) << int(c.model) << (c.tx ? " TX" : " RX");
    }
}

// Model 5: the fixed frequency first, in the user's decimal separator;
// band 3 up to 472 MHz; a wider box.
TEST(InfoFpocsagFrame, FixedFrequencyModel)
{
    BoxRig rig(SMVorloWPr2);
    EXPECT_EQ(rig.plans(), QStringLiteral("85") + QLocale().decimalPoint()
                               + QStringLiteral("955 MHz, 136-175 MHz, 438-472 MHz, 866-870 MHz, 900-930 MHz"));
    // At least the widened box, and never narrower than its plan list.
    const int width = rig.box->identitiesGroupBox->width();
    EXPECT_GE(width, 530);
    EXPECT_GT(width, rig.box->planLabel->geometry().right());
    EXPECT_EQ(rig.box->frequenciesHelpBtn->x(), width + 6);
    EXPECT_EQ(rig.box->width(), width + 40);
    // Its transmit box has no fixed frequency.
    BoxRig tx(SMVorloWPr2, true);
    EXPECT_EQ(tx.plans(), QStringLiteral("438-472 MHz, 866-870 MHz, 900-930 MHz"));
}

TEST(InfoFpocsagFrame, StepSentenceAndWarningPlace)
{
    BoxRig stepped(SMVorlo3_128ti);
    EXPECT_EQ(stepped.box->infoLabel->text(), formatApplicationString(356, {2.5}));
    EXPECT_EQ(stepped.box->verifLabel->y(), 42);
    EXPECT_EQ(stepped.box->identitiesGroupBox->height(), 65);
    EXPECT_EQ(stepped.box->verifLabel->text(), getApplicationString(358));
    EXPECT_FALSE(stepped.box->frequenciesHelpBtn->isVisibleTo(stepped.box)) << "model 10 has no plan list";
    // The box sits 6 pixels under the header picture and the panel grows
    // around it.
    QLabel *header = stepped.page->headerImage;
    EXPECT_EQ(stepped.box->pos(), QPoint(header->x(), header->geometry().bottom() + 7));
    EXPECT_EQ(stepped.page->helpPanel->height(), stepped.box->y() + 65 + header->y());

    // Model 24: no step sentence, the warning moves up, the plans button shows.
    BoxRig iot(SMVorloIOT);
    EXPECT_TRUE(iot.box->infoLabel->text().isEmpty());
    EXPECT_EQ(iot.box->verifLabel->y(), iot.box->infoLabel->y());
    EXPECT_EQ(iot.box->identitiesGroupBox->height(), 65 - iot.box->verifLabel->height());
    EXPECT_TRUE(iot.box->frequenciesHelpBtn->isVisibleTo(iot.box));
    EXPECT_EQ(iot.box->frequenciesHelpBtn->toolTip(),
              getApplicationString(357) + QLatin1Char(' ') + getApplicationString(373) + QStringLiteral(" (RX)"));
    // Model 32 keeps the step rule and has no plan list.
    BoxRig flex(SMVorloIOTFlex);
    EXPECT_FALSE(flex.box->frequenciesHelpBtn->isVisibleTo(flex.box));
    EXPECT_FALSE(flex.box->infoLabel->text().isEmpty());
}

// The box speaks in its own colour: its caption as its frame and texts;
// the plans button is seen (a picture on it), not a bare square.
TEST(InfoFpocsagFrame, CaptionInTheBoxColourAndThePlansButtonDrawn)
{
    BoxRig rig(SMVorloIOT);
    rig.box->show();
    TJOVGroupBox *group = rig.box->identitiesGroupBox;
    const QColor boxColour = group->BorderColor;
    const QImage picture = group->grab().toImage();
    const QFontMetrics metrics(group->font());
    const QRect caption(8, 0, metrics.horizontalAdvance(group->title()), metrics.height());
    int inBoxColour = 0;
    int dark = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c == boxColour)
                ++inBoxColour;
            else if (c.lightness() < 60)
                ++dark;
        }
    EXPECT_GT(inBoxColour, 10) << "the caption is drawn in the box's colour";
    EXPECT_EQ(dark, 0) << "no caption letter in black";

    TJOVSpeedButton *button = rig.box->frequenciesHelpBtn;
    ASSERT_TRUE(button->isVisibleTo(rig.box));
    EXPECT_FALSE(button->Glyph().isNull()) << "the plans button shows a picture";
    const QImage shown = button->grab().toImage();
    int drawn = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != shown.pixelColor(0, 0))
                ++drawn;
    EXPECT_GT(drawn, 40) << "the plans button is drawn, not an empty square";
}

TEST(InfoFpocsagFrame, PluginHidesThePlans)
{
    BoxRig rig(SMVorlo3_128ti, false, true);
    EXPECT_FALSE(rig.box->planLabel->isVisibleTo(rig.box));
    BoxRig without(SMVorlo3_128ti);
    EXPECT_TRUE(without.box->planLabel->isVisibleTo(without.box));
}

TEST(InfoFpocsagFrame, HiddenBoxLeavesThePanelItsOwnHeight)
{
    FakePageHost host(SMVorloVeskSFX);
    std::unique_ptr<TStringGridFrame> page(TStringGridFrame::create<TStringGridFrame>(host, nullptr));
    auto *box = new TInfoFpocsagFrame(page->helpPanel);
    box->hide();
    box->placeFrame(page.get());
    EXPECT_EQ(page->helpPanel->height(), 2 * page->headerImage->y() + page->headerImage->height());
}

TEST(InfoToolForm, PlansWindowReplacesTheOpenOne)
{
    BoxRig rig(SMVorloIOT, true);
    rig.box->frequenciesHelpBtnClick();
    ASSERT_TRUE(currentInfoToolForm);
    QPointer<TinfoToolForm> first = currentInfoToolForm;
    const QString markup = first->MDLabel1->Caption();
    // "Plages de fréquences disponibles :" + " détails (TX)", reworked.
    EXPECT_TRUE(markup.startsWith(QStringLiteral("<br><fs:10><fc:clBlue><b>") + getApplicationString(357).chopped(2)
                                  + QStringLiteral("</b></fc></fs> : ")))
        << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("(<b>TX</b>)")));
    EXPECT_TRUE(markup.contains(QStringLiteral("<fs:12><t:30>438 MHz - 470 MHz -> <fc:clRed><b>F</b></fc><br><t:30>")));
    EXPECT_TRUE(markup.contains(QStringLiteral("902 MHz - 928 MHz -> <fc:clRed><b>U</fs><br>")));
    EXPECT_FALSE(markup.contains(QStringLiteral("137 MHz"))) << "receive-only plans are not transmit plans";
    EXPECT_TRUE(first->isTheConstant);

    TinfoToolForm *second = showInfoToolForm(QStringLiteral("Autre"), QStringLiteral("Titre"));
    EXPECT_TRUE(first.isNull()) << "the first window is freed";
    EXPECT_EQ(currentInfoToolForm.data(), second);
    EXPECT_EQ(second->Caption(), QStringLiteral("Titre"));
    freeInfoToolForm();
    EXPECT_TRUE(currentInfoToolForm.isNull());
}

// The plans window shows its 64 x 64 picture at (10, 28), beside its text,
// opened by a click on the box's help button.
TEST(InfoToolForm, PlansWindowShowsItsPicture)
{
    BoxRig rig(SMVorloIOT);
    rig.page->resize(900, 500);
    rig.page->show();
    ASSERT_TRUE(rig.box->frequenciesHelpBtn->isVisible());
    jovtest::clickAt(rig.box->frequenciesHelpBtn, rig.box->frequenciesHelpBtn->rect().center());
    ASSERT_TRUE(currentInfoToolForm);
    const QImage shot = currentInfoToolForm->grab(QRect(10, 28, 64, 64)).toImage();
    // What differs from the window's ground (its colour at the corner of
    // the place) spans most of the 64 x 64.
    const QRgb ground = shot.pixel(0, 0);
    QRect ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    EXPECT_GE(ink.width(), 48) << "nothing, or a smaller picture, drawn at (10, 28)";
    EXPECT_GE(ink.height(), 48) << "nothing, or a smaller picture, drawn at (10, 28)";
}

// A window that is not the held one does not clear the held one when freed.
TEST(InfoToolForm, OnlyTheHeldWindowClearsTheReference)
{
    TinfoToolForm *held = showInfoToolForm(QStringLiteral("x"));
    delete TmodelForm::create<TinfoToolForm>(nullptr);
    EXPECT_EQ(currentInfoToolForm.data(), held);
    freeInfoToolForm();
}

} // namespace
