// The personalisation-file commands of the program: open, import, save,
// save as and save as the model's default personalisation.
#include "shellCommandsFixture.h"
#include "menuClicks.h"

#include "controls/multilanguage.h"
#include "device/identite.h"
#include "shell/defaultPerso.h"
#include "shell/gridShellPage.h"
#include "pages/general/musicGridFrame.h"

#include "texts/linuxTexts.h"

#include <QLabel>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace {

using shelltest::app;
using shelltest::ShellCommands;

// The program's texts mark the place of a value with "%s", so the expected message is built from
// the same text the program shows. A text without "%s" comes back unchanged, and one with several
// has each replaced by the same value.
QString appWith(int index, const QString &value)
{
    QString text = app(index);
    text.replace(QStringLiteral("%s"), value);
    return text;
}

using PersoCommands = ShellCommands;

// chosenFiles stands for the user's choice in the file dialog, and boxes and dialogs record what
// the command showed. The tempo of 77 exists only in the file written here, so finding it in the
// image shows that the file's contents were loaded and not just its name taken.
TEST_F(PersoCommands, OpenLoadsAFileOfTheModel)
{
    form().selectSoftMode(SMVorlo3r2, false);
    const QString file = persoFile(SMVorlo3r2, QStringLiteral("pager"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(77); });
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(72)});
    EXPECT_EQ(image().tempoRSSIEnVeille(), 77);
    EXPECT_EQ(form().persoFileName, file);
    EXPECT_EQ(form().persoFileNameLabel->text(), file);
    EXPECT_FALSE(form().persoModified);
    // Opening a file also stores its folder for this model.
    EXPECT_EQ(readModeCustomPath(SMVorlo3r2, QString()), files.absolutePath());
    // The dialog offered the model's files, its name in the filter.
    ASSERT_EQ(dialogs.size(), 1);
    // The dialog gets the stored template with "%s" already replaced by the model's name and the
    // file pattern added after the bar.
    EXPECT_EQ(dialogs[0], QStringLiteral("Personnalisations \"%1\"|*.vorlo3r2.rev2").arg(module().vorloName(3)));
    EXPECT_EQ(dialogExtensions[0], QStringLiteral("vorlo3r2.rev2"));
    // The template stays in the dialog for the next command.
    EXPECT_EQ(form().OpenCustomFileDialog->Filter, QStringLiteral("Personnalisations \"%s\""));
}

// One good file is opened first, so that there is a name to lose. Each refused file then meets an
// image holding an unsaved edit, and the image bytes, the modified flag and the name must all come
// through the refusal unchanged.
TEST_F(PersoCommands, ARefusedFileLeavesTheImageTheNameAndTheFlagAlone)
{
    form().selectSoftMode(SMVorlo3r2, false);
    const QString good = persoFile(SMVorlo3r2, QStringLiteral("kept"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(55); });
    chosenFiles = {good};
    ASSERT_TRUE(execute("openFileAction"));

    const QString damaged = files.filePath(QStringLiteral("damaged.vorlo3r2.rev2"));
    {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The JOV and perso elements are never closed, so this is XML that breaks off in the
        // middle.
        out.write("<?xml version=\"1.0\"?><JOV><perso><produit id=\"1\"/>");
    }
    // A file of model 1 under model 3's name.
    const QString otherModel = files.filePath(QStringLiteral("other.vorlo3r2.rev2"));
    // The file itself is well formed and its ending is right for model 3. Only its contents tell
    // that it belongs to model 1, which is why the message expected below is 69, with model 1's
    // name, and not the one for a wrong ending.
    ASSERT_TRUE(savePersoFile(otherModel, *TVorloE2P::create(SMVorloWP), QString()).ok());
    struct Case
    {
        const char *what;
        QString file;
        QString message;
    };
    // A folder and a named pipe under a personalisation's name: said to be
    // no regular file (the pipe is never opened, so nothing waits on it).
    const QString folder = files.filePath(QStringLiteral("folder.vorlo3r2.rev2"));
    ASSERT_TRUE(files.mkdir(QStringLiteral("folder.vorlo3r2.rev2")));
    const QString pipe = files.filePath(QStringLiteral("pipe.vorlo3r2.rev2"));
    // encodeName turns the path into the bytes the system call takes. The temporary array it
    // returns lives until the call is over, so the pointer from constData() stays valid for
    // mkfifo.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // The message tells which check refused the file. "x.vorloW.rev2" is never created, yet it
    // must give 77 (wrong ending) and not 67 (missing): the ending is looked at before the file is
    // looked for.
    const Case cases[] = {
        {"damaged", damaged, app(68)},
        {"another model's", otherModel, appWith(69, module().vorloName(1))},
        {"wrong ending", files.filePath(QStringLiteral("x.vorloW.rev2")), appWith(77, module().vorloName(3))},
        {"missing", files.filePath(QStringLiteral("gone.vorlo3r2.rev2")), app(67)},
        {"a folder", folder, getLinuxString(ltNotARegularFile).arg(folder)},
        {"a pipe", pipe, getLinuxString(ltNotARegularFile).arg(pipe)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        image().setTempoRSSIEnVeille(66); // an edit not yet saved
        form().persoModified = true;
        // Taken after the edit to 66, so the comparison below fails if the refused open brings
        // back the 55 of the file opened before as well as if it loads something new.
        const QByteArray before = imageBytes();
        boxes.clear();
        chosenFiles = {c.file};
        ASSERT_TRUE(execute("openFileAction"));
        // The question before replacing the modified personalisation, then
        // the refusal.
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[1].text, c.message);
        EXPECT_EQ(boxes[1].msgDlgType, int(mtError));
        EXPECT_EQ(imageBytes(), before);
        EXPECT_TRUE(form().persoModified);
        EXPECT_EQ(form().persoFileName, good);
    }
}

