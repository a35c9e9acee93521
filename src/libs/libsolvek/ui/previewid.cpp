/*
 * Splits a preview image id into its parts and formats them for error texts.
 */
#include "solvek/ui/previewid.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace ks::gui {

PreviewId PreviewId::Parse(const QString &id)
{
    const QStringList parts = id.split(QLatin1Char('/'));
    PreviewId result;
    // Decoding after the split keeps an encoded slash inside the account: "a%2Fb/S/1" gives
    // account "a/b", SID "S" and local id "1".
    result.account = QString::fromUtf8(QByteArray::fromPercentEncoding(parts.value(0).toUtf8()));
    result.sid = parts.value(1);
    result.localId = parts.value(2);
    return result;
}

QString PreviewId::Describe() const
{
    return QStringLiteral("account=%1, SID=%2, localId=%3").arg(account, sid, localId);
}

} // namespace ks::gui
