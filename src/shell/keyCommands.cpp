/*
 * Runs the key commands from the menu action to the end of the pager dialogue; the state they
 * share is the serial module's key file in progress. A send command first starts a test dialogue.
 * When the pager answers, the serial host calls End_SetS2P256ParamsActionExecute, which starts the
 * sending if the key file exists and otherwise, for the S2P256 parameters, lets the user choose
 * one and converts it. keyDialogueEnded then removes the files made on the way. Work that closes
 * or replaces the menu page goes through a short timer, so that it runs from the event loop and
 * not inside the call that asked for it.
 */
#include "keyCommands.h"

#include "mainDataModule.h"
#include "mainForm.h"
#include "mainSerialHost.h"

#include "controls/openDialog.h"
#include "link/linkPlugins.h"
#include "link/serialModule.h"
#include "pages/base/chosenFile.h"
#include "pages/base/messageForm.h"
#include "pages/base/waitForm.h"
#include "pages/identity/boskryptMenuFrame.h"
#include "platform/xml.h"
#include "services/keyFiles.h"
#include "services/pluginCalls.h"
#include "services/plugins.h"
#include "services/settings.h"
#include "services/shellUtils.h"
#include "texts/applicationTexts.h"
#include "texts/textFormat.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

using namespace jov::services;

