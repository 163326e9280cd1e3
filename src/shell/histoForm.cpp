/*
 * Builds and drives the window that shows a history or a comparison report, then saves or prints
 * what it holds. CreateWithTitleIndex constructs the form, loads its texts, brings the title list
 * to four entries and then applies the title index, which selects the caption, the picture and the
 * file ending used for saving. The caller fills editeur, plus diffXml and diffExtension for a
 * comparison, before calling showModalOrHook. Three hooks kept here can stand in for the modal
 * show, the save dialog and the print dialog; while one is empty, the real window is used.
 */
#include "histoForm.h"

#include "commandGlyphs.h"
#include "mainDataModule.h"
#include "richText.h"

#include "controls/StringsMemory.h"
#include "controls/windowActivation.h"
#include "pages/base/messageForm.h"
#include "platform/safeFiles.h"
#include "platform/xml.h"
#include "texts/applicationTexts.h"
#include "texts/linuxTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

#include <utility>

// A QPointer, so it turns null by itself when the window is destroyed. CreateWithTitleIndex sets
// it as its last step; a form built through TmodelForm::create alone is not recorded here.
QPointer<ThistoForm> histoForm;

namespace {

ThistoFormShowHook showHook;
ThistoSaveDialogHook saveDialogHook;
ThistoPrintDialogHook printDialogHook;

// Leads the caption in setTitleIndex; printTo trims it off again for the document name.
const QString captionBlanks = QStringLiteral("     ");
constexpr int margin = 8;
constexpr int editorTop = 64;
constexpr int editorWidth = 640;
constexpr int editorHeight = 420;
constexpr int buttonWidth = 100;
constexpr int buttonHeight = 28;

// The commands whose glyphs the titles show, by title index.
const char *const titleCommands[] = {"histoMsgAction", "histoMsgTXAction", "histoEventAction", "persoCompareAction"};
// Has no entry for compareTitle: saveExtension must answer that index before it looks in here.
const char *const titleExtensions[] = {"msg.log.rtf", "msgTX.log.rtf", "event.log.rtf"};

// French titles in title index order. They fill the list at construction and later replace entries
// that a language file leaves out.
QStringList builtInTitles()
{
    return {QStringLiteral("Historique des messages reçus"), QStringLiteral("Historique des messages émis"),
            QStringLiteral("Historique des évènements")};
}

// The parent owns the button it returns, so nobody has to delete it.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A history goes where the user chose, as a personalisation does: whole or
// not at all, links followed, and never over a folder, a pipe or a device.
bool writeFileAtomically(const QString &fileName, const QByteArray &bytes)
{
    return jov::platform::writeFileWhole(fileName, bytes);
}

} // namespace

