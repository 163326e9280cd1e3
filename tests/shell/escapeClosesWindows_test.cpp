// Escape leaves every window whose way out is a close or Cancel button as
// that button does: the dialogs and boxes shown modally end with the
// button's result, the legend and information windows close. The key goes
// where the keyboard is, to the control that has the focus.
#include "menuClicks.h"
#include "processFor.h"

#include "pages/base/comPortSelectDlg.h"
#include "pages/base/helpToolForm.h"
#include "pages/base/legendLinesForm.h"
#include "pages/base/messageForm.h"
#include "pages/identity/infoFpocsagFrame.h"
#include "pages/radio/sigfoxParamsDlg.h"
#include "shell/aboutForm.h"
#include "shell/histoForm.h"
#include "shell/securityForm.h"
#include "shell/versionInfoForm.h"
#include "support/tempenv.h"
#include "support/userInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Where a key pressed now goes: the focused control of the window, else the
// window.
QWidget *keyboardOf(QWidget &window)
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == &window || window.isAncestorOf(focused)))
        return focused;
    return window.focusWidget() ? window.focusWidget() : &window;
}

struct ModalWindow
{
    const char *name;
    std::function<TmodelForm *()> make;
    // The window's close or Cancel button.
    std::function<QAbstractButton *(TmodelForm &)> button;
};

// Shows the window modally and, once it shows, either presses Escape or
// clicks its button; answers the modal result, or -1 when the window
// stayed open (it is then closed by force).
int leaveModal(const ModalWindow &w, bool escape)
{
    QPointer<TmodelForm> window = w.make();
    bool stayed = false;
    shelltest::WhenShown<TmodelForm> leave([&](TmodelForm &shown) {
        if (&shown != window.data()) {
            ADD_FAILURE() << "another window shows: " << shown.metaObject()->className();
            return;
        }
        shown.activateWindow();
        QCoreApplication::processEvents();
        if (escape)
            jovtest::keyTo(keyboardOf(shown), Qt::Key_Escape);
        else
            jovtest::clickAt(w.button(shown), w.button(shown)->rect().center());
        processFor(30);
        if (window && window->isVisible()) {
            stayed = true;
            window->setModalResult(mrNo);
        }
    });
    const int result = window->ShowModal();
    delete window.data();
    return stayed ? -1 : result;
}

TEST(EscapeClosesWindows, ModalWindowsEndAsTheirCloseOrCancelButtonEndsThem)
{
    jovtest::TempEnv env;
    const ModalWindow windows[] = {
        {"port dialog", [] { return TmodelForm::create<TcomPortSelectDlg>(nullptr); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<TcomPortSelectDlg &>(f).cancelBtn); }},
        {"histories window", [] { return ThistoForm::CreateWithTitleIndex(nullptr, QString(), ThistoForm::eventTitle); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<ThistoForm &>(f).closeBtn); }},
        {"version information", [] { return TmodelForm::create<TversionInfoForm>(nullptr); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<TversionInfoForm &>(f).OkBtn); }},
        {"about box", [] { return TmodelForm::create<TaboutForm>(nullptr); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<TaboutForm &>(f).closeBtn); }},
        {"Sigfox dialog", [] { return TmodelForm::create<TsigfoxParamsDlg>(nullptr); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<TsigfoxParamsDlg &>(f).cancelBtn); }},
        {"password dialog", [] { return TmodelForm::create<TsecurityForm>(nullptr); },
         [](TmodelForm &f) { return static_cast<QAbstractButton *>(static_cast<TsecurityForm &>(f).cancelBtn); }},
    };
    for (const ModalWindow &w : windows) {
        SCOPED_TRACE(w.name);
        const int byButton = leaveModal(w, false);
        ASSERT_NE(byButton, -1) << "its button does not close it";
        EXPECT_EQ(leaveModal(w, true), byButton);
    }
}

TEST(EscapeClosesWindows, LegendAndInformationWindowsCloseAsTheirCloseButtonDoes)
{
    jovtest::TempEnv env;
    struct Case
    {
        const char *name;
        std::function<ThelpToolForm *()> open;
    };
    const Case cases[] = {
        {"legend lines", [] {
             auto *legend = TmodelForm::create<TlegendLinesForm>(2);
             legend->setLine(0, -1, QStringLiteral("Une ligne"));
             return legend;
         }},
        {"message fields legend",
         [] { return openIotMsgFieldsHelpToolForm(QStringLiteral("Champs"), QStringLiteral("|G| = GPS")); }},
        {"information window", [] { return TmodelForm::create<TinfoToolForm>(nullptr); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ThelpToolForm> window = c.open();
        window->show();
        window->activateWindow();
        processFor(80);
        ASSERT_TRUE(window && window->isVisible());
        jovtest::keyTo(keyboardOf(*window), Qt::Key_Escape);
        processFor(30);
        EXPECT_TRUE(!window || !window->isVisible()) << "still open";
        delete window.data();
    }
}

} // namespace