namespace {

// Milliseconds of the one-shot deferred action.
constexpr int differedActionMs = 10;

// The test state and the sending state of the S2P256 parameters. Only after these does
// keyDialogueEnded spare the key file in progress.
bool isS2P256Sending(TEtat state)
{
    return state == EConnetTestVorloForCryptSettings || state == EConnectCryptSettings;
}

// The states keyDialogueEnded cleans up after; in other states it leaves the key files alone. A
// new key state has to be listed here, or its temporary files outlive its dialogue.
bool isKeyCommandState(TEtat state)
{
    switch (state) {
    case EConnetTestVorloForBoskryptParams:
    case EConnetTestVorloForBoskryptSettings:
    case EConnetTestVorloForCryptSettings:
    case EConnectBoskryptParams:
    case EConnectBoskryptSettings:
    case EConnectCryptSettings:
    case EConnectRazCryptKeys:
    case EConnectRazCryptKeysBeforeChangeKeys:
        return true;
    default:
        return false;
    }
}

// Without a serial module nothing starts, and the caller is not told.
void startDialogue(TmainForm &form, TEtat state)
{
    if (TserialModule *module = form.serialModule())
        module->selectPortAndSearchVorlo(state);
}

// The key files of the program's making are gone, but for `keep`.
void dropOwnKeyFiles(TmainForm &form, const QString &keep = QString())
{
    // Both remembered paths are compared with keep, so a spared file stays on disk and stays
    // selected.
    if (TserialModule *module = form.serialModule()) {
        if (!module->S2P256KeyFile_InProgress.isEmpty() && module->S2P256KeyFile_InProgress != keep) {
            QFile::remove(module->S2P256KeyFile_InProgress);
            module->S2P256KeyFile_InProgress.clear();
        }
        // The selection is cleared only when it names a temporary file, which the removal below
        // would take from under it. A key file of the user's own stays selected.
        const QString inProgress = module->KeyFileInProgress();
        if (inProgress != keep && isKeyTempFile(inProgress))
            module->setKeyFileInProgress(QString());
    }
    removeKeyTempFiles(keep.isEmpty() ? QStringList() : QStringList{keep});
}

// The S2P256 parameters stay for the next pager while they are the key
// file in progress of the S2P256 plug-in.
QString keptS2P256File(TmainForm &form)
{
    TserialModule *module = form.serialModule();
    // The empty answer makes dropOwnKeyFiles spare nothing, so with the Boskrypt plug-in loaded
    // all temporary key files go.
    if (!module || boskryptPluginLoaded)
        return {};
    return module->KeyFileInProgress();
}

// Runs from the timer set in connectKeyCommands. With allKeys the file is the one chosen on the
// encryption page and the Boskrypt settings test follows; otherwise it is the file already in
// progress and the parameters test follows.
void differedSending(TmainForm &form, bool allKeys)
{
    TserialModule *module = form.serialModule();
    if (!module)
        return;
    // Read before the page is closed, since closing loses the path; it is set again further down,
    // before the dialogue starts.
    const QString remembered = allKeys ? boskryptUnit().currentKeyFileName : module->KeyFileInProgress();
    // Closing the page selects the model again, which clears the key file
    // in progress.
    form.closeMenuFrameHandle(false, false);
    if (remembered.isEmpty()) {
        dropOwnKeyFiles(form);
        return;
    }
    // Lets the events left by the closing page run first, so that the path set next is not set
    // ahead of them.
    QCoreApplication::processEvents();
    module->setKeyFileInProgress(remembered);
    startDialogue(form, allKeys ? EConnetTestVorloForBoskryptSettings : EConnetTestVorloForBoskryptParams);
}

// Starts the S2P256 test dialogue after settling which file it will use. An empty file in progress
// is what later makes End_SetS2P256ParamsActionExecute ask for one, so clearing the path here
// amounts to asking again.
void setS2P256ParamsActionExecute(TmainForm &form, bool withNewFile)
{
    if (form.testPersoModified())
        return;
    TserialModule *module = form.serialModule();
    if (!module)
        return;
    const QString inProgress = module->KeyFileInProgress();
    if (withNewFile) {
        // Only a temporary file is deleted; a file of the user's own is merely deselected.
        if (isKeyTempFile(inProgress))
            QFile::remove(inProgress);
        // A path whose file has disappeared is forgotten. One that still exists is kept, and the
        // same parameters go to the next pager without a new choice.
        module->setKeyFileInProgress(QString());
    } else if (!inProgress.isEmpty() && !QFile::exists(inProgress)) {
        module->setKeyFileInProgress(QString());
    }
    startDialogue(form, EConnetTestVorloForCryptSettings);
}

// Goes straight to the erase state: erasing needs no key file, hence no test dialogue before it.
void razCryptKeysActionExecute(TmainForm &form)
{
    if (form.testPersoModified())
        return;
    startDialogue(form, EConnectRazCryptKeys);
}

void errorBox(const QString &text, const QString &subject = QString())
{
    showMessageForm(text, mtError, TMDbtn_OkBtnOrYesBtn, subject);
}

// The S2P256 parameter file turned into the key file in progress; false
// when the command ends there.
bool prepareS2P256File(TmainForm &form)
{
    // The steps are: choose the file, let the plug-in read it, check the document, validate it
    // against the model's schema, then keep it as XML or convert it. The callers reach this point
    // only when no usable file is in progress, so the path found at the end comes from this run.
    TserialModule *module = form.serialModule();
    const QString lang = keyLanguageCode(form);
    TOpenDialog dialog(&form);
    dialog.setObjectName(QStringLiteral("OpenS2P256FileDialog"));
    dialog.InitialDir = readJOVbinPath(getPersonalFolder());
    dialog.DefaultExt = keyPlugin::getS2P256String(lang, 0);
    dialog.FileName = QStringLiteral("*.") + dialog.DefaultExt;
    dialog.Title = keyPlugin::getS2P256String(lang, 1);
    dialog.Filter = keyPlugin::getS2P256String(lang, 2);
    if (!dialog.Execute(&form))
        return false;
    const QString file = dialog.FileName;
    if (!chosenFileUsable(file, formatApplicationString(86, {file})))
        return false;
    // A parameter file beyond the bound of key documents is not one: the
    // plug-in does not get to read it.
    if (QFileInfo(file).size() > maxKeyDocumentSize) {
        errorBox(getApplicationString(68), file);
        return false;
    }
    // Both working files share this base name: base.xml holds the document and base.tmp.dll its
    // converted form.
    const QString base = newKeyTempFilePath();
    if (base.isEmpty()) {
        errorBox(getApplicationString(70));
        return false;
    }
    const QString temporary = base + QStringLiteral(".xml");
    QFile::remove(temporary);
    showWaitFormReadFile();
    QString document = keyPlugin::getS2P256(file);
    // The XML declaration is cut off because the text is written again as UTF-8, whatever encoding
    // the declaration named. For example, <?xml version="1.0"?><A/> becomes <A/>.
    if (document.startsWith(QLatin1String("<?xml")))
        document = document.mid(document.indexOf(u'>') + 1);
    // The document is read like every other key document: no document
    // type, no entities, within its bounds (checked before it is parsed);
    // a damaged or oversized one is refused as the plug-in's empty answer
    // is.
    jov::platform::xml::ParseLimits limits = keyDocumentLimits();
    // The bytes parsed here come from toUtf8, so the parser must not look for another encoding.
    limits.forceUtf8 = true;
    QString parseError;
    if (document.isEmpty() || !jov::platform::xml::Document::parse(document.toUtf8(), limits, &parseError)) {
        closeWaitForm();
        errorBox(getApplicationString(68), file);
        return false;
    }
    // The folder is remembered only once the document has parsed; a refused file does not change
    // where the dialog opens next time.
    writeJOVbinPath(QFileInfo(file).absolutePath());
    if (!writeSecretFile(temporary, document.toUtf8())) {
        closeWaitForm();
        errorBox(getApplicationString(70));
        return false;
    }
    // The schema name depends on the current model and comes from the plug-ins object when there
    // is one, otherwise from modeEncryptionXsd. It also gives the settings file name for the
    // conversion below.
    TserialModule &controller = *module;
    const QString xsd = controller.plugins() ? controller.plugins()->encryptionSchemaName(int(form.currentSoftMode()))
                                             : modeEncryptionXsd(int(form.currentSoftMode()));
    // The validation returns a document that replaces the one in the temporary file; an empty
    // answer means refusal, with the reason in lastDllError.
    const QString result = keyPlugin::keyFileValidation(temporary, xsd, lang);
    if (result.isEmpty())
        errorBox(keyPlugin::lastDllError(), QStringLiteral("XML not compliant"));
    else if (!writeSecretFile(temporary, result.toUtf8()))
        errorBox(getApplicationString(70));
    closeWaitForm();
    if (!result.isEmpty() && QFile::exists(temporary)) {
        // When the plug-in can load by RIC and the document has that element, the XML itself
        // becomes the key file. The early return skips the removal below, which would delete the
        // file just selected.
        if (keyPlugin::canLoadEncryptionFileByRic() && result.contains(QLatin1String("</KEY_RIC_STD>"))) {
            module->setKeyFileInProgress(temporary);
            return true;
        }
        // In the other case the plug-in turns the XML into lines, stored with CR LF ends in
        // Latin-1; the converted file is selected only if it was written.
        const QString lines = keyPlugin::loadEncryptionFile(temporary, encryptionSettingsXmlName(xsd), lang);
        if (lines.isEmpty()) {
            errorBox(keyPlugin::lastDllError());
        } else {
            const QString converted = base + QStringLiteral(".tmp.dll");
            if (writeSecretFile(converted, withCrLf(lines).toLatin1()))
                module->setKeyFileInProgress(converted);
            else
                errorBox(getApplicationString(70));
        }
    }
    // The XML was only an intermediate here. Success is judged by the file in progress being on
    // disk, so a failure in validation, conversion or writing ends as false without a flag of its
    // own.
    QFile::remove(temporary);
    const QString inProgress = module->KeyFileInProgress();
    return !inProgress.isEmpty() && QFile::exists(inProgress);
}

} // namespace

