#pragma once

#include "kschat/icallssearchquery.h"
#include "kschat/service.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>

namespace ks::chat::impl {

class SessionCore;

/// Searches of the call history on the service, page by page. A continuation that is one
/// of the ids this query returned for the same filter goes on after the last call it
/// returned; any other id is placed by the service.
class CallsSearchQuery final : public ICallsSearchQuery
{
    Q_OBJECT

public:
    explicit CallsSearchQuery(SessionCore *core);

    bool Search(const CallsFilter &filter, const QString &continuation, int amount) override;
    int GetFoundCount() const override { return m_foundCount; }

private:
    void OnAnswer(quint64 serial, const CallsFilter &filter, const ServiceReply &reply);

    QPointer<SessionCore> m_core;
    CallsFilter m_filter;
    QSet<QString> m_returned; // ids returned for the current filter
    QString m_lastSid;
    qint64 m_lastTime = 0;
    int m_foundCount = -1;
    quint64 m_serial = 0;
};

} // namespace ks::chat::impl
