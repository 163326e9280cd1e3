/*
 * Tests the dialog that lists the connected cradles, and selectCradlePort, which shows it and
 * moves a TSerialVorlo to the chosen one. The fixture installs a fake lister, so each test decides
 * which devices exist by filling cradles before a dialog is made. Tests of the list and texts work
 * on a dialog that is not shown. Tests of the modal path queue their clicks with whenDialogShown
 * first and then start the blocking call, whose event loop runs them.
 */
#include "support/messageBoxes.h"
#include "support/pty.h"
#include "support/tempenv.h"
#include "support/waitFor.h"

#include "controls/JOVListBox.h"
#include "controls/multilanguage.h"
#include "link/SerialVorlo.h"
#include "pages/base/comPortSelectDlg.h"
#include "platform/ftdiList.h"
#include "platform/serialPortNames.h"
#include "texts/applicationTexts.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Cradles : public jov::platform::FtdiLister
{
public:
    // Returns a copy of devices as it stands at the time of the call, so a change made afterwards
    // does not reach a list already handed out.
    std::vector<jov::platform::FtdiDevice> listFT232R() const override { return devices; }
    std::vector<jov::platform::FtdiDevice> devices;
};

class PortDialog : public ::testing::Test
{
protected:
    // The lister is installed by address. The destructor body runs before the member cradles is
    // destroyed, so resetting it there keeps a dangling pointer from reaching later tests.
    PortDialog() { jov::platform::setFtdiLister(&cradles); }
    ~PortDialog() override { jov::platform::setFtdiLister(nullptr); }

    // portNumber is 0-based, one less than what serialPortNumber returns; callers therefore pass
    // com - 1 to have the cradle on that port selected.
    std::unique_ptr<TcomPortSelectDlg> dialogFor(int portNumber)
    {
        std::unique_ptr<TcomPortSelectDlg> dialog(TmodelForm::create<TcomPortSelectDlg>(nullptr));
        dialog->initListBox(portNumber);
        return dialog;
    }

    static QStringList entries(const TcomPortSelectDlg &dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.listBox->count(); ++i)
            texts.append(dialog.listBox->item(i)->text());
        return texts;
    }

    // Runs action on the port dialog once it is shown modally.
    static void whenDialogShown(std::function<void(TcomPortSelectDlg &)> action)
    {
        // The zero timer fires only once an event loop runs, so this must be called before
        // ShowModal or selectCradlePort. The action is copied into the timer, but locals it
        // captures by reference must outlive the modal call.
        QTimer::singleShot(0, [action] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *dialog = dynamic_cast<TcomPortSelectDlg *>(window); dialog && dialog->isVisible()) {
                    action(*dialog);
                    // Stops at the first visible dialog, so the action runs once even if it closes
                    // that dialog.
                    return;
                }
            ADD_FAILURE() << "no port dialog shown";
        });
    }

    Cradles cradles;
};