// A language index outside the table falls back to entry 0; with n codes, both -1 and n give the
// first one.
QString keyLanguageCode(const TmainForm &form)
{
    const int language = int(form.language);
    const auto &codes = TmainForm::languageCodes();
    return QString::fromLatin1(codes[language >= 0 && language < int(codes.size()) ? language : 0]);
}

// Frees the current menu frames, then builds the encryption page with callbacks in place of a link
// to the window class. They query the window when called, so a later change of model or language
// is seen. They hold a plain pointer to the window, which must outlive the page.
void setBoskryptSettings(TmainForm &form)
{
    form.freeMenuFrames();
    TboskryptMenuHost host;
    TmainForm *window = &form;
    host.currentSoftMode = [window] { return window->currentSoftMode(); };
    host.language = [window] { return keyLanguageCode(*window); };
    host.closeMenuFrameHandle = [window](bool params, bool keys) { window->closeMenuFrameHandle(params, keys); };
    host.testPersoModified = [window] { return window->testPersoModified(); };
    host.setKeyFileInProgress = [window](const QString &path) {
        if (TserialModule *module = window->serialModule())
            module->setKeyFileInProgress(path);
    };
    host.startDialogue = [window](TEtat state) { startDialogue(*window, state); };
    host.commandCaption = [window](const char *name) {
        QAction *command = window->dataModule().action(QLatin1String(name));
        return command ? command->text() : QString();
    };
    form.showMenuFrame(TboskryptMenuFrame::createFrame(form.pageArea, std::move(host)));
}