// The same question guards opening a file and reading a pager. On No the command must end before
// its first effect: no file dialog, no exchange on the serial line, and the edit of 12 with its
// flag still there.
TEST_F(PersoCommands, AModifiedPersonalisationIsReplacedOnlyOnYes)
{
    form().selectSoftMode(SMVorlo3r2, false);
    const QString file = persoFile(SMVorlo3r2, QStringLiteral("p"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(77); });
    for (const char *name : {"openFileAction", "readE2PAction"}) {
        SCOPED_TRACE(name);
        image().setTempoRSSIEnVeille(12);
        form().persoModified = true;
        boxes.clear();
        dialogs.clear();
        answers = {mrNo};
        // A file is offered even though no dialog is expected. If the command went on in spite of
        // No, the 77 of this file would reach the image and show up in the checks.
        chosenFiles = {file};
        ASSERT_TRUE(execute(name));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].text, app(1) + QStringLiteral(" ") + app(3));
        EXPECT_TRUE(dialogs.isEmpty());
        // Looked at straight after the command, without waiting for idle: a read that had started
        // would have taken the serial machine out of ERepos.
        EXPECT_EQ(objects.serialModule->RXFctMachine()->etat(), ERepos);
        EXPECT_EQ(image().tempoRSSIEnVeille(), 12);
        EXPECT_TRUE(form().persoModified);
    }
    // The flag is still set from the last round of the loop, so this open meets the question
    // again, and now the answer lets it through to the file.
    answers = {mrYes};
    chosenFiles = {file};
    boxes.clear();
    ASSERT_TRUE(execute("openFileAction"));
    EXPECT_EQ(boxTexts(), (QStringList{app(1) + QStringLiteral(" ") + app(3), app(72)}));
    EXPECT_EQ(image().tempoRSSIEnVeille(), 77);
    EXPECT_FALSE(form().persoModified);
}

