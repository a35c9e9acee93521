#include "browserhost/framereader.h"

#include "browserhost/exitcode.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QtEndian>

#include <cstdio>

namespace ks::browserhost {

namespace {

// A pipe may deliver the frame in pieces; keep reading until it is complete or
// the input has ended.
qint64 readFully(QIODevice &input, char *data, qint64 size)
{
    qint64 received = 0;
    while (received < size) {
        const qint64 chunk = input.read(data + received, size - received);
        if (chunk <= 0)
            break;
        received += chunk;
    }
    return received;
}

} // namespace

int FrameReader::Read(QIODevice &input, QJsonObject &message)
{
    char header[sizeof(quint32)];
    if (readFully(input, header, sizeof header) != qint64(sizeof header))
        return ReadFailed;
    const quint32 length = qFromUnaligned<quint32>(header);
    // Refused before the body is touched, so a huge length costs nothing.
    if (length > MaxBodySize)
        return ReadFailed;

    QByteArray body(qsizetype(length), Qt::Uninitialized);
    if (readFully(input, body.data(), length) != qint64(length))
        return ReadFailed;

    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject() || document.object().isEmpty())
        return NotAnObject;
    message = document.object();
    return Started;
}

int FrameReader::ReadStandardInput(QJsonObject &message)
{
    QFile input;
    // Unbuffered: a buffered read could swallow bytes behind the frame. The
    // descriptor stays open when the device goes.
    if (!input.open(fileno(stdin), QIODevice::ReadOnly | QIODevice::Unbuffered,
            QFileDevice::DontCloseHandle))
        return ReadFailed;
    input.setTextModeEnabled(false);
    return Read(input, message);
}

} // namespace ks::browserhost