// Decides what follows a successful test: send the file in progress, prepare one, or give up and
// clean up. forAllBoskrypt takes precedence over forBoskryptParams, and with neither set the
// S2P256 settings are sent.
void End_SetS2P256ParamsActionExecute(TmainForm &form, bool forBoskryptParams, bool forAllBoskrypt)
{
    TserialModule *module = form.serialModule();
    if (!module)
        return;
    const auto send = [&] {
        startDialogue(form, forAllBoskrypt      ? EConnectBoskryptSettings
                            : forBoskryptParams ? EConnectBoskryptParams
                                                : EConnectCryptSettings);
    };
    const QString inProgress = module->KeyFileInProgress();
    if (!inProgress.isEmpty() && QFile::exists(inProgress)) {
        send();
        return;
    }
    // Only the S2P256 flow may ask for a file at this point. The Boskrypt sendings, and these
    // plug-in kinds, need their file chosen beforehand and end here without one.
    if (keyPluginKind == 2 || keyPluginKind == 3 || forAllBoskrypt || forBoskryptParams) {
        dropOwnKeyFiles(form);
        return;
    }
    if (!prepareS2P256File(form)) {
        dropOwnKeyFiles(form, keptS2P256File(form));
        return;
    }
    // A copy left from an earlier file no longer matches the parameters just prepared, so it goes
    // before the sending starts.
    if (!module->S2P256KeyFile_InProgress.isEmpty()) {
        QFile::remove(module->S2P256KeyFile_InProgress);
        module->S2P256KeyFile_InProgress.clear();
    }
    // Both Boskrypt flags are false by now, so this is the state send() would choose too.
    startDialogue(form, EConnectCryptSettings);
}

// Decides whether a finished dialogue ends its command. A successful
// EConnetTestVorloForCryptSettings returns early, because the sending still needs the file; the
// same test failing, or EConnectCryptSettings ending either way, leads to the clean-up.
void keyDialogueEnded(TmainForm &form, TEtat connectState, bool success)
{
    if (!isKeyCommandState(connectState))
        return;
    // A test state that succeeded goes on with the sending.
    const bool testState = connectState == EConnetTestVorloForBoskryptParams
                           || connectState == EConnetTestVorloForBoskryptSettings
                           || connectState == EConnetTestVorloForCryptSettings;
    if (testState && success)
        return;
    // After the erase before new keys the deferred sending takes the
    // user's key file: nothing of the program's is needed any more.
    dropOwnKeyFiles(form, isS2P256Sending(connectState) ? keptS2P256File(form) : QString());
}

// Unlike dropOwnKeyFiles, this spares nothing and also deselects a file of the user's own, though
// without deleting it. Both paths are left empty, so a second call finds only the folder to
// remove.
void releaseKeyFiles(TmainForm &form)
{
    if (TserialModule *module = form.serialModule()) {
        if (!module->S2P256KeyFile_InProgress.isEmpty())
            QFile::remove(module->S2P256KeyFile_InProgress);
        module->S2P256KeyFile_InProgress.clear();
        const QString inProgress = module->KeyFileInProgress();
        if (isKeyTempFile(inProgress))
            QFile::remove(inProgress);
        module->setKeyFileInProgress(QString());
    }
    removeKeyTempFolder();
}

