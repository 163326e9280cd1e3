/*
 * Wires the history, password and comparison commands to their handlers and turns a history
 * already held by the serial module into a report window. A read command only starts a connection,
 * with the state naming which history is wanted. viewHisto works later on what the module then
 * holds: it copies the ring and its bounds into a report, with a head built from the program
 * version and the current model, and writes that into the window's text before showing it.
 */
#include "mainFormHistories.h"

#include "histoForm.h"
#include "histoTexts.h"
#include "mainForm.h"
#include "persoCompare.h"
#include "richText.h"
#include "securityForm.h"

#include "link/serialModule.h"
#include "pages/base/currentLanguage.h"
#include "platform/programVersion.h"
#include "texts/applicationName.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QTextEdit>

#include <memory>

namespace {

void startHistoryRead(TmainForm &form, TEtat connectState)
{
    // Without a serial module the command does nothing.
    if (TserialModule *module = form.serialModule())
        module->selectPortAndSearchVorlo(connectState);
}

} // namespace

void connectHistoryCommands(TmainForm &form)
{
    TmainDataModule &module = form.dataModule();
    const auto handle = [&module](const char *name, std::function<void()> handler) {
        module.setHandler(name, std::move(handler));
    };
    // The handlers keep this pointer after the function returns, so the window must outlive their
    // use.
    TmainForm *window = &form;
    handle("histoMsgAction", [window] { startHistoryRead(*window, EConnectHisto); });
    handle("histoMsgTXAction", [window] { startHistoryRead(*window, EConnectHistoTX); });
    handle("histoEventAction", [window] { startHistoryRead(*window, EConnectEventHisto); });
    handle("securityAction", [window] { securityActionExecute(*window); });
    handle("persoCompareAction", [window] { persoCompareActionExecute(*window); });
}

TreportHead reportHead(TmainForm &form, const QString &caption)
{
    const auto &version = jov::platform::programVersion();
    TreportHead head;
    head.applicationTitle = applicationName;
    head.fileVersion = jov::platform::fileVersionText(version);
    head.patch = version.patch;
    head.caption = caption;
    head.modelName = form.dataModule().vorloName(int(form.currentSoftMode()));
    head.date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    return head;
}

void viewHisto(TmainForm &form, const QString &serialNumber, bool forMessages, bool forMessagesTX)
{
    TserialModule *module = form.serialModule();
    if (!module)
        return;
    // forMessagesTX counts only when forMessages is set; events take their title whatever it says.
    const int titleIndex = !forMessages ? ThistoForm::eventTitle
                           : forMessagesTX ? ThistoForm::sentTitle
                                           : ThistoForm::receivedTitle;
    std::unique_ptr<ThistoForm> window(
        ThistoForm::CreateWithTitleIndex(&form, currentLanguageFileName(), titleIndex));

    ThistoReport report;
    report.head = reportHead(form, window->Caption());
    report.model = int(form.currentSoftMode());
    report.firmwareName = module->pagerSoftName;
    report.revision = module->pagerRevision;
    report.serialNumber = serialNumber;
    report.forMessages = forMessages;
    report.forMessagesTX = forMessagesTX;
    report.recordCount = module->histoRecordSize;
    // The module's histoRecordSize goes in as the record count; the size of one record is worked
    // out from it and the bounds.
    report.recordSize = historyRecordSize(module->histoStart, module->histoEnd, report.recordCount);
    report.newest = module->histoIndex;
    // The ring, its last byte included (the buffer holds one byte more than
    // the largest ring).
    const qsizetype ringBytes =
        module->histoEnd >= module->histoStart
            ? std::min<qsizetype>(qsizetype(module->histoEnd - module->histoStart) + 1,
                                  qsizetype(module->histoBuffer.size()))
            : 0;
    // QByteArray copies the bytes, so the report doesn't depend on the module's buffer afterwards.
    // Start 0 and end 255 give 256 bytes; an end below the start gives an empty ring.
    report.ring = QByteArray(reinterpret_cast<const char *>(module->histoBuffer.data()), ringBytes);

    TrichTextWriter writer(window->editeur->document());
    writeHistoReport(writer, report);
    window->showModalOrHook();
}
