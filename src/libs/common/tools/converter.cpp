#include "common/tools/converter.h"

#include <QtCore/QCryptographicHash>

namespace tools::string::converter {

QString ToHex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

QString ToMD5(const QString &text)
{
    return ToMD5(text.toUtf8());
}

QString ToMD5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString ToUuidForm(const QString &text, quint32 groupSize)
{
    const QString hex = ToHex(text);
    // A group size of zero would never advance; treat it as one digit a group.
    const qsizetype n = qMax<qsizetype>(1, groupSize);
    QString result;
    result.reserve(hex.size() + hex.size() / n + 2);
    result += QLatin1Char('{');
    for (qsizetype i = 0; i < hex.size(); ++i) {
        result += hex.at(i);
        const qsizetype done = i + 1;
        // A hyphen only where at least n - 1 digits still follow, so a short tail joins
        // the group before it.
        if (done % n == 0 && hex.size() - done >= n - 1 && done < hex.size())
            result += QLatin1Char('-');
    }
    result += QLatin1Char('}');
    return result;
}

} // namespace tools::string::converter
