#pragma once
// What THttpClient hands to the HTTPS module (libjov_https.so, libcurl and
// OpenSSL), which is loaded at the first transfer (programModules.h).
#include "httpClient.h"

class QSaveFile;

namespace jov::services {

// One transfer: where the body goes and what happened on the way.
struct THttpTransfer
{
    const THttpClient *client = nullptr;
    const THttpClient::Progress *progress = nullptr;
    const std::atomic<bool> *cancel = nullptr;
    QByteArray *memory = nullptr; // the body in memory, or
    QSaveFile *file = nullptr;    // into this file
    qint64 received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool cancelled = false;
};

// The module's function: runs the GET of url for the transfer.
using THttpsRun = THttpResult (*)(const QString &url, THttpTransfer &transfer);
inline constexpr const char *httpsModuleName = "jov_https";
inline constexpr const char *httpsRunSymbol = "jovHttpsRun";

} // namespace jov::services
