/*
 * Wires a dialogue controller to a recording host and a simulated pager, and runs commands through
 * that loop until the dialogue rests. The host hands commands back to the controller and answers
 * its message boxes from a queue, so no user is needed. A test queues its answers first, then
 * calls run, which starts the command and spins an event loop until the state is ERepos or time is
 * up. The image and read-back buffers, the recorded messages and the received frames can then be
 * compared.
 */
#include "dialogueRig.h"

#include "device/vorlo.h"
#include "platform/serialPortNames.h"
#include "platform/timer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace jovtest {

RecordingDialogueHost::RecordingDialogueHost(TSerialVorlo &port)
{
    for (TVorlo *device : {static_cast<TVorlo *>(&atmega), static_cast<TVorlo *>(&atxmega),
                           static_cast<TVorlo *>(&wpfas), static_cast<TVorlo *>(&stm32)})
        device->setSerialPort(&port);
    current = &atxmega;
}

RecordingDialogueHost::~RecordingDialogueHost() = default;

void RecordingDialogueHost::selectSoftMode(TSoftMode mode, bool)
{
    // Tested before the CPU table, so this mode gets its own device object whatever CPU the table
    // gives it.
    if (mode == SMVorloWPFAS)
        current = &wpfas;
    else if (softModeCPUs[mode] == CPU_ATMega)
        current = &atmega;
    else if (softModeCPUs[mode] == CPU_STM32)
        current = &stm32;
    else
        current = &atxmega;
    current->setSoftMode(mode);
}

void RecordingDialogueHost::progE2PActionExecute()
{
    if (module)
        module->selectPortAndSearchVorlo(EConnectWrite);
}

void RecordingDialogueHost::restartCommand(TEtat connectState)
{
    restartedCommands.append(connectState);
    if (module)
        module->selectPortAndSearchVorlo(connectState);
}

int RecordingDialogueHost::showMessage(const QString &text, int msgDlgType, const QString &subject)
{
    // Recorded before any answer is chosen, so a box that finds the answer queue empty (7, No) is
    // still listed.
    messages.append({text, msgDlgType, subject});
    if (msgDlgType != smtConfirmation)
        return 1;
    if (confirmationAnswers.empty())
        return 7;
    const int answer = confirmationAnswers.front();
    confirmationAnswers.pop_front();
    return answer;
}

void RecordingDialogueHost::showWaitFormPagerDialog()
{
    waitShown = true;
    waitDialogText = false;
    ++waitWindowsShown;
}

DialogueRig::DialogueRig(TSoftMode model, int revision, char writeLevel)
    : host(port), module(host)
{
    lister.devices = {{line.deviceName(), QStringLiteral("FT-SIM-1")}};
    jov::platform::setFtdiLister(&lister);
    // The host is built before the module, which takes it as an argument, so the link back can
    // only be set here.
    host.module = &module;
    module.bindPort(&port);
    module.replyTimeoutMs = 150;
    module.wakeUpStepMs = 30;
    host.selectSoftMode(model, false);
    pager = std::make_unique<SimulatedPager>(line, model, revision, writeLevel);
}

DialogueRig::~DialogueRig()
{
    // The pager goes before the port closes, and the global lister pointer is cleared before the
    // lister member it points to is destroyed.
    pager.reset();
    port.close();
    jov::platform::setFtdiLister(nullptr);
}

bool DialogueRig::run(TEtat connectState, int timeoutMs)
{
    module.selectPortAndSearchVorlo(connectState);
    return waitIdle(timeoutMs);
}

bool DialogueRig::waitIdle(int timeoutMs)
{
    // A plain event loop, so that every reply is handled the moment it
    // arrives (the pacing of benchmarks depends on it).
    // The commands are resumed when the dialogue comes to rest; a slow poll
    // covers the end of the time.
    QEventLoop loop;
    QTimer poll;
    QDeadlineTimer deadline(timeoutMs);
    const auto check = [&] {
        if (etat() == ERepos || deadline.hasExpired())
            loop.quit();
    };
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    // Posted rather than called directly, so the state is read after the code that resumed the
    // commands has returned.
    host.onIdle = [&] { QTimer::singleShot(0, &loop, check); };
    poll.start(50);
    // A dialogue already at rest skips the loop, which would otherwise last until the first poll.
    if (etat() != ERepos)
        loop.exec();
    // The callback refers to locals of this method and must not outlive them.
    host.onIdle = nullptr;
    return etat() == ERepos;
}

QByteArray DialogueRig::image()
{
    const auto &bytes = vorlo().EEPROM()->bytes();
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), imageSize());
}

void DialogueRig::setImage(const QByteArray &bytes)
{
    auto &image = vorlo().EEPROM()->bytes();
    // Shorter input leaves the rest of the image unchanged; longer input is cut at imageSize().
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), imageSize()), image.begin());
}

QByteArray DialogueRig::readBack()
{
    return QByteArray(reinterpret_cast<const char *>(vorlo().tamponEEPROM.data()), imageSize());
}

int DialogueRig::imageSize() { return vorlo().EEPROM()->E2P_size(); }

QString DialogueRig::lastMessage() const
{
    return host.messages.isEmpty() ? QString() : host.messages.last().text;
}

QList<PagerFrame> DialogueRig::framesOf(quint8 fct) const
{
    QList<PagerFrame> frames;
    for (const PagerFrame &frame : line.receivedFrames())
        if (frame.fct == fct)
            frames.append(frame);
    return frames;
}

void expectAtRest(DialogueRig &rig)
{
    EXPECT_EQ(rig.etat(), ERepos);
    EXPECT_FALSE(rig.host.waitShown);
    EXPECT_FALSE(rig.host.actionsSuspended);
    EXPECT_FALSE(rig.module.serialTimer()->Enabled());
    EXPECT_EQ(rig.port.baudRate(), 57600u);
    EXPECT_FALSE(rig.module.RXFctMachine()->waitResponseBeforeGotoRepos);
}

} // namespace jovtest
