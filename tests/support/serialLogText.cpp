/*
 * Reads the log file whole on each call and cuts it into messages, one per line.
 */
#include "serialLogText.h"

#include "link/SerialVorlo.h"

#include <QFile>

namespace jovtest {

namespace {
// "dd/mm/yyyy hh:mm:ss:zzz " before every message.
constexpr int timeStampWidth = 24;
} // namespace

QByteArray serialLogText()
{
    QFile file(TSerialVorlo::serialLogFileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList serialLogMessages()
{
    QStringList messages;
    const QList<QByteArray> lines = serialLogText().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The '\n' that ends the last line makes split() yield one more, empty element, which is
        // no message.
        if (!lines[i].isEmpty())
            messages.append(QString::fromUtf8(lines[i].mid(timeStampWidth).chopped(1)));
    }
    return messages;
}

} // namespace jovtest