// Left-over folders are purged before the handlers are set, ahead of any key file this run makes.
// Of the seven actions, two open the encryption page, two send the S2P256 parameters and three
// erase the keys.
void connectKeyCommands(TmainForm &form)
{
    purgeStaleKeyTempFolders();
    TmainDataModule &module = form.dataModule();
    TmainForm *window = &form;
    const auto handle = [&module](const char *name, std::function<void()> handler) {
        module.setHandler(name, std::move(handler));
    };
    const auto openPage = [window] {
        if (!window->testPersoModified())
            setBoskryptSettings(*window);
    };
    handle("setBoskryptParamsAction", openPage);
    handle("setEuroBosKeysAction", openPage);
    handle("setS2P256ParamsAction", [window] { setS2P256ParamsActionExecute(*window, false); });
    handle("setS2P256ParamsWithNewFileAction", [window] { setS2P256ParamsActionExecute(*window, true); });
    handle("razCryptKeysAction", [window] { razCryptKeysActionExecute(*window); });
    handle("clearBoskryptKeysAction", [window] { razCryptKeysActionExecute(*window); });
    handle("clearEuroBosKeysAction", [window] { razCryptKeysActionExecute(*window); });
    // The window is the timer's context object, so a sending still pending when the window is
    // destroyed is dropped.
    window->differedKeySending = [window](bool allKeys) {
        QTimer::singleShot(differedActionMs, window, [window, allKeys] { differedSending(*window, allKeys); });
    };
    // The data module releases them again when it goes, after the window.
    module.releaseKeyFileInProgress = [guard = QPointer<TmainForm>(window)] {
        if (guard)
            releaseKeyFiles(*guard);
        else
            removeKeyTempFolder();
    };
}

// ------------------------------------------------------------------ the dialogue's host

void TmainSerialHost::endSetS2P256Params(bool forParams, bool forBoskryptAll)
{
    if (FMainForm)
        End_SetS2P256ParamsActionExecute(*FMainForm, forParams, forBoskryptAll);
}

void TmainSerialHost::closeMenuFrameHandle()
{
    // The keys are erased: the new ones follow (deferred, from the user's
    // key file).
    if (FMainForm)
        FMainForm->closeMenuFrameHandle(true, true);
}

// Deferred so that the dialogue's call returns before setBoskryptSettings frees the menu frames;
// the timer dies with the window.
void TmainSerialHost::returnToBoskryptParams()
{
    if (!FMainForm)
        return;
    TmainForm *window = FMainForm;
    QTimer::singleShot(differedActionMs, window, [window] { setBoskryptSettings(*window); });
}

// Gathers the model, the language and access to the key file in progress for the free function of
// the same name. The leading :: is needed, as the plain name would find this member instead.
bool TmainSerialHost::buildEncryptionKeysFile(const QString &identsText, bool noIdentsButKeys)
{
    if (!FMainForm || !FSerialModule)
        return false;
    TserialModule *module = FSerialModule;
    TboskryptKeysContext context;
    context.model = int(FMainForm->currentSoftMode());
    context.language = keyLanguageCode(*FMainForm);
    context.setKeyFileInProgress = [module](const QString &path) { module->setKeyFileInProgress(path); };
    context.keyFileInProgress = [module] { return module->KeyFileInProgress(); };
    bool noIdents = noIdentsButKeys;
    return ::buildEncryptionKeysFile(context, identsText, noIdents);
}

// Looks at the file chosen on the encryption page, not at the serial module's file in progress.
bool TmainSerialHost::boskryptKeyFileChosen()
{
    return !boskryptUnit().currentKeyFileName.isEmpty();
}

bool TmainSerialHost::setS2P256ParamsActionEnabled()
{
    QAction *command = FDataModule.action(QStringLiteral("setS2P256ParamsAction"));
    return command && command->isEnabled();
}

void TmainSerialHost::setS2P256ParamsWithNewFileActionEnabled(bool enabled)
{
    if (QAction *command = FDataModule.action(QStringLiteral("setS2P256ParamsWithNewFileAction")))
        command->setEnabled(enabled);
}

// The cast gives null both for another kind of menu page and for no page at all.
bool TmainSerialHost::showsEncryptionMenuPage()
{
    return FMainForm && qobject_cast<TboskryptMenuFrame *>(FMainForm->menuFrame()) != nullptr;
}
