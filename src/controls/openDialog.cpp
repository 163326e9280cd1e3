/*
 * Runs a file dialog from the settings held in a component and stores the chosen path back in it.
 * Execute notes which window was active, lets choose build and run the dialog, then hands the
 * keyboard back. Two process-wide hooks can step in: one replaces the dialog altogether, the other
 * only its modal run. Settings must be filled in before Execute, since the dialog is built afresh
 * from them each time.
 */
#include "openDialog.h"

#include "controls/windowActivation.h"

#include <QDir>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// Being a function-local static, the hook exists from its first use, so it can be set even while
// other statics are being initialised.
TOpenDialogHook &openDialogHook()
{
    static TOpenDialogHook hook;
    return hook;
}

TFileDialogExecHook &fileDialogExecHook()
{
    static TFileDialogExecHook hook;
    return hook;
}

} // namespace

TFileDialogExecHook setFileDialogExecHook(TFileDialogExecHook hook)
{
    TFileDialogExecHook previous = std::move(fileDialogExecHook());
    fileDialogExecHook() = std::move(hook);
    return previous;
}

TOpenDialogHook setOpenDialogHook(TOpenDialogHook hook)
{
    TOpenDialogHook previous = std::move(openDialogHook());
    openDialogHook() = std::move(hook);
    return previous;
}

TOpenDialog::TOpenDialog(QObject *owner) : QObject(owner) {}

QString TOpenDialog::nameFilters() const
{
    // "A|*.bmp;*.jpg|B|*.txt" gives "A (*.bmp *.jpg);;B (*.txt)"; a last description without a
    // pattern is dropped.
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return filters.join(QStringLiteral(";;"));
}

bool TOpenDialog::Execute(QWidget *parent)
{
    // Noted before the dialog opens, because the dialog itself becomes the active window.
    QWidget *back = parent ? parent : QApplication::activeWindow();
    const bool chosen = choose(parent);
    // Once the dialog has gone the keys are back with the window that opened it.
    takeBackTheKeys(back);
    return chosen;
}

bool TOpenDialog::choose(QWidget *parent)
{
    if (openDialogHook())
        return openDialogHook()(*this);
    // A folder that is not there (a fresh home has no documents folder)
    // would be taken for a file name and land in the name field.
    const QString folder = InitialDir.isEmpty() || QFileInfo(InitialDir).isDir() ? InitialDir : QDir::homePath();
    QFileDialog dialog(parent, Title, folder);
    dialog.setAcceptMode(saveDialog ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(fileMustExist && !saveDialog ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (saveDialog)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!Filter.isEmpty())
        dialog.setNameFilter(nameFilters());
    // Only the bare name is proposed, so a folder in FileName does not override InitialDir; a name
    // with wildcards is a pattern, not a file.
    const QString name = QFileInfo(FileName).fileName();
    if (!name.isEmpty() && !name.contains(u'*') && !name.contains(u'?'))
        dialog.selectFile(name);
    if (!DefaultExt.contains(u'?') && !DefaultExt.contains(u'*'))
        dialog.setDefaultSuffix(DefaultExt);
    const int result = fileDialogExecHook() ? fileDialogExecHook()(dialog) : dialog.exec();
    // FileName keeps its former value on a cancel.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}
