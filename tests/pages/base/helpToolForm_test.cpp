/*
 * Tests the floating legend windows, the single legend lines and the menu page base on real
 * widgets: geometry, closing and freeing, and the passage of texts through language blocks.
 * Windows that the test frees are held by a unique_ptr, while the tests of self-deletion watch the
 * window through a QPointer. The field legend lives in the global iotMsgFieldsHelpToolForm, so its
 * tests open it through openFieldLegend, which closes a leftover window first, and leave nothing
 * open. After a click on the close button, flushDeferredDeletes has to run before the window is
 * really gone.
 */
#include "support/waitFor.h"

#include <algorithm>

#include "controls/MD_Label.h"
#include "controls/SimiliBtnFrame.h"
#include "controls/multilanguage.h"
#include "pages/base/currentLanguage.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/menuFrame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A page with the documentation button that its legend window holds down.
struct FakePage
{
    FakePage()
    {
        // A child of page, so it is deleted with it; the legend window is handed only the page and
        // has to reach the button from there.
        helpBtn = new QToolButton(&page);
        helpBtn->setObjectName(QStringLiteral("documentHelpBtn"));
        // Qt ignores setChecked on a button that is not checkable, so without this isChecked would
        // stay false in the closing tests.
        helpBtn->setCheckable(true);
    }
    QWidget page;
    QToolButton *helpBtn;
};

// Carries out every pending deleteLater at once. Qt otherwise waits for control to return to an
// event loop, and a QPointer checked straight after closing would still see the window.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HelpToolForm, CreationMakesAFixedBlueCaptionedWindow)
{
    std::unique_ptr<ThelpToolForm> form(TmodelForm::create<ThelpToolForm>(nullptr));
    EXPECT_EQ(form->sensitiveBorderSize, 0);
    // x = 0 lies on the 2 pixel left border, yet no sizing zone is reported: the borders are drawn
    // but cannot be dragged.
    EXPECT_EQ(form->nonClientHitTest({0, 50}), TBorderZone::None);
    EXPECT_EQ(form->leftBorder->width(), 2);
    EXPECT_EQ(form->rightBorder->width(), 2);
    EXPECT_EQ(form->bottomBorder->height(), 2);
    EXPECT_EQ(form->CaptionPanel->height(), 25);
    EXPECT_EQ(form->CaptionPanel->palette().color(QPalette::Window), ThelpToolForm::captionColor());
    EXPECT_EQ(form->CaptionPanelNormalFontColor, QColor(Qt::white));
    EXPECT_EQ(form->CaptionPanel->OnDblClick, nullptr);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->maximizeOrRestoreSpeedButton->isHidden());
    EXPECT_EQ(form->titleIcon->geometry(), QRect(3, 3, 16, 16));
}

TEST(HelpToolForm, HelpTitleGetsThreeBlanks)
{
    std::unique_ptr<ThelpToolForm> form(TmodelForm::create<ThelpToolForm>(nullptr));
    form->setHelpTitle(QStringLiteral("Légende"));
    EXPECT_EQ(form->CaptionPanel->Caption(), QStringLiteral("   Légende"));
}

// A legend window with a text of its own, in French or in English.
std::unique_ptr<ThelpToolForm> legendWindow(bool french)
{
    std::unique_ptr<ThelpToolForm> form(TmodelForm::create<ThelpToolForm>(nullptr));
    // Both language versions carry the same object name, because a language block is matched to
    // its window by that name.
    form->setObjectName(QStringLiteral("legendForm"));
    form->setHelpTitle(french ? QStringLiteral("Légende") : QStringLiteral("Legend"));
    auto *label = new QLabel(french ? QStringLiteral("Plages d'adresses") : QStringLiteral("Address ranges"),
                             form.get());
    label->setObjectName(QStringLiteral("Label1"));
    return form;
}