// A selected ring tone belongs to the personalisation it was selected in. A successful open or
// import must drop it (-1), a load refused by the user must keep it, and a grid set up again after
// a model change starts at tone 1.
TEST_F(PersoCommands, OpenImportAndModelChangeStartWithNoRingToneSelected)
{
    constexpr TSoftMode target = SMVorlo3_128_3G; // imports model 10
    form().selectSoftMode(target, false);
    auto *ringTones = gridPageAs<TmusicGridFrame>(form().catalogPage(QStringLiteral("musicGridFrame")));
    ASSERT_NE(ringTones, nullptr);
    ringTones->initGrid();
    struct Case
    {
        const char *command;
        QString file;
    };
    // Both files are written while this list is built, before the first round runs. The import
    // case uses a file of model 10, one of the target's sources.
    for (const Case &c : {Case{"openFileAction", persoFile(target, QStringLiteral("own"))},
                          Case{"importFileAction", persoFile(SMVorlo3_128ti, QStringLiteral("older"))}}) {
        SCOPED_TRACE(c.command);
        ringTones->selectMelody(5);
        // Without a real selection at this point, the -1 expected after the command would prove
        // nothing.
        ASSERT_EQ(ringTones->selectedMelody(), 5);
        chosenFiles = {c.file};
        boxes.clear();
        ASSERT_TRUE(execute(c.command));
        EXPECT_EQ(boxTexts(), QStringList{app(72)});
        EXPECT_EQ(ringTones->selectedMelody(), -1);
    }
    // A personalisation kept (No to the question) keeps the selection.
    ringTones->selectMelody(5);
    form().persoModified = true;
    // No at the question ends the command before it loads anything, so tone 5 must still be
    // selected although a valid file was on offer.
    answers = {mrNo};
    chosenFiles = {persoFile(target, QStringLiteral("other"))};
    ASSERT_TRUE(execute("openFileAction"));
    EXPECT_EQ(ringTones->selectedMelody(), 5);

    // Another model's ring tones start from the first one again.
    form().persoModified = false;
    form().selectSoftMode(SMVorlo3r2, false);
    ringTones->initGrid();
    // Tones are numbered from 1 here. A 5 at this point would mean that the selection made for the
    // previous model had survived.
    EXPECT_EQ(ringTones->selectedMelody(), 1);
}

// An import has two gates: the file's ending must be one of a source model, and its contents must
// be of a source model too. The first loop passes both for each source, the second passes the
// ending and fails on the contents, and the last case fails on the ending.
TEST_F(PersoCommands, ImportTakesTheFilesOfEachImportSource)
{
    constexpr TSoftMode target = SMVorlo3_128_3G; // imports 10, 26, 27, 30
    for (int source : {10, 26, 27, 30}) {
        SCOPED_TRACE(source);
        form().selectSoftMode(target, false);
        const QString file = persoFile(TSoftMode(source), QStringLiteral("from%1").arg(source),
                                       [](TVorloE2P &e) { e.setTempoRSSIEnVeille(91); });
        boxes.clear();
        dialogs.clear();
        chosenFiles = {file};
        ASSERT_TRUE(execute("importFileAction"));
        EXPECT_EQ(boxTexts(), QStringList{app(72)});
        EXPECT_EQ(int(form().currentSoftMode()), int(target));
        EXPECT_EQ(image().tempoRSSIEnVeille(), 91);
        // The tempo is 91 in every round, so this is the check that ties the result to the file of
        // the current source.
        EXPECT_EQ(int(form().importedSoftMode), source);
        EXPECT_TRUE(form().persoFileName.isEmpty()) << "another model's file is no file of this one";
        ASSERT_EQ(dialogs.size(), 1);
        // Each source gives a description and a pattern joined by a bar, and the pairs are joined
        // by bars as well: 4 sources make 8 parts with 7 bars between them.
        EXPECT_EQ(dialogs[0].count(u'|'), 7) << "one filter per source";
        // The sources have different endings, so the default extension holds only the part they
        // share. With a single source it is the full ending, as the next test shows.
        EXPECT_EQ(dialogExtensions[0], QStringLiteral(".rev2"));
    }
    // A file of the model itself, and one of a model it does not import,
    // under an importable name.
    form().selectSoftMode(target, false);
    // The target shares the ending "vorlo3-128.rev2" with model 10, one of its sources, so a file
    // of its own can get past the check of the name and has to be refused by its contents.
    const QString own = persoFile(target, QStringLiteral("own"));
    // The name carries the ending of model 26, which the target imports, while the contents are of
    // model 24, which it does not.
    const QString foreign = files.filePath(QStringLiteral("foreign.vorlo3G-8.rev2"));
    ASSERT_TRUE(savePersoFile(foreign, *TVorloE2P::create(SMVorloIOT), QString()).ok());
    for (const QString &file : {own, foreign}) {
        boxes.clear();
        chosenFiles = {file};
        ASSERT_TRUE(execute("importFileAction"));
        EXPECT_EQ(boxTexts(), QStringList{app(68)});
        EXPECT_TRUE(form().persoFileName.isEmpty());
    }
    // A name no source has.
    boxes.clear();
    // No such file is created. Message 338 therefore comes from the name alone, and it carries the
    // name of the target model, not that of the file's model.
    chosenFiles = {files.filePath(QStringLiteral("x.vorloIOT.rev2"))};
    ASSERT_TRUE(execute("importFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{appWith(338, module().vorloName(int(target)))});
}

// With one source the import dialog looks like an ordinary open dialog, but for the source: both
// the model name in the filter and the pattern are those of model 24, not of the model selected.
TEST_F(PersoCommands, ImportOfTheOneSourceModelOffersItsFilesOnly)
{
    form().selectSoftMode(SMVorloIOTlite, false); // imports 24
    EXPECT_TRUE(command("importFileAction")->isVisible());
    const QString file = persoFile(SMVorloIOT, QStringLiteral("iot"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(44); });
    chosenFiles = {file};
    ASSERT_TRUE(execute("importFileAction"));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0], QStringLiteral("Personnalisations \"%1\"|*.vorloIOT.rev2").arg(module().vorloName(24)));
    EXPECT_EQ(dialogExtensions[0], QStringLiteral("vorloIOT.rev2"));
    EXPECT_TRUE(form().persoFileName.isEmpty());
    EXPECT_EQ(int(form().importedSoftMode), int(SMVorloIOT));
    form().selectSoftMode(SMVorlo3r2, false);
    // The command's visibility follows the selected model, and it is hidden again on model 3.
    EXPECT_FALSE(command("importFileAction")->isVisible());
}

