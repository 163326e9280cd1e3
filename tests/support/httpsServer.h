#pragma once
// A small HTTPS server on 127.0.0.1 for the update tests: it makes its own
// self-signed certificate (written as a PEM file that the client is given
// as its extra CA file), answers GET requests from a table of paths and
// bodies (404 otherwise), and can pace a body so that a test can cancel a
// download midway.
#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace jovtest {

class HttpsServer
{
public:
    // certificateFolder receives "ca.pem" (the certificate) and, with
    // anotherCertificate, "other.pem": a second self-signed certificate that
    // the server does not use.
    explicit HttpsServer(const QString &certificateFolder);
    ~HttpsServer();
    HttpsServer(const HttpsServer &) = delete;
    HttpsServer &operator=(const HttpsServer &) = delete;

    bool started() const { return m_port != 0; }
    // "https://127.0.0.1:<port>/"
    QString baseAddress() const;
    QString caFile() const { return m_caFile; }
    // A valid certificate that did not sign the server's.
    QString otherCaFile() const { return m_otherCaFile; }

    void setFile(const QString &path, const QByteArray &body);
    // Sends bodies in pieces of chunk bytes with a pause between them.
    void setPacing(int chunk, int pauseMs);
    // Paths asked so far, in order.
    QStringList requests() const;

private:
    void serve();
    void answer(int socket);

    struct Tls;
    std::unique_ptr<Tls> m_tls;
    int m_listen = -1;
    quint16 m_port = 0;
    QString m_caFile, m_otherCaFile;
    mutable std::mutex m_mutex;
    QHash<QString, QByteArray> m_files;
    QStringList m_requests;
    int m_chunk = 0;
    int m_pauseMs = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace jovtest