TEST_F(PortDialog, NoCradleGivesAnEmptyListAndNoSelection)
{
    auto dialog = dialogFor(0);
    EXPECT_EQ(dialog->listBox->count(), 0);
    EXPECT_TRUE(dialog->listBox->selectedItems().isEmpty());
    EXPECT_FALSE(dialog->selectBtn->isEnabled());
    // With no selection a double click must leave the result at mrNone.
    dialog->listBoxDblClick(); // nothing to choose
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

TEST_F(PortDialog, OneCradleOnThePortIsSelected)
{
    cradles.devices = {{"/dev/ttyUSB40", "A10KXQ2B"}};
    const int com = jov::platform::serialPortNumber("/dev/ttyUSB40");
    auto dialog = dialogFor(com - 1);
    EXPECT_EQ(entries(*dialog), QStringList({"/dev/ttyUSB40, A10KXQ2B"}));
    ASSERT_EQ(dialog->listBox->selectedItems().size(), 1);
    EXPECT_TRUE(dialog->selectBtn->isEnabled());

    // Only one device is listed, so com + 5 matches none. The list still has its entry, but
    // nothing is selected and the button stays disabled.
    auto other = dialogFor(com + 5); // a port that is no cradle: nothing selected
    EXPECT_TRUE(other->listBox->selectedItems().isEmpty());
    EXPECT_FALSE(other->selectBtn->isEnabled());
}

TEST_F(PortDialog, SeveralCradlesSelectTheOneOnThePort)
{
    cradles.devices = {{"/dev/ttyUSB43", "FIRST"}, {"/dev/ttyUSB47", "SECOND"}};
    const int second = jov::platform::serialPortNumber("/dev/ttyUSB47");
    // The port asked for belongs to the second device, which tells a real match from simply
    // selecting the first entry.
    auto dialog = dialogFor(second - 1);
    const QStringList listed = entries(*dialog);
    ASSERT_EQ(listed.size(), 2);
    ASSERT_EQ(dialog->listBox->selectedItems().size(), 1);
    EXPECT_EQ(dialog->listBox->selectedItems().first()->text(), QStringLiteral("/dev/ttyUSB47, SECOND"));
    EXPECT_TRUE(dialog->selectBtn->isEnabled());
}

TEST_F(PortDialog, ChoosingByMouseEnablesSelectAndDoubleClickSelects)
{
    cradles.devices = {{"/dev/ttyUSB50", "ONE"}, {"/dev/ttyUSB51", "TWO"}};
    // Port -1 matches no cradle, so the dialog starts without a selection and the button can be
    // seen to change when row 1 becomes current.
    auto dialog = dialogFor(-1);
    ASSERT_FALSE(dialog->selectBtn->isEnabled());
    dialog->listBox->setCurrentRow(1);
    EXPECT_TRUE(dialog->selectBtn->isEnabled());
    whenDialogShown([](TcomPortSelectDlg &shown) { shown.listBox->OnDblClick(shown.listBox); });
    EXPECT_EQ(dialog->ShowModal(), mrYes);
}

TEST_F(PortDialog, TextsCaptionAndLanguageList)
{
    auto dialog = dialogFor(0);
    EXPECT_EQ(dialog->CaptionPanel->Caption(), QStringLiteral("       Sélection du port de communication"));
    EXPECT_EQ(dialog->selectBtn->text(), QStringLiteral("Sélectionner"));
    // The dialog must end between 0 and 20 pixels below the button's lower edge: it neither cuts
    // the button off nor leaves a large gap.
    EXPECT_GE(dialog->height(), dialog->selectBtn->geometry().bottom());
    EXPECT_LE(dialog->height(), dialog->selectBtn->geometry().bottom() + 20);
    // Even with an empty file name, loadLanguage sets the caption again, with fewer leading spaces
    // than at creation. The comparison counts those spaces.
    dialog->loadLanguage(QString());
    EXPECT_EQ(dialog->cancelBtn->text(), getCancelText());
    EXPECT_EQ(dialog->CaptionPanel->Caption(), QStringLiteral("     Sélection du port de communication"));
    QStringList names;
    // Both names are on this list, yet the next test sees the caption translated while the cancel
    // button keeps the text of getCancelText.
    dialog->getWithOutListForMultilanguage(&names);
    EXPECT_TRUE(names.contains(QStringLiteral("cancelBtn")));
    EXPECT_TRUE(names.contains(QStringLiteral("CaptionPanel")));
}

TEST_F(PortDialog, LanguageFileTranslatesTheDialogButNeverItsCancelButton)
{
    jovtest::TempEnv env;
    QStringList lines;
    // The language file is built from the dialog's own saved strings, so the test needs no
    // knowledge of the line format. "Annuler" must not appear among them.
    dialogFor(0)->saveStrings(&lines);
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Annuler")));
    for (QString &line : lines)
        line.replace(QStringLiteral("Sélectionner"), QStringLiteral("Select"))
            .replace(QStringLiteral("Sélection du port de communication"), QStringLiteral("Port selection"));
    const QString file = env.path() + QStringLiteral("/JOVpagers_EN.languagedll");
    ASSERT_TRUE(writeLanguageFile(file, lines));

    auto dialog = dialogFor(0);
    dialog->loadLanguage(file);
    EXPECT_EQ(dialog->selectBtn->text(), QStringLiteral("Select"));
    EXPECT_EQ(dialog->CaptionPanel->Caption(), QStringLiteral("     Port selection"));
    EXPECT_EQ(dialog->cancelBtn->text(), getCancelText());
}

TEST_F(PortDialog, SelectingACradleMovesThePortToIt)
{
    jovtest::TempEnv env;
    // Pseudo-terminals stand for the cradles' ports, so the port can really be opened without
    // hardware.
    jovtest::PtyPair first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    cradles.devices = {{first.slaveName(), "CRADLE1"}, {second.slaveName(), "CRADLE2"}};
    TSerialVorlo port;
    whenDialogShown([&](TcomPortSelectDlg &dialog) {
        // The row is found by its serial number because the order of the entries is not assumed.
        for (int i = 0; i < dialog.listBox->count(); ++i)
            if (dialog.listBox->item(i)->text().endsWith(QStringLiteral("CRADLE2")))
                dialog.listBox->setCurrentRow(i);
        dialog.selectBtn->click();
    });
    EXPECT_TRUE(selectCradlePort(port));
    EXPECT_TRUE(port.connected());
    EXPECT_EQ(port.portName(), second.slaveName());
    EXPECT_EQ(port.USBSerialNumber(), QStringLiteral("CRADLE2"));
    port.close();
}

TEST_F(PortDialog, CancelLeavesThePortAlone)
{
    cradles.devices = {{"/dev/ttyUSB60", "ONE"}};
    TSerialVorlo port;
    // Gives the port known values first, so that an unwanted write on cancel would show.
    port.setNumPort(2);
    port.setUSBSerialNumber(QStringLiteral("OLD"));
    whenDialogShown([](TcomPortSelectDlg &dialog) { dialog.cancelBtn->click(); });
    EXPECT_FALSE(selectCradlePort(port));
    EXPECT_EQ(port.numPort(), 2);
    EXPECT_EQ(port.USBSerialNumber(), QStringLiteral("OLD"));
}

TEST_F(PortDialog, APortThatDoesNotOpenIsReported)
{
    jovtest::TempEnv env;
    // The path names no device, so the choice in the dialog succeeds and only the opening
    // afterwards fails.
    const QString missing = QStringLiteral("/dev/jov-no-such-cradle");
    cradles.devices = {{missing, "GONE"}};
    TSerialVorlo port;
    // Must exist before selectCradlePort runs, so that the error box is answered and its request
    // recorded for the checks below.
    jovtest::MessageBoxAnswerer boxes;
    whenDialogShown([](TcomPortSelectDlg &dialog) {
        dialog.listBox->setCurrentRow(0);
        dialog.selectBtn->click();
    });
    EXPECT_FALSE(selectCradlePort(port));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().request.msgDlgType, mtError);
    EXPECT_TRUE(boxes.last().request.text.startsWith(
        QStringLiteral("Erreur lors de la tentative d'ouverture du port ") + missing));
    // Unlike after a cancel, the chosen serial number stays on the port although the call returned
    // false.
    EXPECT_EQ(port.USBSerialNumber(), QStringLiteral("GONE"));
}

} // namespace