// An imported file is another model's: the personalisation keeps all of
// the import but the file's name, so that a save never writes this model's
// personalisation over it (neither model would open it again).
TEST_F(PersoCommands, AnImportedFileIsNeverSavedOver)
{
    constexpr TSoftMode target = SMVorlo3_128_3G; // imports model 26
    form().selectSoftMode(target, false);
    const QString file = persoFile(SMVorlo3G8, QStringLiteral("quartz"), [](TVorloE2P &e) { e.setTempoRSSIEnVeille(61); });
    // The imported file's image before the import, to be compared with the same file once the
    // personalisation has been changed and saved elsewhere.
    const QByteArray fileBefore = fileImage(file, SMVorlo3G8);
    chosenFiles = {file};
    ASSERT_TRUE(execute("importFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(72)});
    EXPECT_EQ(image().tempoRSSIEnVeille(), 61);
    EXPECT_FALSE(form().persoModified);
    EXPECT_TRUE(form().persoFileName.isEmpty());
    EXPECT_EQ(readModeCustomPath(target, QString()), files.absolutePath()) << "the import's folder is remembered";

    // A change: as for a new personalisation, Enregistrer waits for a name
    // and Enregistrer sous asks where.
    image().setTempoRSSIEnVeille(62);
    form().pageHost().setPersoModified(true);
    // The flag is set, but the import left the file name empty, and Save needs both. This is what
    // keeps a plain save away from the imported file.
    EXPECT_FALSE(command("saveFileAction")->isEnabled());
    ASSERT_TRUE(command("saveFileAsAction")->isEnabled());
    boxes.clear();
    dialogs.clear();
    const QString saved = files.filePath(QStringLiteral("mine.vorlo3-128.rev2"));
    chosenFiles = {saved};
    ASSERT_TRUE(execute("saveFileAsAction"));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(boxTexts(), QStringList{app(71)});
    EXPECT_EQ(form().persoFileName, saved);
    // Both sides go through withoutClock, so a difference in the clock alone does not count.
    EXPECT_EQ(withoutClock(fileImage(saved, target)), withoutClock(imageBytes()));

    // The imported file is as it was and still opens on its own model.
    EXPECT_EQ(fileImage(file, SMVorlo3G8), fileBefore);
    // Opening the file on model 26, where it came from, also shows that its ending and contents
    // still agree.
    form().selectSoftMode(SMVorlo3G8, false);
    boxes.clear();
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(72)});
    EXPECT_EQ(image().tempoRSSIEnVeille(), 61);
}