TEST(HelpToolForm, LanguageFileTitleReachesTheCaptionBar)
{
    QStringList lines;
    // The French window is a temporary that dies at the end of this statement; only the collected
    // lines outlive it.
    legendWindow(true)->saveStrings(&lines);
    // The title must travel as the window's own caption. An entry for the caption bar as well
    // would give the same text two sources.
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("CAPTIONPANEL")));

    auto english = legendWindow(false);
    ASSERT_TRUE(applyLanguageStrings(english.get(), QString(), &lines));
    // The three blanks appear once, not twice, although the saved title already went through
    // setHelpTitle.
    EXPECT_EQ(english->Caption(), QStringLiteral("   Légende"));
    EXPECT_EQ(english->CaptionPanel->Caption(), QStringLiteral("   Légende"));
    EXPECT_EQ(english->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Plages d'adresses"));
}

TEST(HelpToolForm, CannotBeResizedByCodeOnceShown)
{
    std::unique_ptr<ThelpToolForm> form(TmodelForm::create<ThelpToolForm>(nullptr));
    // The result tells whether the size was applied: accepted before the first show, refused while
    // visible, accepted again after hide.
    EXPECT_TRUE(form->setSize(300, 200));
    form->show();
    EXPECT_FALSE(form->setSize(400, 250));
    EXPECT_EQ(form->size(), QSize(300, 200));
    form->hide();
    EXPECT_TRUE(form->setSize(400, 250));
}

