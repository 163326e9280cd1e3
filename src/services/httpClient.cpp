/*
 * Runs GETs through a function looked up by name in a separately loaded module, so a module that
 * cannot be resolved surfaces as an ordinary failed result. get and download both fill a
 * THttpTransfer with the client, the callbacks and one destination, memory or file, and pass it to
 * run. The destination is handed over only after result.ok: the memory body is moved out, or the
 * file is committed.
 */
#include "httpClient.h"

#include "httpsModule.h"
#include "programModules.h"

#include <QFile>
#include <QSaveFile>

namespace jov::services {

namespace {

THttpResult run(const QString &url, THttpTransfer &t)
{
    const TmoduleSymbol module = resolveProgramModule(httpsModuleName, httpsRunSymbol);
    if (!module.address) {
        THttpResult result;
        result.error = module.error;
        return result;
    }
    return reinterpret_cast<THttpsRun>(module.address)(url, t);
}

} // namespace

THttpResult THttpClient::get(const QString &url, QByteArray &body, const Progress &progress,
                             const std::atomic<bool> *cancel) const
{
    QByteArray memory;
    THttpTransfer t;
    t.client = this;
    t.progress = &progress;
    t.cancel = cancel;
    t.memory = &memory;
    THttpResult result = run(url, t);
    if (result.ok)
        body = std::move(memory);
    return result;
}

THttpResult THttpClient::download(const QString &url, const QString &fileName, const Progress &progress,
                                  const std::atomic<bool> *cancel) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        THttpResult result;
        result.error = file.errorString();
        return result;
    }
    THttpTransfer t;
    t.client = this;
    t.progress = &progress;
    t.cancel = cancel;
    t.file = &file;
    THttpResult result = run(url, t);
    if (!result.ok) {
        file.cancelWriting();
        return result;
    }
    // The commit puts the temporary file in the target's place; when that fails, a completed
    // transfer still counts as failed, though httpStatus keeps the server's answer.
    if (!file.commit()) {
        result.ok = false;
        result.error = file.errorString();
    }
    return result;
}

QString httpsUnavailableText()
{
    return resolveProgramModule(httpsModuleName, httpsRunSymbol).userText;
}

} // namespace jov::services
