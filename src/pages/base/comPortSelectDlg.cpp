/*
 * Lists the FTDI serial ports in a modal dialog and moves the caller's port to the one picked.
 * selectCradlePort() drives it all: it creates the dialog, loads its texts, fills the list, waits
 * for the answer, then parses the chosen line back into a COM number and a serial number. The
 * list's text is thus the only carrier of the choice, and it must stay readable by
 * parsePortListEntry(). Port numbers are 0-based in the port object and 1-based in the list.
 */
#include "comPortSelectDlg.h"

#include "link/SerialVorlo.h"
#include "link/portOpenError.h"

#include "controls/JOVListBox.h"
#include "controls/colors.h"
#include "pages/base/messageForm.h"
#include "platform/serialPortNames.h"
#include "texts/applicationTexts.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

const QString captionBlanksAtCreation = QStringLiteral("       ");
const QString captionBlanksAfterLanguage = QStringLiteral("     ");
constexpr int buttonsBottomMargin = 10;

// The form is the button's parent and so frees it; the modal result is what ShowModal() gives back
// after a click.
QPushButton *dialogButton(TmodelForm *form, const char *name, const QString &caption, int result)
{
    auto *button = new QPushButton(caption, form);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    form->setButtonModalResult(button, result);
    return button;
}

} // namespace

TcomPortSelectDlg::TcomPortSelectDlg(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("comPortSelectDlg"));
    setSize(440, 396);

    Label1 = new QLabel(QStringLiteral("Port et identificateur unique de chaque support de programmation :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 38, 408, 18);

    listBox = new TJOVListBox(this);
    listBox->setObjectName(QStringLiteral("listBox"));
    listBox->setGeometry(16, 60, 408, 280);
    listBox->MouseTracking = true;
    listBox->MouseTrackingColor = colorFromBGR(clSkyBlue);
    listBox->MouseTrackingFontColor = colorFromBGR(clBlack);
    listBox->setStyle(TListBoxStyle::lbStandard);
    // The selection handler uses selectBtn without a null test, so nothing may change the list's
    // selection before that button has been created further down.
    listBox->OnItemIndexChange = [this](TJOVListBox *) { listBoxItemIndexChange(); };
    listBox->OnDblClick = [this](TJOVListBox *) { listBoxDblClick(); };
    // A selection made with the mouse or the keys counts as well.
    connect(listBox, &QListWidget::itemSelectionChanged, this, [this] { listBoxItemIndexChange(); });

    selectBtn = dialogButton(this, "selectBtn", QStringLiteral("Sélectionner"), mrYes);
    cancelBtn = dialogButton(this, "cancelBtn", QStringLiteral("Annuler"), mrCancel);
    setEscapeButton(cancelBtn);
    selectBtn->setGeometry(216, 350, 100, 30);
    cancelBtn->setGeometry(324, 350, 100, 30);

    // No size rule until shown.
    OnCanResize = nullptr;
    setWindowTitle(QStringLiteral("Sélection du port de communication"));
    CaptionPanel->setCaption(captionBlanksAtCreation + windowTitle());
    // Done once both buttons exist, since a change of index can run the handler that enables
    // selectBtn.
    listBox->setItemIndex(-1);
    // The window ends just below its buttons.
    setSize(width(), selectBtn->y() + selectBtn->height() + buttonsBottomMargin + bottomBorder->height());
    titleIcon->hide();
    setCaptionIndent(4);
}

void TcomPortSelectDlg::FormShow()
{
    // The base class may still place the window here; the rule installed afterwards refuses size
    // changes while the window is visible.
    ThelpToolForm::FormShow();
    OnCanResize = [this](TmodelForm *, int &newWidth, int &newHeight) {
        return FormCanResize(newWidth, newHeight);
    };
}

void TcomPortSelectDlg::initListBox(int portNumber)
{
    QStringList entries;
    TSerialVorlo::getFTDISerialPortsList(&entries);
    listBox->clear();
    listBox->addItems(entries);
    int selected = -1;
    for (int i = 0; i < entries.size(); ++i) {
        int comNumber = 0;
        QString serialNumber;
        // COM5 matches a portNumber of 4. If no entry matches, selected stays -1 and the user has
        // to pick a line.
        if (TSerialVorlo::parsePortListEntry(entries[i], comNumber, serialNumber) && comNumber == portNumber + 1) {
            selected = i;
            break;
        }
    }
    listBox->setItemIndex(selected);
}

void TcomPortSelectDlg::loadLanguage(const QString &fileName)
{
    ThelpToolForm::loadLanguage(fileName);
    // Comes after the language block so that the common cancel text wins over one found in the
    // file.
    cancelBtn->setText(getCancelText());
    CaptionPanel->setCaption(captionBlanksAfterLanguage + windowTitle());
}

void TcomPortSelectDlg::getWithOutListForMultilanguage(QStringList *list)
{
    ThelpToolForm::getWithOutListForMultilanguage(list);
    // The button's text comes from getCancelText(), so it is kept out of the saved strings.
    if (list)
        list->append(cancelBtn->objectName());
}

void TcomPortSelectDlg::listBoxItemIndexChange()
{
    selectBtn->setEnabled(!listBox->selectedItems().isEmpty());
}

void TcomPortSelectDlg::listBoxDblClick()
{
    // Going through the button gives a double-click the same mrYes result as a click, and nothing
    // happens while no line is selected.
    if (selectBtn->isEnabled())
        selectBtn->click();
}

bool selectCradlePort(TSerialVorlo &port, const QString &languageFile)
{
    std::unique_ptr<TcomPortSelectDlg> dialog(TmodelForm::create<TcomPortSelectDlg>(nullptr));
    dialog->loadLanguage(languageFile);
    dialog->initListBox(port.numPort());
    // Leaving the dialog without mrYes returns before the port is touched, so an open connection
    // stays as it was.
    if (dialog->ShowModal() != mrYes)
        return false;
    const QList<QListWidgetItem *> chosen = dialog->listBox->selectedItems();
    int comNumber = 0;
    QString serialNumber;
    if (chosen.isEmpty() || !TSerialVorlo::parsePortListEntry(chosen.first()->text(), comNumber, serialNumber))
        return false;
    // The chosen items belong to the dialog's list and must not be used after this; the number and
    // serial text were taken out beforehand.
    dialog.reset();

    if (port.connected())
        port.close();
    // COM5 is stored as 4. The port keeps the new number and serial number even when opening it
    // fails.
    port.setNumPort(comNumber - 1);
    port.setUSBSerialNumber(serialNumber);
    port.open();
    if (!port.connected()) {
        showMessageForm(jov::link::portOpenErrorText(port), mtError);
        return false;
    }
    return true;
}
