// The HTTPS module: THttpClient's transfers through libcurl (with OpenSSL
// for the extra trust anchors). It is a shared object of its own, loaded at
// the program's first transfer, so that the program starts without libcurl
// and the libraries it brings.
#include "services/httpsModule.h"

#include <QFile>
#include <QSaveFile>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <csignal>
#include <mutex>

namespace jov::services {

namespace {

void initCurlOnce()
{
    // Transfers may begin on several threads at once; call_once makes the later ones wait until
    // the global set-up is done before they create a handle.
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A server that hangs up while TLS writes must not end the program
        // (libcurl leaves SIGPIPE to us when told not to use signals).
        std::signal(SIGPIPE, SIG_IGN);
    });
}

size_t writeData(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<THttpTransfer *>(user);
    const qint64 length = qint64(size * count);
    // The limit is tested before the chunk is stored, so what is kept never exceeds maxBytes: with
    // a limit of 100 and 90 received, 10 more bytes pass and 11 do not. Returning 0 for a chunk
    // with data makes libcurl abort, and the flag set here tells the caller why.
    if (t->received + length > t->client->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    if (t->memory) {
        t->memory->append(data, length);
    } else if (t->file->write(data, length) != length) {
        t->writeFailed = true;
        return 0;
    }
    t->received += length;
    return size_t(length);
}

int transferInfo(void *user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    // libcurl calls this repeatedly during the transfer, on the thread that runs it, and a
    // non-zero return aborts. That is how a cancel flag set by another thread takes effect. An
    // unknown total arrives as 0 and is passed on as -1.
    auto *t = static_cast<THttpTransfer *>(user);
    if (t->cancel && t->cancel->load()) {
        t->cancelled = true;
        return 1;
    }
    if (t->progress && *t->progress && !(*t->progress)(qint64(now), total > 0 ? qint64(total) : -1)) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

// Adds the extra CA file's certificates to the store that libcurl filled
// from the system's.
CURLcode addExtraCa(CURL *, void *sslContext, void *user)
{
    // user is the client's extraCaFile string, set through CURLOPT_SSL_CTX_DATA. The certificates
    // are added to the existing store, so the system's anchors stay valid; a file that cannot be
    // loaded fails the connection instead of being ignored.
    const QByteArray path = static_cast<const QString *>(user)->toLocal8Bit();
    X509_STORE *store = SSL_CTX_get_cert_store(static_cast<SSL_CTX *>(sslContext));
    if (!store || X509_STORE_load_file(store, path.constData()) != 1)
        return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

} // namespace

// The module's entry (httpsModule.h).
extern "C" Q_DECL_EXPORT THttpResult jovHttpsRun(const QString &url, THttpTransfer &t)
{
    const THttpClient &client = *t.client;
    THttpResult result;
    initCurlOnce();
    CURL *curl = curl_easy_init();
    if (!curl) {
        result.error = QStringLiteral("libcurl could not start");
        return result;
    }
    const QByteArray address = url.toUtf8();
    // Starts zeroed so that an empty first character later means libcurl gave no detailed text. It
    // must outlive the handle, which writes into it.
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, THttpClient::userAgent);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Statuses of 400 and above become an error code from curl_easy_perform, so an error page is
    // not delivered as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, client.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, client.stallTimeoutSeconds);
    // Refuses a too large file from its announced length; writeData counts the real bytes for
    // servers that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(client.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress reporting is off by default in libcurl; without this line transferInfo would not
    // run and neither progress nor cancelling would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (!client.extraCaFile.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, addExtraCa);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &client.extraCaFile);
    }
    const CURLcode code = curl_easy_perform(curl);
    // Both values belong to the handle and must be fetched before the cleanup. The announced
    // length stays negative when the server gave none.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpStatus);
    curl_off_t announced = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    curl_easy_cleanup(curl);

    result.cancelled = t.cancelled;
    if (code != CURLE_OK) {
        // The transfer's own flags come first, because libcurl only sees a refused write and would
        // report it in general terms.
        result.error = t.tooLarge      ? QStringLiteral("the file is too large")
                       : t.writeFailed ? QStringLiteral("the file could not be written")
                       : errorText[0]  ? QString::fromUtf8(errorText)
                                       : QString::fromUtf8(curl_easy_strerror(code));
        return result;
    }
    // Still needed after FAILONERROR, which lets statuses below 400 through, such as a 304 or a
    // redirect without a target.
    if (result.httpStatus < 200 || result.httpStatus > 299) {
        result.error = QStringLiteral("HTTP status %1").arg(result.httpStatus);
        return result;
    }
    if (announced >= 0 && qint64(announced) != t.received) {
        result.error = QStringLiteral("incomplete transfer");
        return result;
    }
    result.ok = true;
    return result;
}


} // namespace jov::services