TEST(HelpToolForm, ClosingFreesTheWindowAndReleasesThePageButton)
{
    FakePage page;
    // The window deletes itself after closing, so a unique_ptr here would delete it a second time;
    // the QPointer turns null instead.
    QPointer<ThelpToolForm> form = TmodelForm::create<ThelpToolForm>(nullptr);
    form->associatedFrame = &page.page;
    form->show();
    EXPECT_TRUE(page.helpBtn->isChecked());
    form->closeSpeedButton->OnButtonClick(form->closeSpeedButton);
    // Checked before the deferred deletion runs, so the release has to come from the closing
    // itself and not from the destructor.
    EXPECT_FALSE(page.helpBtn->isChecked());
    flushDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST(HelpToolForm, FreeingTheWindowReleasesThePageButton)
{
    FakePage page;
    auto *form = TmodelForm::create<ThelpToolForm>(nullptr);
    form->associatedFrame = &page.page;
    form->show();
    ASSERT_TRUE(page.helpBtn->isChecked());
    // No close comes before this delete, so destroying a visible window has to release the button
    // too.
    delete form;
    EXPECT_FALSE(page.helpBtn->isChecked());
}

TEST(HelpToolForm, PageFreedBeforeItsLegendIsNoProblem)
{
    // On the heap, so that the page can be destroyed while the window is still shown and
    // associated with it.
    auto page = std::make_unique<FakePage>();
    std::unique_ptr<ThelpToolForm> form(TmodelForm::create<ThelpToolForm>(nullptr));
    form->associatedFrame = &page->page;
    form->show();
    page.reset();
    form->close(); // nothing left to release
    SUCCEED();
}

// Opens the field legend as the only one and returns a pointer the caller does not own: the window
// is freed by closeIotMsgFieldsHelpToolForm or by its own close button.
TIotMsgFieldsHelpToolForm *openFieldLegend(const QString &text)
{
    closeIotMsgFieldsHelpToolForm();
    iotMsgFieldsHelpToolForm = TmodelForm::create<TIotMsgFieldsHelpToolForm>(nullptr);
    iotMsgFieldsHelpToolForm->setHelpTitle(QStringLiteral("Champs"));
    iotMsgFieldsHelpToolForm->Label1->setCaption(text);
    iotMsgFieldsHelpToolForm->show();
    return iotMsgFieldsHelpToolForm;
}

TEST(IotMsgFieldsHelpToolForm, OpeningTwiceLeavesOneWindow)
{
    QPointer<TIotMsgFieldsHelpToolForm> first = openFieldLegend(QStringLiteral("|G| = GPS"));
    QPointer<TIotMsgFieldsHelpToolForm> second = openFieldLegend(QStringLiteral("|B| = batterie"));
    // Null without flushDeferredDeletes: closeIotMsgFieldsHelpToolForm frees the window at once,
    // unlike the close button.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(iotMsgFieldsHelpToolForm, second);
    closeIotMsgFieldsHelpToolForm();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(iotMsgFieldsHelpToolForm.isNull());
    closeIotMsgFieldsHelpToolForm(); // nothing open: nothing happens
}

TEST(IotMsgFieldsHelpToolForm, ClosingByItsButtonClearsTheGlobal)
{
    QPointer<TIotMsgFieldsHelpToolForm> form = openFieldLegend(QStringLiteral("|G| = GPS"));
    form->closeSpeedButton->OnButtonClick(form->closeSpeedButton);
    // The global must be empty as soon as the button handler returns, before the deferred
    // deletion, or a caller could still reach a window that is about to go.
    EXPECT_TRUE(iotMsgFieldsHelpToolForm.isNull());
    flushDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST(IotMsgFieldsHelpToolForm, SizesItselfAroundItsLabelWhileShown)
{
    TIotMsgFieldsHelpToolForm *form = openFieldLegend(QStringLiteral("court"));
    const TMDLabel *label = form->Label1;
    auto expectFitted = [&] {
        // Never narrower than its title; otherwise as wide as the label
        // with equal margins.
        EXPECT_EQ(form->width(), std::max(form->minimumWidth(), 2 * label->x() + label->width()));
        // The label's y includes the caption bar, which must count only once. With a bar of 25, y
        // = 30 and a label height of 20, the window is 60 + 20 - 25 = 55 high: 5 pixels free above
        // the label and 5 below.
        EXPECT_EQ(form->height(), 2 * label->y() + label->height() - form->CaptionPanel->height());
    };
    expectFitted();
    const int oneLine = form->height();
    // The window is already visible and no events are processed in between, so it has to follow
    // the new text within setCaption itself.
    form->Label1->setCaption(QStringLiteral("une ligne<br>deux lignes<br>trois lignes, bien plus longues"));
    EXPECT_GT(form->height(), oneLine);
    expectFitted();
    closeIotMsgFieldsHelpToolForm();
}

// A menu page (no class of its own in the meta-object system: its block
// is headed by the base's class name).
struct TestMenuPage : TmenuFrame
{
    explicit TestMenuPage(QWidget *owner)
        : TmenuFrame(owner)
    {
        // Matches the block header OPTIONSPAGE in the language file of the test below, where names
        // are written in capitals.
        setObjectName(QStringLiteral("optionsPage"));
        keysLabel = new QLabel(QStringLiteral("Clés"), this);
        keysLabel->setObjectName(QStringLiteral("keysLabel"));
    }
    QLabel *keysLabel;
};

TEST(MenuFrame, CreatedThroughItsFactoryItLoadsTheCurrentLanguage)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("JOVpagers_EN.languagedll"));
    ASSERT_TRUE(writeLanguageFile(fileName, {QStringLiteral("<>OPTIONSPAGE:TmenuFrame"), QStringLiteral(">KEYSLABEL:QLabel"),
                                             QStringLiteral("Caption:TCaption=Keys")}));
    setCurrentLanguageFileProvider([fileName] { return fileName; });
    auto build = [](bool withLanguage) {
        // The label is made in the derived constructor, so the texts can be applied only once that
        // has finished. createFrame does this; a plain new keeps the French text.
        auto *page = withLanguage ? TmenuFrame::createFrame<TestMenuPage>(nullptr) : new TestMenuPage(nullptr);
        return std::unique_ptr<TestMenuPage>(page);
    };
    auto translated = build(true);
    auto french = build(false);
    // The provider is global. Taken out before the checks, it cannot leave later tests with the
    // path of a temporary file that is removed with dir.
    setCurrentLanguageFileProvider(nullptr);
    EXPECT_EQ(translated->keysLabel->text(), QStringLiteral("Keys"));
    EXPECT_EQ(french->keysLabel->text(), QStringLiteral("Clés"));
}

