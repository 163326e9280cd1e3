/*
 * Builds the release-notes window and shows it modally. FormCreate makes the memo that loadFile
 * fills, so the form has to be created through TmodelForm::create before fileName is set and the
 * notes are loaded. showVersionHistory runs that whole sequence for one language, and
 * showVersionInfoModal passes the finished window either to an installed hook or to its real modal
 * loop.
 */
#include "versionInfoForm.h"


#include "services/rtfText.h"
#include "texts/applicationTexts.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>

namespace {
TversionInfoHook &versionInfoHook()
{
    static TversionInfoHook hook;
    return hook;
}
} // namespace

TversionInfoForm::TversionInfoForm(QWidget *owner)
    : ThelpToolForm(owner)
{
}

void TversionInfoForm::FormCreate()
{
    ThelpToolForm::FormCreate();
    setObjectName(QStringLiteral("versionInfoForm"));
    resize(620, 480);
    versionInfoMemo = new QTextEdit(this);
    versionInfoMemo->setObjectName(QStringLiteral("versionInfoMemo"));
    versionInfoMemo->setReadOnly(true);
    versionInfoMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo ends at y = 35 + 385 = 420 and the button spans 440 to 466, inside the 480-pixel
    // height.
    versionInfoMemo->setGeometry(10, 35, 600, 385);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    // 15 pixels lower than designed.
    OkBtn->setGeometry(265, 425 + 15, 90, 26);
    setButtonModalResult(OkBtn, mrOk);
    setOnlyWayOut(OkBtn);
    setHelpTitle(getApplicationString(301));
}

void TversionInfoForm::FormShow()
{
    if (Timer1)
        centreOnActiveWindow(*this);
    ThelpToolForm::FormShow();
}

bool TversionInfoForm::loadFile()
{
    QString text;
    // The tests run left to right, so the RTF reader only gets the name of an existing regular
    // file. It fills a local text, which keeps a failed load from touching the memo.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile() || !jov::services::loadRtfFile(fileName, text))
        return false;
    versionInfoMemo->setPlainText(text);
    return true;
}

QString versionInfoNotFoundText()
{
    return QStringLiteral("Fichier d'information non trouvé ! / Information file not found !");
}

QString versionInfoFileName(const QString &programFolder, bool french)
{
    QString folder = programFolder;
    // Adds a slash only where one is needed: "/opt/p" in French gives "/opt/p/versionInfo_fr.rtf".
    // An empty folder stays empty, which makes the name relative.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("versionInfo_") + (french ? QStringLiteral("fr") : QStringLiteral("gb"))
           + QStringLiteral(".rtf");
}

TversionInfoHook setVersionInfoHook(TversionInfoHook hook)
{
    TversionInfoHook previous = std::move(versionInfoHook());
    versionInfoHook() = std::move(hook);
    return previous;
}

int showVersionInfoModal(TversionInfoForm &form)
{
    // Works on a copy, so a hook that calls setVersionInfoHook while running doesn't destroy
    // itself.
    const TversionInfoHook hook = versionInfoHook();
    return hook ? hook(form) : form.ShowModal();
}

void showVersionHistory(const QString &programFolder, bool french)
{
    // If the form is destroyed during its modal show, the QPointer turns null and the delete below
    // does nothing.
    QPointer<TversionInfoForm> form = TmodelForm::create<TversionInfoForm>(nullptr);
    form->fileName = versionInfoFileName(programFolder, french);
    if (!form->loadFile())
        form->versionInfoMemo->setPlainText(versionInfoNotFoundText());
    showVersionInfoModal(*form);
    delete form.data();
}