// Lays out the children at fixed places; FormCreate later derives the window size from them. Texts
// set here are defaults until CreateWithTitleIndex loads the language file.
ThistoForm::ThistoForm(QWidget *owner)
    : ThelpToolForm(owner)
{
    setObjectName(QStringLiteral("histoForm"));
    OnCanResize = nullptr;
    histoFormStrings = new TStringsMemory(this);
    histoFormStrings->setObjectName(QStringLiteral("histoFormStrings"));
    histoFormStrings->setContenu(builtInTitles());

    image = new QLabel(this);
    image->setObjectName(QStringLiteral("image"));
    image->setGeometry(margin, 29, 32, 32);

    editeur = new QTextEdit(this);
    editeur->setObjectName(QStringLiteral("editeur"));
    editeur->setReadOnly(true);
    editeur->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a history record stays on one line however long its message is.
    editeur->setLineWrapMode(QTextEdit::NoWrap);
    editeur->setTabStopDistance(48);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    editeur->document()->setDefaultFont(font);
    editeur->setGeometry(margin, editorTop, editorWidth, editorHeight);

    // The buttons are placed from the right edge, 8 + 640 = 648: closeBtn starts at 548, saveBtn
    // at 440 and printBtn at 332, all at height 64 + 420 + 8 = 492.
    const int buttonsTop = editorTop + editorHeight + margin;
    printBtn = button(this, "printBtn", QStringLiteral("Imprimer"));
    saveBtn = button(this, "saveBtn", QStringLiteral("Sauvegarder"));
    closeBtn = button(this, "closeBtn", QStringLiteral("Fermer"));
    setEscapeButton(closeBtn);
    const int right = margin + editorWidth;
    closeBtn->setGeometry(right - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    saveBtn->setGeometry(right - 2 * buttonWidth - margin, buttonsTop, buttonWidth, buttonHeight);
    printBtn->setGeometry(right - 3 * buttonWidth - 2 * margin, buttonsTop, buttonWidth, buttonHeight);
    connect(closeBtn, &QPushButton::clicked, this, [this] { closeBtnClick(); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { saveBtnClick(); });
    connect(printBtn, &QPushButton::clicked, this, [this] { printBtnClick(); });
}

ThistoForm::~ThistoForm()
{
    // The child widgets still exist at this point, since Qt deletes them later, in the base
    // destructor.
    FormDestroy();
}

void ThistoForm::FormCreate()
{
    ThelpToolForm::FormCreate();
    removeTitleIcon();
    // Below the buttons the same margin as between the caption bar and the
    // editor; beside the editor its left margin on both sides.
    const int captionHeight = CaptionPanel ? CaptionPanel->height() : 25;
    // With the constructor's layout and a caption bar of 25, this gives a width of 640 + 16 = 656
    // and a height of 492 + 28 + 64 - 25 = 559.
    setSize(editeur->width() + 2 * editeur->x(),
            closeBtn->y() + closeBtn->height() + editeur->y() - captionHeight);
}

ThistoForm *ThistoForm::CreateWithTitleIndex(QWidget *owner, const QString &languageFile, int titleIndex)
{
    ThistoForm *form = TmodelForm::create<ThistoForm>(owner);
    form->loadLanguage(languageFile);
    form->closeBtn->setText(getApplicationString(9));
    // Stays empty when the data module or its command is absent; it is appended all the same, so
    // that index 3 exists.
    QString compareCaption;
    if (mainDataModule)
        if (QAction *command = mainDataModule->action(QStringLiteral("persoCompareAction")))
            compareCaption = command->text();
    // A language file may carry a list written with the compare title in it,
    // or a shorter one: the history titles are the first three, French where
    // the file has none.
    QStringList &titles = form->histoFormStrings->contenu();
    // Cuts the list to three titles, then fills it to three. A file with one title keeps it and
    // gets french[1] and french[2].
    while (titles.size() > compareTitle)
        titles.removeLast();
    const QStringList french = builtInTitles();
    while (titles.size() < compareTitle)
        titles.append(french[titles.size()]);
    titles.append(compareCaption);
    // Must follow the appends above: setTitleIndex checks the index against the list, and with
    // three titles a comparison would fall back to 0.
    form->setTitleIndex(titleIndex);
    histoForm = form;
    return form;
}

void ThistoForm::setTitleIndex(int index)
{
    const QStringList &titles = histoFormStrings->contenu();
    // This check also guards the titleCommands lookup below, which has four entries like the
    // completed list.
    if (index < 0 || index >= titles.size())
        index = 0;
    FTitleIndex = index;
    setCaption(captionBlanks + titles[index]);
    const QWidget *owner = parentWidget();
    image->setPixmap(QPixmap::fromImage(
        commandTitlePicture(titleCommands[index], 32, (owner ? owner : this)->palette().color(QPalette::Window))));
}

void ThistoForm::getWithOutListForMultilanguage(QStringList *list)
{
    ThelpToolForm::getWithOutListForMultilanguage(list);
    // The caption of closeBtn comes from application string 9 in CreateWithTitleIndex.
    if (list)
        *list << QStringLiteral("editeur") << QStringLiteral("closeBtn");
}

QString ThistoForm::saveExtension() const
{
    if (FTitleIndex == compareTitle)
        return diffExtension;
    return QLatin1String(titleExtensions[FTitleIndex]);
}

// Asks for a name, completes its ending, confirms an overwrite and saves. Cancelling or refusing
// ends the call with nothing written; a failed write shows an error message.
void ThistoForm::saveBtnClick()
{
    const bool comparison = FTitleIndex == compareTitle;
    const QString extension = saveExtension();
    const QString filter = getApplicationString(comparison ? 129 : 128) + QStringLiteral("|*.") + extension;
    const QString title = comparison ? getApplicationString(130) : saveDialogTitle;
    QString fileName = QStringLiteral("*");
    bool chosen;
    if (saveDialogHook) {
        chosen = saveDialogHook(title, filter, extension, fileName);
    } else {
        // The hook gets the filter as "description|*.ending"; Qt wants "description (*.ending)",
        // so the description is cut out and the pattern rebuilt.
        const QString description = filter.section(u'|', 0, 0);
        fileName = QFileDialog::getSaveFileName(this, title, QString(),
                                                description + QStringLiteral(" (*.") + extension + u')', nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        chosen = !fileName.isEmpty();
    }
    // Runs before the test for a cancelled dialog, so both outcomes pass through it.
    takeBackTheKeys(this);
    if (!chosen || fileName.isEmpty())
        return;
    // The existence test needs the final name, so the ending is added first: "june" becomes
    // "june.msg.log.rtf" for received messages. That is also why the dialog's own overwrite
    // question is turned off.
    if (!fileName.endsWith(u'.' + extension, Qt::CaseInsensitive))
        fileName += u'.' + extension;
    const QFileInfo info(fileName);
    if (info.exists()
        && showConfirmationForm(formatApplicationString(79, {info.fileName()}), TMDbtn_NoBtn) != mrYes)
        return;
    if (!saveTo(fileName))
        showMessageForm(getApplicationString(70), mtError);
}

bool ThistoForm::saveTo(const QString &fileName)
{
    if (FTitleIndex != compareTitle)
        return writeFileAtomically(fileName, documentToRtf(*editeur->document()));
    // The comparison is saved from diffXml, not from the editor. Text that does not parse returns
    // false before any file is touched.
    const auto document = jov::platform::xml::Document::parse(diffXml.toUtf8());
    return document && writeFileAtomically(fileName, document->toBytes(true));
}

void ThistoForm::printBtnClick()
{
    QPrinter printer;
    bool accepted;
    if (printDialogHook) {
        accepted = printDialogHook(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    takeBackTheKeys(this);
    if (!accepted)
        return;
    // Without a printer the dialog still closes on its print button, and the
    // printer it gives can print nowhere (no printer name, no file).
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty()) {
        showMessageForm(getLinuxString(ltNothingPrinted), mtError);
        return;
    }
    printTo(printer);
}

void ThistoForm::printTo(QPrinter &printer)
{
    printer.setDocName(Caption().trimmed());
    editeur->document()->print(&printer);
}

void ThistoForm::closeBtnClick()
{
    close();
}

void ThistoForm::showModalOrHook()
{
    // Filling the editor can leave the cursor at the end; this opens the report at its top, for
    // the hook as well.
    editeur->moveCursor(QTextCursor::Start);
    editeur->ensureCursorVisible();
    if (showHook)
        showHook(*this);
    else
        ShowModal();
}

ThistoFormShowHook setHistoFormShowHook(ThistoFormShowHook hook)
{
    // Stores the new hook and hands back the old one, which a caller can pass in again to restore
    // it.
    return std::exchange(showHook, std::move(hook));
}

ThistoSaveDialogHook setHistoSaveDialogHook(ThistoSaveDialogHook hook)
{
    return std::exchange(saveDialogHook, std::move(hook));
}

ThistoPrintDialogHook setHistoPrintDialogHook(ThistoPrintDialogHook hook)
{
    return std::exchange(printDialogHook, std::move(hook));
}
