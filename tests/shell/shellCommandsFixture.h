#pragma once
// The whole program for the file and pager commands: the data module, the
// dialogue controller and the main window as start-up makes them, a
// simulated pager on a pseudo-terminal listed as the one cradle, message
// boxes and file dialogs answered by the test.
#include "shell/persoFileNames.h"

#include "controls/openDialog.h"
#include "device/vorlo.h"
#include "link/persoFile.h"
#include "link/serialModule.h"
#include "link/vorlo.h"
#include "services/settings.h"
#include "support/dialogueRig.h"
#include "support/simulatedPager.h"
#include "texts/applicationTexts.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>

#include "programFixture.h"

#include <deque>
#include <memory>

// Readable texts in the failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace shelltest {

// The application text of that number, as the program shows it.
inline QString app(int index)
{
    return getApplicationString(index);
}

class ShellCommands : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(filesDir.isValid());
        previousDialogHook = setOpenDialogHook([this](TOpenDialog &dialog) {
            dialogs << dialog.Filter;
            dialogExtensions << dialog.DefaultExt;
            dialogFolders << dialog.InitialDir;
            if (chosenFiles.isEmpty())
                return false;
            dialog.FileName = chosenFiles.takeFirst();
            return true;
        });
        setPluginDiscovery([this](TpluginCommandSources &sources) { discoverPlugins(sources); });
        start(true, 0);
        // The French firemen mode (on at a first start) would warn about
        // every image that uses what it refuses.
        globalOptions[goFrenchFiremen] = false;
        objects.serialModule->replyTimeoutMs = 150;
        objects.serialModule->wakeUpStepMs = 30;
        lister.devices = {{line.deviceName(), QStringLiteral("FT-SIM-1")}};
        jov::platform::setFtdiLister(&lister);
        boxes.clear();
    }
    void TearDown() override
    {
        pager.reset();
        ProgramTest::TearDown();
        setPluginDiscovery(nullptr);
        jov::platform::setFtdiLister(nullptr);
        setOpenDialogHook(previousDialogHook);
    }
    // A box with Yes and No: a confirmation, or a question of the pager
    // dialogue shown as a box of the confirmation type.
    static bool asksYesOrNo(const TMessageFormRequest &request)
    {
        return request.confirmation || request.msgDlgType == mtConfirmation;
    }
    // Questions take the answers in order, then confirmationAnswer.
    int answerTo(const TMessageFormRequest &request) override
    {
        if (!asksYesOrNo(request))
            return mrOk;
        if (answers.empty())
            return confirmationAnswer;
        const int next = answers.front();
        answers.pop_front();
        return next;
    }

    // The plug-ins the program finds at start: none unless a test installs some.
    virtual void discoverPlugins(TpluginCommandSources &) {}

    TVorloE2P &image() { return *form().Vorlo->EEPROM(); }
    QAction *command(const char *name) { return module().action(QLatin1String(name)); }
    bool execute(const char *name)
    {
        QAction *c = command(name);
        return c && module().execute(c);
    }
    bool waitIdle(int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (objects.serialModule->RXFctMachine()->etat() == ERepos && !module().actionsSuspended())
                return true;
        }
        return false;
    }
    QByteArray imageBytes()
    {
        const auto &bytes = image().bytes();
        return QByteArray(reinterpret_cast<const char *>(bytes.data()), image().E2P_size());
    }
    // The image bytes as a personalisation file holds them.
    QByteArray fileImage(const QString &file, TSoftMode model)
    {
        auto sized = TVorloE2P::create(model);
        TPersoFileContent content;
        EXPECT_TRUE(::readPersoFile(file, sized->E2P_size(), content).ok()) << file.toStdString();
        return content.image.left(sized->E2P_size());
    }
    // Bytes with the personalisation's date and time left out (they take
    // the clock of each save and write).
    QByteArray withoutClock(QByteArray bytes)
    {
        for (int a = int(image().getAN_ADR()); a <= int(image().getMINUTES_ADR()) && a < bytes.size(); ++a)
            bytes[a] = 0;
        return bytes;
    }
    // A personalisation file of a model in the files folder.
    QString persoFile(TSoftMode model, const QString &stem, const std::function<void(TVorloE2P &)> &change = {})
    {
        auto from = TVorloE2P::create(model);
        if (change)
            change(*from);
        const QString name = files.filePath(stem + u'.' + persoFileEnding(model)
                                            + QStringLiteral("rev2"));
        EXPECT_TRUE(savePersoFile(name, *from, QString()).ok());
        return name;
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        // (Warnings of the model's fixed bytes about what the options
        // switch off come with the images and are left out.)
        for (const TMessageFormRequest &box : boxes)
            if (box.msgDlgType != mtWarning)
                texts << box.text;
        return texts;
    }
    QString lastBox() const { return boxTexts().isEmpty() ? QString() : boxTexts().last(); }

    QTemporaryDir filesDir;
    QDir files{filesDir.path()};
    jovtest::PagerSimulator line;
    jovtest::CradleLister lister;
    std::unique_ptr<jovtest::SimulatedPager> pager;
    // Answers to the questions, in order (then confirmationAnswer).
    std::deque<int> answers;
    int confirmationAnswer = mrYes;
    QStringList chosenFiles;
    QStringList dialogs;
    QStringList dialogExtensions;
    QStringList dialogFolders;
    TOpenDialogHook previousDialogHook;
};

} // namespace shelltest
