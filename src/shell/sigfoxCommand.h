#pragma once
// The Sigfox parameters command: reads the Sigfox parameters of the pager in
// the cradle, lets the user correct them in the Sigfox dialog, writes them
// back on "Programmer" and checks the pager's answer against what was
// written. The 0xF6 frames' data and the cutting of the pager's answer are
// the Sigfox plug-in's; the command is offered while that plug-in is bound
// and enabled on the Vesk family (the model change sees to both).
#include <QByteArray>
#include <functional>

class TmainForm;
class TsigfoxParamsDlg;

// Gives the command its handler.
void connectSigfoxCommand(TmainForm &form);

// The pager's answer text of a 0xF6 frame (whole, STX first): the bytes
// from index 3 for as many as the frame's LEN byte (index 1) says, never
// past the frame's end.
QByteArray sigfoxAnswerText(const QByteArray &frame);

// The read came back: the dialog over the answer; its parameters are kept
// for the write, which starts when the dialog closed with "Programmer".
void SIGFOXParamsActionEndExecute(TmainForm &form, const QByteArray &frame);
// The write came back: KEY + ID + PAC of the answer compared with what was
// written (text 113 when equal, 119 as an error otherwise).
void SIGFOXParamsActionVerifyExecute(TmainForm &form, const QByteArray &frame);

// Test hook in place of the dialog's modal show: answers the modal result.
using TsigfoxParamsDlgHook = std::function<int(TsigfoxParamsDlg &dialog)>;
TsigfoxParamsDlgHook setSigfoxParamsDlgHook(TsigfoxParamsDlgHook hook);
