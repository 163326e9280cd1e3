// Every window of the program shows plainly which control holds the keys.
// Each window is opened as the user opens it (a menu entry, a button, or the
// call the program makes) and holds the keys as it shows; then Tab goes round
// its focus chain and Shift+Tab back round it. Each stop is a control that
// takes the keyboard focus (a button, an edit, a list, a box), never a
// picture or a speed button, and the window drawn after the key differs
// plainly, at that control, from the window drawn before it.
#include "menuClicks.h"
#include "programFixture.h"

#include "controls/JOVListBox.h"
#include "controls/JOVStringGrid.h"
#include "pages/base/comPortSelectDlg.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/legendLinesForm.h"
#include "pages/base/messageForm.h"
#include "pages/general/logoForm.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/radio/sigfoxParamsDlg.h"
#include "shell/aboutForm.h"
#include "shell/histoForm.h"
#include "shell/securityForm.h"
#include "shell/versionInfoForm.h"
#include "support/focusShown.h"
#include "support/userInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <functional>
#include <string>

namespace {

std::string windowFocusNameOf(const QWidget *w)
{
    if (!w)
        return "nothing";
    const QString name = w->objectName();
    return std::string(w->metaObject()->className()) + (name.isEmpty() ? "" : " " + name.toStdString());
}

// The controls that take the keyboard focus in the design.
bool takesTheKeysByDesign(const QWidget *w)
{
    if (qobject_cast<const QAbstractButton *>(w))
        return qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)
               || qobject_cast<const QPushButton *>(w);
    return qobject_cast<const TJOVStringGrid *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
}

