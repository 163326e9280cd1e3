/*
 * Runs as a chain of callbacks: the command starts the read dialogue, its answer frame arrives
 * through TmainSerialHost and opens the dialog, and mrYes starts the write dialogue, whose answer
 * comes back to the verify function. Between write and verify the parameters live in the form's
 * sigfoxParameters, the value that the verify step compares against.
 */
#include "sigfoxCommand.h"

#include "mainDataModule.h"
#include "mainForm.h"
#include "mainSerialHost.h"

#include "link/serialModule.h"
#include "pages/base/messageForm.h"
#include "pages/radio/sigfoxParamsDlg.h"
#include "texts/applicationTexts.h"

#include <QAction>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

TsigfoxParamsDlgHook sigfoxParamsDlgHook;

constexpr qsizetype answerStart = 3;
constexpr qsizetype lenIndex = 1;

void startSigfoxDialogue(TmainForm &form, TEtat connectState)
{
    TserialModule *module = form.serialModule();
    if (!module)
        return;
    module->GaugeMaxValue = 1;
    module->selectPortAndSearchVorlo(connectState);
}

} // namespace

void connectSigfoxCommand(TmainForm &form)
{
    TmainForm *window = &form;
    form.dataModule().setHandler("SIGFOXParamsAction",
                                 [window] { startSigfoxDialogue(*window, EConnectSigfoxReadParams); });
}

QByteArray sigfoxAnswerText(const QByteArray &frame)
{
    // Covers the LEN byte as well: a frame of three bytes or fewer gives an empty text before
    // index 1 is read.
    if (frame.size() <= answerStart)
        return {};
    // Read as unsigned, since a plain char may be negative from 0x80 up. With LEN 20 in a 10-byte
    // frame, min(20, 7) leaves 7 bytes.
    const qsizetype claimed = quint8(frame.at(lenIndex));
    return frame.mid(answerStart, std::min(claimed, frame.size() - answerStart));
}

void SIGFOXParamsActionEndExecute(TmainForm &form, const QByteArray &frame)
{
    TmainDataModule &module = form.dataModule();
    std::unique_ptr<TsigfoxParamsDlg> dialog(TmodelForm::create<TsigfoxParamsDlg>(&form, [&module](const char *name) {
        QAction *command = module.action(QLatin1String(name));
        return command ? command->text() : QString();
    }));
    dialog->setParams(sigfoxAnswerText(frame));
    const int result = sigfoxParamsDlgHook ? sigfoxParamsDlgHook(*dialog) : dialog->ShowModal();
    // Kept whichever button closed the dialog, and taken before the dialog is freed.
    form.sigfoxParameters = dialog->getParams();
    dialog.reset();
    if (result == mrYes)
        startSigfoxDialogue(form, EConnectSigfoxWriteParams);
}

void SIGFOXParamsActionVerifyExecute(TmainForm &form, const QByteArray &frame)
{
    const QByteArray stored = sigfoxParamsOf(sigfoxAnswerText(frame)).joined();
    if (stored == form.sigfoxParameters)
        showMessageForm(getApplicationString(113), mtInformation);
    else
        showMessageForm(getApplicationString(119), mtError);
}

TsigfoxParamsDlgHook setSigfoxParamsDlgHook(TsigfoxParamsDlgHook hook)
{
    // Hands back the hook it replaces, so a test can restore it; an empty one brings back the
    // modal show.
    return std::exchange(sigfoxParamsDlgHook, std::move(hook));
}

// ------------------------------------------------------------------ the dialogue's host

void TmainSerialHost::SIGFOXParamsActionEndExecute(const QByteArray &frame)
{
    // The :: is needed: inside the class the member's own name hides the free function.
    if (FMainForm)
        ::SIGFOXParamsActionEndExecute(*FMainForm, frame);
}

void TmainSerialHost::SIGFOXParamsActionVerifyExecute(const QByteArray &frame)
{
    if (FMainForm)
        ::SIGFOXParamsActionVerifyExecute(*FMainForm, frame);
}
