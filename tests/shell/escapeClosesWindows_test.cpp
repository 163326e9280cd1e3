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

// Shows a box through show() and, once it shows, presses the key where the
// keyboard is; answers the box's result, or -1 when it stayed open.
int leaveBoxWithKey(const std::function<int()> &show, int key)
{
    bool stayed = false;
    shelltest::WhenShown<TmessageForm> leave([&](TmessageForm &box) {
        box.activateWindow();
        QCoreApplication::processEvents();
        jovtest::keyTo(keyboardOf(box), key);
        processFor(30);
        if (box.isVisible()) {
            stayed = true;
            box.setModalResult(mrNo);
        }
    });
    const int result = show();
    return stayed ? -1 : result;
}

// A box whose only way out is OK closes with Escape as with Return, OK's
// result; a question still answers No to Escape.
TEST(EscapeClosesWindows, BoxesWithOnlyOkCloseWithEscapeAsWithReturn)
{
    jovtest::TempEnv env;
    struct Case
    {
        const char *name;
        std::function<int()> show;
    };
    const Case cases[] = {
        {"error box", [] { return showMessageForm(QStringLiteral("Port de communication non défini !"), mtError); }},
        {"warning box", [] { return showMessageForm(QStringLiteral("Taille différente de 120 x 32 !"), mtWarning); }},
        {"information box", [] { return showMessageForm(QStringLiteral("Information"), mtInformation); }},
        {"system information",
         [] {
             return showPreparedHTMLmessageForm(QStringLiteral("<b>Système</b><br>Linux"), mtCustom,
                                                [](TmessageForm &box) { box.setCaption(QStringLiteral("Informations")); });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int byReturn = leaveBoxWithKey(c.show, Qt::Key_Return);
        ASSERT_NE(byReturn, -1) << "Return does not close it";
        EXPECT_EQ(leaveBoxWithKey(c.show, Qt::Key_Escape), byReturn) << "Escape leaves it otherwise";
    }
    const auto question = [] { return showMessageForm(QStringLiteral("Continuer ?"), mtConfirmation); };
    EXPECT_EQ(leaveBoxWithKey(question, Qt::Key_Escape), mrNo);
}

// Back from the version history its "..." button opened, the about box has
// the keys again: Return closes it as it did before.
TEST(EscapeClosesWindows, TheAboutBoxTakesReturnAgainAfterItsVersionHistory)
{
    jovtest::TempEnv env;
    for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Escape");
        QPointer<TaboutForm> about = TmodelForm::create<TaboutForm>(nullptr);
        bool historyShown = false, stayed = false;
        QWidget *keyboard = nullptr;
        shelltest::WhenShown<TaboutForm> use([&](TaboutForm &box) {
            box.activateWindow();
            QCoreApplication::processEvents();
            shelltest::WhenShown<TversionInfoForm> history([&](TversionInfoForm &shown) {
                historyShown = true;
                jovtest::clickAt(shown.OkBtn, shown.OkBtn->rect().center());
            });
            jovtest::clickAt(box.versionInfosBtn, box.versionInfosBtn->rect().center());
            processFor(30);
            keyboard = QApplication::focusWidget();
            if (keyboard)
                jovtest::keyTo(keyboard, key);
            processFor(30);
            if (box.isVisible()) {
                stayed = true;
                box.setModalResult(mrCancel);
            }
        });
        about->ShowModal();
        delete about.data();
        EXPECT_TRUE(historyShown) << "the history did not show";
        EXPECT_FALSE(stayed) << "the key went to " << (keyboard ? keyboard->objectName().toStdString() : "nothing");
    }
}

} // namespace