TEST_F(PersoCommands, SaveAsWritesUnderTheNormalisedNameAndAsksBeforeReplacing)
{
    form().selectSoftMode(SMVorlo3r2, false);
    image().setTempoRSSIEnVeille(33);
    form().setPersoModified(true);
    // The ending is given twice on purpose. The repeated part is dropped, so
    // "a.vorlo3r2.rev2.vorlo3r2.rev2" is saved as "a.vorlo3r2.rev2".
    chosenFiles = {files.filePath(QStringLiteral("a.vorlo3r2.rev2.vorlo3r2.rev2"))};
    ASSERT_TRUE(execute("saveFileAsAction"));
    const QString saved = files.filePath(QStringLiteral("a.vorlo3r2.rev2"));
    EXPECT_EQ(boxTexts(), QStringList{app(71)});
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(chosenFiles.value(0)));
    EXPECT_EQ(form().persoFileName, saved);
    EXPECT_FALSE(form().persoModified);
    EXPECT_EQ(withoutClock(fileImage(saved, SMVorlo3r2)), withoutClock(imageBytes()));

    // Replacing it: No keeps the file, Yes writes it.
    image().setTempoRSSIEnVeille(34);
    form().setPersoModified(true);
    // At the start of the loop the file holds 33 and the image 34. After No the file must still
    // give 33, after Yes it must give 34. No has to come first, because Yes changes the file.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        boxes.clear();
        answers = {answer};
        chosenFiles = {saved};
        ASSERT_TRUE(execute("saveFileAsAction"));
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes[0].text, appWith(79, QStringLiteral("a.vorlo3r2.rev2")));
        // The file is loaded into the model's own image, so the next line reads what is on the
        // disk through image().
        ASSERT_TRUE(loadPersoFile(saved, *module().vorloForModel(SMVorlo3r2)).ok());
        EXPECT_EQ(image().tempoRSSIEnVeille(), answer == mrYes ? 34 : 33);
        // The load above replaced the image with the file's value, 33 after No. The edit is put
        // back so that the Yes round has 34 to write.
        image().setTempoRSSIEnVeille(34);
    }

    // A name without the model's extension is refused.
    boxes.clear();
    // Save as refuses an ending of another model with the same message 77 as open does, and must
    // not create the file first.
    chosenFiles = {files.filePath(QStringLiteral("b.vorloW.rev2"))};
    ASSERT_TRUE(execute("saveFileAsAction"));
    EXPECT_EQ(boxTexts(), QStringList{appWith(77, module().vorloName(3))});
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("b.vorloW.rev2"))));
}

// The file's label names the model as the program shows it (its Mode
// menu, its caption), not as the model table spells it; files labelled
// with the table's spelling, as written before, still open.
TEST_F(PersoCommands, TheFileLabelNamesTheModelAsTheProgramShowsIt)
{
    for (const TSoftMode model : {SMVorloIOT, SMVorloVesk, SMVorloButton}) {
        SCOPED_TRACE(int(model));
        // If the two spellings were equal, the label check below could not tell which of them was
        // written.
        ASSERT_NE(module().vorloName(model), QLatin1String(softModeNames[model])) << "a model whose names differ";
        form().selectSoftMode(model, false);
        boxes.clear();
        // persoFileEnding already ends in a dot, so "rev2" is added without one.
        const QString saved = files.filePath(QStringLiteral("label.") + persoFileEnding(model) + QStringLiteral("rev2"));
        chosenFiles = {saved};
        answers = {int(mrYes)};
        ASSERT_TRUE(execute("saveFileAsAction"));
        TPersoFileContent content;
        ASSERT_TRUE(::readPersoFile(saved, image().E2P_size(), content).ok());
        EXPECT_EQ(content.libelle, QStringLiteral("Personnalisation pour \"%1\"").arg(module().vorloName(model)));

        // A file of the model labelled as before opens.
        const QString old = files.filePath(QStringLiteral("old.") + persoFileEnding(model) + QStringLiteral("rev2"));
        auto from = TVorloE2P::create(model);
        // The fourth argument is the model name that goes into the label. Passing the table's
        // spelling produces an older kind of file, and the label is read back below before the
        // open, so that the open is known to meet that spelling.
        ASSERT_TRUE(savePersoFile(old, *from, QString(), QLatin1String(softModeNames[model])).ok());
        ASSERT_TRUE(::readPersoFile(old, image().E2P_size(), content).ok());
        ASSERT_EQ(content.libelle, QStringLiteral("Personnalisation pour \"%1\"").arg(QLatin1String(softModeNames[model])));
        boxes.clear();
        chosenFiles = {old};
        ASSERT_TRUE(execute("openFileAction"));
        EXPECT_EQ(boxTexts(), QStringList{app(72)});
        EXPECT_EQ(form().persoFileName, old);
    }
}

