#include "models/records/servertime.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

namespace Models {

namespace {
const QString kServerTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm");

QTimeZone shownTimeZone()
{
    return QTimeZone(QByteArrayLiteral("Europe/Moscow"));
}
} // namespace

QPair<QString, QString> splitServerDateTime(const QString &serverTime)
{
    QString text = serverTime;
    QDateTime utc = QDateTime::fromString(serverTime, kServerTimeFormat);
    utc.setTimeSpec(Qt::UTC);
    if (utc.isValid())
        text = utc.toTimeZone(shownTimeZone()).toString(kServerTimeFormat);
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return {};
    return { parts.first(), parts.last() };
}

QString joinServerDateTime(const QString &date, const QString &time, bool convert)
{
    if (!convert)
        return {};
    const QString joined = date + QLatin1Char(' ') + time;
    QDateTime shown = QDateTime::fromString(joined, kServerTimeFormat);
    if (!shown.isValid())
        return joined;
    shown.setTimeZone(shownTimeZone());
    return shown.toUTC().toString(kServerTimeFormat);
}

} // namespace Models
