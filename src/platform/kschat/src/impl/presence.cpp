/*
 * Turns a status object into a code, a text and a last-seen time, and back with the same keys, so
 * that ToJson output can be fed to Update.
 */
#include "impl/presence.h"

namespace ks::chat::impl {

bool Presence::Update(const QJsonObject &status)
{
    // A missing code means undefined, not 0. A missing lastSeen is read as 0, which gives the
    // valid time 1970-01-01 UTC.
    const int code = status.value(QStringLiteral("code")).toInt(StatusUndefinedCode);
    const qint64 lastSeen = qint64(status.value(QStringLiteral("lastSeen")).toDouble());
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(lastSeen, Qt::UTC);
    const QString text = status.value(QStringLiteral("text")).toString();
    if (code == m_status && dateTime == m_dateTime && text == m_text)
        return false;
    m_status = code;
    m_dateTime = dateTime;
    m_text = text;
    emit changed();
    return true;
}

QJsonObject Presence::ToJson() const
{
    return QJsonObject { { QStringLiteral("code"), m_status }, { QStringLiteral("text"), m_text },
        { QStringLiteral("lastSeen"), m_dateTime.isValid() ? m_dateTime.toMSecsSinceEpoch() : 0 } };
}

} // namespace ks::chat::impl
