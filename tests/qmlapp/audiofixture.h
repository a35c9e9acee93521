#pragma once

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cmath>

namespace audiotest {

/// Seconds of a quiet tone as 8 kHz mono PCM: what a recorder leaves behind and what the
/// media back end loads. The absolute path, or empty when it could not be written.
inline QString WriteTone(const QString &path, int seconds = 1)
{
    // The sample rate stays 8 kHz; only the number of samples grows with the seconds.
    const int rate = 8000;
    const int samples = rate * seconds;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (int i = 0; i < samples; ++i)
        out << qint16(3000 * std::sin(i * 0.1));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
        return {};
    return QFileInfo(path).absoluteFilePath();
}

} // namespace audiotest
