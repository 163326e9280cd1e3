#pragma once
// TOpenDialog: the file-open (or save) dialog of a window, kept as a component with
// its title, filter, default extension, initial folder and chosen file
// name, and shown only when asked (Execute).
//
// The filter is written "description|pattern" with further pairs after
// more "|" ("Fichiers BMP|*.BMP").
//
// Tests answer the dialog through setOpenDialogHook: the hook gets the
// component in place of the window and returns whether a file was chosen
// (after setting FileName). setFileDialogExecHook keeps the window as it is
// built and replaces only its modal run.
#include <QObject>
#include <QString>

#include <functional>

class QFileDialog;
class QWidget;

class TOpenDialog : public QObject
{
    Q_OBJECT
public:
    explicit TOpenDialog(QObject *owner = nullptr);

    QString Title;
    QString Filter;
    // Without a dot ("bmp", "JOVsoftrev?").
    QString DefaultExt;
    QString InitialDir;
    QString FileName;
    // The chosen file must exist.
    bool fileMustExist = true;
    // A dialog that names a file to write (the caller asks before replacing
    // an existing one).
    bool saveDialog = false;

    // Shows the dialog over parent; true when a file was chosen (FileName
    // then names it with its folder). It opens in InitialDir, or in the
    // home folder when InitialDir names no existing folder. Once it has
    // gone, the keys are back with the window that opened it.
    bool Execute(QWidget *parent = nullptr);

    // The filter as the window system's dialog wants it
    // ("Fichiers BMP (*.BMP)").
    QString nameFilters() const;

private:
    bool choose(QWidget *parent);
};

using TOpenDialogHook = std::function<bool(TOpenDialog &dialog)>;
// Replaces the window of every open dialog; an empty hook restores it.
// Returns the previous hook.
TOpenDialogHook setOpenDialogHook(TOpenDialogHook hook);

// Replaces the modal run of the window of every open dialog: the hook gets
// the window ready to be shown and returns its result (QDialog::Accepted
// with a file selected, or Rejected). An empty hook restores the modal run.
// Returns the previous hook.
using TFileDialogExecHook = std::function<int(QFileDialog &dialog)>;
TFileDialogExecHook setFileDialogExecHook(TFileDialogExecHook hook);