void tabRoundTheWindow(QWidget *at, bool back)
{
    if (back)
        jovtest::press(at, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    else
        jovtest::keyTo(at, Qt::Key_Tab, QStringLiteral("\t"));
    QApplication::processEvents();
}

// Tab round the window, then Shift+Tab round it, from the control that holds
// the keys as it shows; at most `most` stops each way.
void walkTheWindow(QWidget &window, const std::string &name, int most = 12)
{
    SCOPED_TRACE(name);
    QApplication::processEvents();
    EXPECT_TRUE(window.isActiveWindow()) << "the window does not hold the keys as it shows";
    QWidget *first = QApplication::focusWidget();
    if (!first || !window.isAncestorOf(first)) {
        // A window of pictures and texts: nothing there may take the keys.
        for (QWidget *w : window.findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                ADD_FAILURE() << "no control holds the keys, though " << windowFocusNameOf(w) << " may take them";
        return;
    }
    for (const bool back : {false, true}) {
        QWidget *from = QApplication::focusWidget();
        for (int i = 0; i < most && from; ++i) {
            QImage before = window.grab().toImage();
            tabRoundTheWindow(from, back);
            QWidget *to = QApplication::focusWidget();
            const std::string at = std::string(back ? "Shift+Tab" : "Tab") + " from " + windowFocusNameOf(from)
                                   + " to " + windowFocusNameOf(to);
            if (!to || !window.isAncestorOf(to)) {
                ADD_FAILURE() << at << ": the keys left the window";
                return;
            }
            if (!takesTheKeysByDesign(to))
                ADD_FAILURE() << at << ": a control that acts by the mouse alone took the keys";
            if (!to->isVisible() || !to->isEnabled())
                ADD_FAILURE() << at << ": a hidden or greyed control took the keys";
            if (to == from) {
                // The window's only stop: drawn without the focus, then with it.
                to->clearFocus();
                QApplication::processEvents();
                before = window.grab().toImage();
                to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                QApplication::processEvents();
            }
            const QImage after = window.grab().toImage();
            const QRect place(to->mapTo(&window, QPoint()), to->size());
            const int changed = jovtest::plainlyChangedPixels(before, after, place);
            EXPECT_GE(changed, jovtest::plainFocusPixels)
                << at << ": the control that took the keys does not show it plainly (" << changed
                << " pixels changed clearly)";
            if (to == first || to == from)
                break;
            from = to;
        }
        if (QApplication::focusWidget() != first)
            ADD_FAILURE() << (back ? "Shift+Tab" : "Tab") << " does not come round to "
                          << windowFocusNameOf(first) << " again";
    }
}

// Shows the window modally, walks it once it shows, then closes it.
void walkModalWindow(TmodelForm *made, const std::string &name)
{
    QPointer<TmodelForm> window = made;
    shelltest::WhenShown<TmodelForm> walk([&](TmodelForm &shown) {
        if (&shown == window.data())
            walkTheWindow(shown, name);
        else
            ADD_FAILURE() << "another window shows: " << shown.metaObject()->className();
        shown.setModalResult(mrCancel);
    });
    window->ShowModal();
    EXPECT_TRUE(walk.ran()) << name << " did not show";
    delete window.data();
}

TEST(WindowFocus, EveryStopOfTheDialogsAndBoxesShowsPlainlyThatItHoldsTheKeys)
{
    jovtest::TempEnv env;
    {
        auto *ports = TmodelForm::create<TcomPortSelectDlg>(nullptr);
        ports->initListBox(0);
        ASSERT_EQ(ports->listBox->count(), 0) << "a cradle is listed";
        walkModalWindow(ports, "the cradle port dialog, no cradle listed");
    }
    walkModalWindow(ThistoForm::CreateWithTitleIndex(nullptr, QString(), ThistoForm::eventTitle),
                    "the histories window");
    walkModalWindow(TmodelForm::create<TsecurityForm>(nullptr), "the password dialog");
    walkModalWindow(TmodelForm::create<TversionInfoForm>(nullptr), "the version history");
    walkModalWindow(TmodelForm::create<TsigfoxParamsDlg>(nullptr), "the Sigfox dialog");
    walkModalWindow(TmodelForm::create<TlogoForm>(nullptr), "the logo window");

    struct Box
    {
        const char *name;
        std::function<int()> show;
    };
    const Box boxes[] = {
        {"an error box",
         [] { return showMessageForm(QStringLiteral("Port de communication non défini !"), mtError); }},
        {"a question, Yes by default",
         [] { return showMessageForm(QStringLiteral("Continuer ?"), mtConfirmation, TMDbtn_OkBtnOrYesBtn); }},
        {"the system information",
         [] {
             return showPreparedHTMLmessageForm(
                 QStringLiteral("<b>Système</b><br>Linux"), mtCustom,
                 [](TmessageForm &box) { box.setCaption(QStringLiteral("Informations")); });
         }},
    };
    for (const Box &b : boxes) {
        shelltest::WhenShown<TmessageForm> walk([&](TmessageForm &box) {
            walkTheWindow(box, b.name);
            box.setModalResult(mrNo);
        });
        b.show();
        EXPECT_TRUE(walk.ran()) << b.name << " did not show";
    }

    struct ToolWindow
    {
        const char *name;
        std::function<ThelpToolForm *()> open;
    };
    const ToolWindow tools[] = {
        {"a legend window",
         [] {
             auto *legend = TmodelForm::create<TlegendLinesForm>(2);
             legend->setLine(0, -1, QStringLiteral("Une ligne"));
             return legend;
         }},
        {"the message fields legend",
         [] { return openIotMsgFieldsHelpToolForm(QStringLiteral("Champs"), QStringLiteral("|G| = GPS")); }},
        {"an information window", [] { return TmodelForm::create<TinfoToolForm>(nullptr); }},
    };
    for (const ToolWindow &t : tools) {
        QPointer<ThelpToolForm> window = t.open();
        window->show();
        processFor(80);
        walkTheWindow(*window, t.name);
        delete window.data();
    }
}

class WindowFocusProgramTest : public shelltest::ProgramTest
{
};

// The about box from the help menu, and the question "Voulez-vous quitter ?"
// from the left panel's Quitter while the personalisation is modified.
TEST_F(WindowFocusProgramTest, TheAboutBoxAndTheQuitQuestionShowPlainlyWhichButtonHoldsTheKeys)
{
    start();
    QAction *about = module().action(QStringLiteral("aboutAction"));
    ASSERT_NE(about, nullptr);
    shelltest::WhenShown<TaboutForm> walkAbout([](TaboutForm &box) {
        walkTheWindow(box, "the about box");
        box.closeBtn->click();
    });
    ASSERT_TRUE(shelltest::chooseInMenu(form().helpMenuSpeedButton, about));
    EXPECT_TRUE(walkAbout.ran()) << "the about box did not show";

    const TMessageFormHook answering = setMessageFormHook(nullptr);
    form().persoModified = true;
    bool asked = false;
    shelltest::WhenShown<TmessageForm> walkQuestion([&](TmessageForm &box) {
        asked = true;
        walkTheWindow(box, "the quit question");
        jovtest::keyTo(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Escape);
    });
    jovtest::clickAt(form().quitBtn, form().quitBtn->rect().center());
    processFor(20);
    setMessageFormHook(answering);
    EXPECT_TRUE(asked) << "Quitter asked nothing";
    EXPECT_TRUE(form().isVisible()) << "No closed the program";
    form().persoModified = false;
}

} // namespace