// Save is enabled only while there is something to save: off after an open, on once the flag is
// set, off again after a successful write. A write that fails must leave the flag, the image and
// the file saved earlier as they were.
TEST_F(PersoCommands, SaveFollowsTheModifiedFlagAndAFailedWriteKeepsItModified)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    const QString file = persoFile(SMVorlo3_128ti, QStringLiteral("ti"));
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    EXPECT_FALSE(command("saveFileAction")->isEnabled()) << "nothing to save";
    image().setTempoRSSIEnVeille(19);
    form().pageHost().setPersoModified(true);
    ASSERT_TRUE(command("saveFileAction")->isEnabled());
    boxes.clear();
    ASSERT_TRUE(execute("saveFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(71)});
    EXPECT_FALSE(form().persoModified);
    EXPECT_FALSE(command("saveFileAction")->isEnabled());
    EXPECT_EQ(withoutClock(fileImage(file, SMVorlo3_128ti)), withoutClock(imageBytes()));

    // The file's folder went away (a plain file stands in its place): the
    // write fails, nothing is lost.
    image().setTempoRSSIEnVeille(20);
    form().pageHost().setPersoModified(true);
    const QString plain = files.filePath(QStringLiteral("plain"));
    {
        QFile out(plain);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    // The path goes through a regular file as if it were a folder. Opening it fails whatever the
    // user's rights are, which a folder without write permission would not ensure for root.
    const QString unreachable = plain + QStringLiteral("/ti.vorlo3-128.rev2");
    form().setPersoFileName(unreachable);
    boxes.clear();
    ASSERT_TRUE(execute("saveFileAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(70)});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].msgDlgType, int(mtError));
    EXPECT_TRUE(form().persoModified);
    // This has to be checked before the load further down, which overwrites the image with the 19
    // of the earlier file.
    EXPECT_EQ(image().tempoRSSIEnVeille(), 20);
    EXPECT_FALSE(QFileInfo::exists(unreachable));
    ASSERT_TRUE(loadPersoFile(file, *module().vorloForModel(SMVorlo3_128ti)).ok());
    EXPECT_EQ(image().tempoRSSIEnVeille(), 19) << "the file saved before is intact";
}

// A save beyond the user's file size limit (ulimit -f) is a failed write
// like any other: said, the personalisation kept modified, the program on.
TEST_F(PersoCommands, ASaveBeyondTheFileSizeLimitFailsWithoutEndingTheProgram)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    const QString file = persoFile(SMVorlo3_128ti, QStringLiteral("ti"));
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    image().setTempoRSSIEnVeille(20);
    form().pageHost().setPersoModified(true);
    const QString limited = files.filePath(QStringLiteral("limited.vorlo3-128.rev2"));
    form().setPersoFileName(limited);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit is copied from the old values, so the process
    // may raise the soft one again without special rights.
    rlimit small = old;
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    boxes.clear();
    // The result is kept and checked later. An ASSERT here would return from the test on failure
    // and leave the whole process under the 512-byte limit.
    const bool executed = execute("saveFileAction");
    setrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, whose default action ends the process. That default is
    // put back here, so that whatever the save did with the signal does not carry over to later
    // tests.
    std::signal(SIGXFSZ, SIG_DFL);

    ASSERT_TRUE(executed);
    EXPECT_EQ(boxTexts(), QStringList{app(70)});
    EXPECT_TRUE(form().persoModified);
    EXPECT_FALSE(QFileInfo::exists(limited)) << "no cut file is left under the name";
    EXPECT_EQ(image().tempoRSSIEnVeille(), 20);
}

// Saving as default writes a file of its own in the default folder and clears the modified flag,
// but the file shown stays the current one. The value of 123 is then followed through a change to
// another model and back.
TEST_F(PersoCommands, TheDefaultPersonalisationIsLoadedAtTheNextSelectionOfTheModel)
{
    form().selectSoftMode(SMVorlo3_128ti, false);
    const QString shown = persoFile(SMVorlo3_128ti, QStringLiteral("shown"));
    chosenFiles = {shown};
    ASSERT_TRUE(execute("openFileAction"));
    image().setTempoRSSIEnVeille(123);
    form().setPersoModified(true);
    boxes.clear();
    ASSERT_TRUE(execute("saveAsDefaultAction"));
    EXPECT_EQ(boxTexts(), QStringList{app(71)});
    EXPECT_TRUE(QFileInfo::exists(QDir(defaultPersoFolder()).filePath(QStringLiteral("default_settings.3-128ti.xml"))));
    EXPECT_EQ(form().persoFileName, shown) << "the file shown stays";
    EXPECT_FALSE(form().persoModified);

    form().selectSoftMode(SMVorlo3r2, false);
    // The default belongs to one model only, so model 3 must not show 123.
    EXPECT_NE(image().tempoRSSIEnVeille(), 123);
    form().selectSoftMode(SMVorlo3_128ti, false);
    EXPECT_EQ(image().tempoRSSIEnVeille(), 123);
    EXPECT_FALSE(form().persoModified);
    // A personalisation that comes from the default has no file name, neither the default's nor
    // that of the file shown earlier, so a plain save has nothing to write over.
    EXPECT_TRUE(form().persoFileName.isEmpty());
}

// The model's default personalisation is replaced only on Yes to the
// question Sauvegarder sous asks before replacing a file; the first one is
// written without a question. (On models 1 and 3 the command stands where
// Sauvegarder sous stands on the others: the menu is clicked.)
TEST_F(PersoCommands, ReplacingTheDefaultPersonalisationIsAskedFirst)
{
    for (const TSoftMode model : {SMVorloWP, SMVorlo3r2}) {
        SCOPED_TRACE(int(model));
        form().selectSoftMode(model, false);
        const QString file = QDir(defaultPersoFolder()).filePath(defaultPersoFileName(model));
        // The check that the first save asks nothing holds only if no default exists yet for this
        // model.
        ASSERT_FALSE(QFileInfo::exists(file));
        // The boxes are cleared at each choice, so every list compared below belongs to one run of
        // the command. The ASSERT inside leaves only the lambda, not the test.
        const auto chooseDefault = [&] {
            boxes.clear();
            ASSERT_TRUE(shelltest::chooseInMenu(form().fileMenuSpeedButton, command("saveAsDefaultAction")));
        };
        // A file that cannot be opened gives an empty array. The ASSERT on the first contents
        // rules that out, as two empty arrays would otherwise compare equal after No.
        const auto contents = [&] {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        image().setDureeAlerte(11);
        chooseDefault();
        EXPECT_EQ(boxTexts(), QStringList{app(71)}) << "the first default asks nothing";
        const QByteArray first = contents();
        ASSERT_FALSE(first.isEmpty());

        image().setDureeAlerte(12);
        form().setPersoModified(true);
        answers = {int(mrNo)};
        chooseDefault();
        // Only the question is shown: the message of a finished save (71) must be missing after
        // No.
        EXPECT_EQ(boxTexts(), QStringList{appWith(79, QFileInfo(file).fileName())});
        EXPECT_EQ(contents(), first) << "No replaced the default personalisation";
        EXPECT_TRUE(form().persoModified);

        answers = {int(mrYes)};
        chooseDefault();
        EXPECT_EQ(boxTexts(), (QStringList{appWith(79, QFileInfo(file).fileName()), app(71)}));
        // The image already holds 12, so it is loaded from the file first. Had Yes not written,
        // the load would bring back the 11 of the first default.
        ASSERT_TRUE(loadPersoFile(file, *module().vorloForModel(model)).ok());
        EXPECT_EQ(image().dureeAlerte(), 12);
        EXPECT_FALSE(form().persoModified);
    }
}

TEST_F(PersoCommands, RingTonesBeyondTheLastAreCorrectedAndLeaveThePersonalisationModified)
{
    form().selectSoftMode(SMVorlo3r2, false);
    // The identities at index 0 and 2 get ring tone 30, which is beyond the last one of this
    // model. getIdentite hands out an object to edit, and setIdentite is needed to bring the
    // change into the image that is written.
    const QString file = persoFile(SMVorlo3r2, QStringLiteral("tones"), [](TVorloE2P &e) {
        for (int i : {0, 2}) {
            std::unique_ptr<TIdentite> ident = e.getIdentite(i);
            ASSERT_TRUE(ident && !ident->sousAdresses.empty());
            ident->sousAdresses[0].Msg_Valid = true;
            ident->sousAdresses[0].melodie = 30;
            e.setIdentite(i, *ident);
        }
    });
    chosenFiles = {file};
    ASSERT_TRUE(execute("openFileAction"));
    // The messages count identities from 1, so indexes 0 and 2 are told as 1 and 3. The identity
    // between them is not mentioned, and the usual message of a finished open comes last.
    EXPECT_EQ(boxTexts(), (QStringList{app(117).replace(QStringLiteral("%d"), QStringLiteral("1")),
                                       app(117).replace(QStringLiteral("%d"), QStringLiteral("3")), app(72)}));
    // A tone out of range is set to 0, not to the highest one allowed.
    for (int i : {0, 2})
        EXPECT_EQ(image().getIdentite(i)->sousAdresses[0].melodie, 0);
    EXPECT_TRUE(form().persoModified) << "the image differs from the file";
}

TEST_F(PersoCommands, TheFileDialogsTakeTheirTitlesAndFiltersFromTheLanguageFile)
{
    form().selectSoftMode(SMVorlo3r2, false);
    // An English file made from the window with English dialog texts.
    form().OpenCustomFileDialog->Filter = QStringLiteral("Customizations \"%s\"");
    form().saveCustomFileDialog->Title = QStringLiteral("Save the configuration");
    form().openSoftFileDialog->Filter = QStringLiteral("Firmware|*.JOVsoftrev?");
    QStringList lines;
    // The strings are collected from the window as it stands, so the English texts put into the
    // dialogs above end up in the language file.
    saveComponentStrings(&form(), &lines);
    ASSERT_TRUE(writeLanguageFile(QDir(programDir.path()).filePath(QStringLiteral("JOVpagers_EN.languagedll")), lines));

    // Going to French first shows that the French texts come back over the ones assigned by hand,
    // and that the later English ones are read from the file and not left over in the dialogs.
    form().setLanguage(french);
    EXPECT_EQ(form().OpenCustomFileDialog->Filter, QStringLiteral("Personnalisations \"%s\""));
    EXPECT_EQ(form().saveCustomFileDialog->Title, QStringLiteral("Enregistrer la configuration"));
    EXPECT_EQ(form().openSoftFileDialog->Filter, QStringLiteral("Logiciels|*.JOVsoftrev?"));

    form().setLanguage(english);
    EXPECT_EQ(form().saveCustomFileDialog->Title, QStringLiteral("Save the configuration"));
    EXPECT_EQ(form().openSoftFileDialog->Filter, QStringLiteral("Firmware|*.JOVsoftrev?"));
    ASSERT_TRUE(execute("openFileAction"));
    ASSERT_EQ(dialogs.size(), 1);
    // The translated template goes through the same steps as the French one: "%s" becomes the
    // model's name and the pattern is added.
    EXPECT_EQ(dialogs[0], QStringLiteral("Customizations \"%1\"|*.vorlo3r2.rev2").arg(module().vorloName(3)));
    // The test ends in French, the language whose texts the other tests expect.
    form().setLanguage(french);
}

} // namespace
