// Where the radio pages put their title: its line halfway down the header
// picture, except on the LoRaWAN page beside its help button, where it
// stands at the picture's top.
#include "support/fakePageHost.h"
#include "support/listKeys.h"

#include "device/vorlo.h"
#include "pages/radio/TXIoTPocsagFrame.h"
#include "pages/radio/TXPocsagRecipientsFrame.h"
#include "pages/radio/TXVeskParamGenFrame.h"
#include "pages/radio/TXVeskSOS_PTIFrame.h"
#include "pages/radio/VeskIOTPocsagParamGenFrame.h"
#include "pages/radio/bluetoothFrame.h"
#include "pages/radio/loraFrame.h"
#include "pages/radio/veskAckGridFrame.h"
#include "pages/radio/veskStatusGridFrame.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using jovtest::FakePageHost;
using jovtest::makePage;

namespace {

// Chooses the check a case gets: centred compares the middle of the title with the middle of the
// picture, atTop compares their top edges.
enum class Title { centred, atTop };

// One page on one model. noVeskTX goes into the host's options before create runs, so the page is
// built and filled with the option already in force; the two LoRaWAN cases differ in nothing else
// but the place they expect.
struct TitleCase
{
    const char *what;
    TSoftMode model;
    bool noVeskTX;
    std::function<TStringGridFrame *(FakePageHost &)> create;
    Title title;
};

} // namespace

TEST(RadioHeaderTitle, CentredOnTheHeaderPicture)
{
    const TitleCase cases[] = {
        {"ACK list", SMVorloVesk, false, makePage<TveskAckGridFrame>, Title::centred},
        {"transmitter recipients", SMVorloVesk, false, makePage<TTXPocsagRecipientsFrame>, Title::centred},
        {"transmitter general parameters", SMVorloVesk, false, makePage<TTXVeskParamGenFrame>, Title::centred},
        {"SOS and lone-worker messages", SMVorloVesk, false, makePage<TTXVeskSOS_PTIFrame>, Title::centred},
        {"status list", SMVorloVesk, false, makePage<TveskStatusGridFrame>, Title::centred},
        {"Bluetooth recipients", SMVorloIOT, false, makePage<TbluetoothFrame>, Title::centred},
        {"IoT receiver", SMVorloIOT, false, makePage<TVeskIOTPocsagParamGenFrame>, Title::centred},
        {"IoT receiver, FLEX", SMVorloIOTFlex, false, makePage<TVeskIOTPocsagParamGenFrame>, Title::centred},
        {"IoT transmitter", SMVorloIOT, false, makePage<TTXIoTPocsagFrame>, Title::centred},
        {"IoT transmitter, buttons", SMVorloButton, false, makePage<TTXIoTPocsagFrame>, Title::centred},
        {"LoRaWAN without transmitter", SMVorloIOT, true, makePage<TloraFrame>, Title::centred},
        {"LoRaWAN with transmitter", SMVorloIOT, false, makePage<TloraFrame>, Title::atTop},
    };
    for (const TitleCase &c : cases) {
        SCOPED_TRACE(c.what);
        FakePageHost host(c.model);
        host.options.noVeskTX = c.noVeskTX;
        std::unique_ptr<TStringGridFrame> page(c.create(host));
        page->resize(1200, 800);
        page->show();
        page->setTitle(QStringLiteral("Émission POCSAG"));
        page->initGrid();
        const QLabel &title = *page->titleLabel;
        const QLabel &picture = *page->headerImage;
        if (c.title == Title::atTop) {
            EXPECT_EQ(title.y(), picture.y());
            continue;
        }
        // The sum of top and bottom is twice the middle, which avoids rounding a half pixel; the
        // tolerance of 2 therefore allows one pixel between the middles. A title at 10..29 gives
        // 39 and a picture at 0..40 gives 40: they differ by 1 and pass.
        const QRect t = title.geometry();
        const QRect p = picture.geometry();
        EXPECT_LE(std::abs((t.top() + t.bottom()) - (p.top() + p.bottom())), 2)
            << "title " << t.top() << ".." << t.bottom() << ", picture " << p.top() << ".." << p.bottom();
    }
}

// The LoRaWAN page moves its title back when the next model has the
// transmitter, and centres it again when it has not.
TEST(RadioHeaderTitle, LoraTitleFollowsTheModel)
{
    FakePageHost host(SMVorloIOT);
    std::unique_ptr<TStringGridFrame> page(TStringGridFrame::create<TloraFrame>(host, nullptr));
    page->show();
    page->setTitle(QStringLiteral("LoRaWAN"));
    const QLabel &title = *page->titleLabel;
    const QLabel &picture = *page->headerImage;
    // One page goes through all three passes and the option alone changes between them. The last
    // pass starts from the top position left by the second, so a page that centres its title at
    // creation and not in initGrid fails here.
    for (const bool noVeskTX : {true, false, true}) {
        host.options.noVeskTX = noVeskTX;
        page->initGrid();
        // Both middles are halved as integers, and each may lose half a pixel, hence the tolerance
        // of 1 below.
        const int centre = title.y() + title.height() / 2;
        if (noVeskTX)
            EXPECT_LE(std::abs(centre - (picture.y() + picture.height() / 2)), 1);
        else
            EXPECT_EQ(title.y(), picture.y());
    }
}
