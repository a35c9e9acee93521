#pragma once

#include "kschat/ipresence.h"

#include <QtCore/QJsonObject>

namespace ks::chat::impl {

class Presence final : public IPresence
{
    Q_OBJECT

public:
    int GetStatus() const override { return m_status; }
    QDateTime GetDateTime() const override { return m_dateTime; }
    QString GetText() const override { return m_text; }

    /// {"code", "text", "lastSeen" (ms)}; true and changed emitted when anything differs.
    bool Update(const QJsonObject &status);
    QJsonObject ToJson() const;

private:
    int m_status = StatusUndefinedCode;
    QDateTime m_dateTime;
    QString m_text;

    static constexpr int StatusUndefinedCode = -1;
};

} // namespace ks::chat::impl
