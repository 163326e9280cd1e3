#pragma once
// The program's HTTPS client (libcurl): plain GETs of the update server's
// files, with the user agent "JOVWORKS URI Client/1.0".
//
// Security: only HTTPS is spoken (redirects too), at TLS 1.2 or later; the
// server's certificate and name are always verified against the system's
// certificate store, to which an extra CA file (PEM, named in the settings)
// may add trust anchors. A download is bounded in size, gives up when the
// server stays silent, and can be cancelled from another thread.
//
// A body is handed over only when the transfer completed with a 2xx status
// and, when the server announced a length, exactly that many bytes arrived.
// A file download writes through a temporary file that replaces the target
// only then; a failed or cancelled download leaves no file behind and the
// target as it was.
//
// Every call is blocking and may run on any thread; a client object is not
// shared between simultaneous calls unless the caller serialises them.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>

namespace jov::services {

struct THttpResult
{
    bool ok = false;
    bool cancelled = false;
    long httpStatus = 0;
    QString error; // why it failed (for the log; the user sees the program's texts)
};

class THttpClient
{
public:
    static constexpr const char *userAgent = "JOVWORKS URI Client/1.0";

    // Progress: bytes received and the announced total (-1 when unknown).
    // Returning false cancels the transfer.
    using Progress = std::function<bool(qint64 received, qint64 total)>;

    // Trust anchors added to the system's store (empty: none).
    QString extraCaFile;
    // Limits.
    qint64 maxBytes = qint64(512) * 1024 * 1024;
    long connectTimeoutSeconds = 20;
    // The transfer fails when less than one byte a second arrives for this long.
    long stallTimeoutSeconds = 30;

    // GET into memory.
    THttpResult get(const QString &url, QByteArray &body, const Progress &progress = {},
                    const std::atomic<bool> *cancel = nullptr) const;
    // GET into a file (see the header comment); the folder must exist.
    THttpResult download(const QString &url, const QString &fileName, const Progress &progress = {},
                         const std::atomic<bool> *cancel = nullptr) const;
};

// When the HTTPS module is refused for having brought the program down:
// the text telling it, naming its file, for the user; empty otherwise (it
// loads, or fails for another reason).
QString httpsUnavailableText();

} // namespace jov::services
