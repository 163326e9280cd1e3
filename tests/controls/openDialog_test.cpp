// The file dialog as the window system shows it: where it opens and what its
// name field holds.
#include "controls/openDialog.h"

#include "support/tempenv.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

struct Shown
{
    QString folder;
    QString nameField;
};

// Runs the dialog's window without showing it; what it was ready to show.
Shown shownBy(TOpenDialog &dialog)
{
    Shown shown;
    const TFileDialogExecHook previous = setFileDialogExecHook([&shown](QFileDialog &window) {
        shown.folder = window.directory().absolutePath();
        if (auto *name = window.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            shown.nameField = name->text();
        return int(QDialog::Rejected);
    });
    dialog.Execute();
    setFileDialogExecHook(previous);
    return shown;
}

} // namespace

TEST(OpenDialogWindow, OpensInTheFolderGivenOrAtHomeWhenItIsNotThere)
{
    const jovtest::TempEnv env;
    const QString home = QDir(env.path()).absolutePath();
    ASSERT_TRUE(QDir(home).mkpath(QStringLiteral("perso")));
    const struct
    {
        const char *folder; // under the home folder
        const char *fileName;
        bool saveDialog;
        const char *expectedFolder;
        const char *expectedName;
    } cases[] = {
        // A fresh home: no documents folder.
        {"Documents", "*", true, "", ""},
        {"Documents", "*.vorlo3r2.rev2", false, "", ""},
        {"Documents", "ma perso.vorlo3r2.rev2", true, "", "ma perso.vorlo3r2.rev2"},
        {"perso", "*", true, "perso", ""},
        {"perso", "ma perso.vorlo3r2.rev2", true, "perso", "ma perso.vorlo3r2.rev2"},
        // A file where the folder should be.
        {"perso/a file", "*", false, "", ""},
    };
    QFile file(home + QStringLiteral("/perso/a file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " / " + c.fileName);
        TOpenDialog dialog;
        dialog.Title = QStringLiteral("Enregistrer la configuration");
        dialog.Filter = QStringLiteral("Personnalisations|*.vorlo3r2.rev2");
        dialog.DefaultExt = QStringLiteral("vorlo3r2.rev2");
        dialog.saveDialog = c.saveDialog;
        dialog.InitialDir = home + u'/' + QLatin1String(c.folder);
        dialog.FileName = QLatin1String(c.fileName);
        const Shown shown = shownBy(dialog);
        const QString expectedFolder = *c.expectedFolder ? home + u'/' + QLatin1String(c.expectedFolder) : home;
        EXPECT_EQ(shown.folder.toStdString(), expectedFolder.toStdString());
        EXPECT_EQ(shown.nameField.toStdString(), std::string(c.expectedName));
    }
}
