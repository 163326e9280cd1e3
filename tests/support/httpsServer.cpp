/*
 * Runs a TLS server on the loopback address in a thread of its own, so that a test's client can
 * download over real HTTPS. The constructor makes the certificates, writes their PEM files and
 * opens the socket before the thread starts; the thread then takes one connection at a time,
 * answers one request on it and closes it. The test's thread and the server's share the table of
 * bodies, the request log and the pacing under one mutex, while an atomic flag ends the loops.
 */
#include "httpsServer.h"

#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace jovtest {

namespace {

struct Certificate
{
    EVP_PKEY *key = nullptr;
    X509 *cert = nullptr;
    ~Certificate()
    {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension is freed here.
void addExtension(X509 *cert, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// A self-signed certificate for 127.0.0.1 valid for a day.
void makeCertificate(Certificate &c, long serial)
{
    c.key = EVP_EC_gen("P-256");
    c.cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, the version that carries extensions.
    X509_set_version(c.cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.cert), serial);
    // Starting an hour back keeps the certificate valid at once.
    X509_gmtime_adj(X509_getm_notBefore(c.cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.cert), 24 * 3600);
    X509_set_pubkey(c.cert, c.key);
    X509_NAME *name = X509_get_subject_name(c.cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(c.cert, name);
    addExtension(c.cert, NID_basic_constraints, "critical,CA:TRUE");
    // Clients match an IP address against this entry.
    addExtension(c.cert, NID_subject_alt_name, "IP:127.0.0.1");
    // The hash is taken from the public key, which must be set by now.
    addExtension(c.cert, NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers every field set above.
    X509_sign(c.cert, c.key, EVP_sha256());
}

void writePem(const Certificate &c, const QString &file)
{
    FILE *out = std::fopen(file.toLocal8Bit().constData(), "w");
    if (!out)
        return;
    PEM_write_X509(out, c.cert);
    std::fclose(out);
}

} // namespace

struct HttpsServer::Tls
{
    Certificate server;
    SSL_CTX *context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

HttpsServer::HttpsServer(const QString &certificateFolder)
    : m_tls(std::make_unique<Tls>())
{
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up must not end the test
    makeCertificate(m_tls->server, 1);
    // Only its PEM file outlives the constructor.
    Certificate other;
    makeCertificate(other, 2);
    m_caFile = certificateFolder + QStringLiteral("/ca.pem");
    m_otherCaFile = certificateFolder + QStringLiteral("/other.pem");
    writePem(m_tls->server, m_caFile);
    writePem(other, m_otherCaFile);

    m_tls->context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(m_tls->context, m_tls->server.cert);
    SSL_CTX_use_PrivateKey(m_tls->context, m_tls->server.key);

    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, read back below with getsockname.
    address.sin_port = 0;
    // On failure the port stays 0, so started() is false and no thread runs.
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listen, 8) != 0)
        return;
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

HttpsServer::~HttpsServer()
{
    // The thread must have ended before the socket it polls is closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listen >= 0)
        ::close(m_listen);
}

QString HttpsServer::baseAddress() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(m_port);
}

void HttpsServer::setFile(const QString &path, const QByteArray &body)
{
    const std::lock_guard lock(m_mutex);
    m_files.insert(path, body);
}

void HttpsServer::setPacing(int chunk, int pauseMs)
{
    const std::lock_guard lock(m_mutex);
    m_chunk = chunk;
    m_pauseMs = pauseMs;
}

QStringList HttpsServer::requests() const
{
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpsServer::serve()
{
    while (!m_stop) {
        pollfd waiting{m_listen, POLLIN, 0};
        // The 50 ms limit lets the loop notice m_stop when no client comes.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = ::accept(m_listen, nullptr, nullptr);
        if (socket < 0)
            continue;
        answer(socket);
        ::close(socket);
    }
}

void HttpsServer::answer(int socket)
{
    // Five seconds at most per blocking read or write, so a silent client cannot hold the thread,
    // and the destructor's join, forever.
    timeval timeout{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    SSL *ssl = SSL_new(m_tls->context);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) { // an untrusting client hangs up here
        SSL_free(ssl);
        return;
    }
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n") && request.size() < 65536) {
        const int read = SSL_read(ssl, buffer, sizeof buffer);
        if (read <= 0)
            break;
        request.append(buffer, read);
    }
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /a/b.zip HTTP/1.1" gives "a/b.zip": setFile's paths have no leading slash.
    const QString path = words.size() >= 2 ? QString::fromUtf8(words[1]).mid(1) : QString();
    QByteArray body;
    bool found = false;
    int chunk = 0, pause = 0;
    {
        // The body and pacing are copied out so that a slow, paced send does not hold the lock
        // against the test's thread.
        const std::lock_guard lock(m_mutex);
        m_requests << path;
        found = m_files.contains(path);
        body = m_files.value(path);
        chunk = m_chunk;
        pause = m_pauseMs;
    }
    const QByteArray head = found ? QByteArray("HTTP/1.1 200 OK\r\n") : QByteArray("HTTP/1.1 404 Not Found\r\n");
    const QByteArray header = head + "Content-Length: " + QByteArray::number(body.size())
                              + "\r\nConnection: close\r\n\r\n";
    SSL_write(ssl, header.constData(), int(header.size()));
    // With chunk 4, a body of 10 bytes goes out as 4, 4 and 2; with chunk 0 it goes in one piece.
    // An empty body gives step 0, but the loop then never runs.
    const int step = chunk > 0 ? chunk : int(body.size());
    for (qsizetype at = 0; at < body.size() && !m_stop; at += step) {
        const int length = int(std::min<qsizetype>(step, body.size() - at));
        if (SSL_write(ssl, body.constData() + at, length) <= 0)
            break; // the client went away
        if (pause > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
}

} // namespace jovtest