TEST(MenuFrame, TitlePanelAndLanguageList)
{
    std::unique_ptr<TestMenuPage> page(TmenuFrame::createFrame<TestMenuPage>(nullptr));
    page->resize(600, 400);
    page->show();
    EXPECT_EQ(page->helpPanel->geometry(), QRect(0, 0, 600, 97));
    EXPECT_EQ(page->titleLabel->pos(), QPoint(14, 36));
    QStringList names;
    page->getWithOutListForMultilanguage(&names);
    EXPECT_EQ(names, QStringList({"titleLabel"}));
}

} // namespace

#include "controls/ImageList.h" // VisuBitmap.h holds a QPointer to it
#include "controls/VisuBitmap.h"
#include "pages/base/helpFrame.h"

namespace {

TEST(HelpFrame, OneLegendLineFoundByName)
{
    QWidget legend;
    THelpFrame *line = THelpFrame::CreateWithName(&legend, QStringLiteral("gpsLine"));
    line->setTitle(QStringLiteral("Position GPS"));
    EXPECT_EQ(legend.findChild<THelpFrame *>(QStringLiteral("gpsLine")), line);
    EXPECT_EQ(line->title(), QStringLiteral("Position GPS"));
    EXPECT_EQ(line->equalLabel->text(), QStringLiteral(" = "));
    EXPECT_EQ(line->size(), QSize(123, 34));
    EXPECT_EQ(line->VisuBitmap->geometry(), QRect(0, 1, 32, 32));
}

// Legend lines and menu pages keep their pieces: the window holding them
// neither writes nor reads those pieces in its own language block, so the
// lines (all with the same inner names) keep their own texts.
TEST(HelpFrame, LinesAndMenuPagesKeepTheirPiecesOutOfTheWindowsLanguageBlock)
{
    std::unique_ptr<ThelpToolForm> legend(TmodelForm::create<ThelpToolForm>(nullptr));
    legend->setObjectName(QStringLiteral("gpsLegend"));
    THelpFrame *first = THelpFrame::CreateWithName(legend.get(), QStringLiteral("fixLine"));
    first->setTitle(QStringLiteral("Position valide"));
    THelpFrame *second = THelpFrame::CreateWithName(legend.get(), QStringLiteral("noFixLine"));
    second->setTitle(QStringLiteral("Pas de position"));
    // Owned by the legend window like the two lines, so none of them is deleted here.
    auto *page = new TestMenuPage(legend.get());

    QStringList lines;
    legend->saveStrings(&lines);
    const QString block = lines.join(u'\n');
    EXPECT_FALSE(block.contains(QStringLiteral("THEHELPLABEL"))) << block.toStdString();
    EXPECT_FALSE(block.contains(QStringLiteral("KEYSLABEL"))) << block.toStdString();

    // A file naming the pieces as if the window owned them changes nothing.
    const QStringList file{lines.first(), QStringLiteral(">THEHELPLABEL:QLabel"), QStringLiteral("Caption:TCaption=Fix"),
                           QStringLiteral(">KEYSLABEL:QLabel"), QStringLiteral("Caption:TCaption=Keys")};
    // The first line is the header the window wrote itself, so the block is found and the call
    // succeeds; only the entries for foreign pieces have no effect.
    EXPECT_TRUE(applyLanguageStrings(legend.get(), QString(), &file));
    EXPECT_EQ(first->title(), QStringLiteral("Position valide"));
    EXPECT_EQ(second->title(), QStringLiteral("Pas de position"));
    EXPECT_EQ(page->keysLabel->text(), QStringLiteral("Clés"));
}

} // namespace
