#pragma once

#include "impl/callhistory.h"
#include "kschat/icallshistoryrequest.h"

#include <QtCore/QPointer>

namespace ks::chat {
class ISession;
}

namespace ks::chat::impl {

class SessionCore;

/// The calls with some numbers (a contact's), loaded page by page from the service and
/// kept up to date by its pushes.
class CallsHistoryRequest final : public ICallsHistoryRequest
{
    Q_OBJECT

public:
    CallsHistoryRequest(SessionCore *core, ISession *session, const QStringList &numbers);

    bool Start() override;
    bool Start(const QStringList &numbers) override;
    QStringList GetNumbers() const override { return m_numbers; }
    bool LoadMore(int amount = -1) override;
    bool HasMore() const override { return !m_answered || m_more; }
    bool IsAllLoaded() const override { return m_answered && !m_more; }
    IMessagePtrList GetCalls() const override { return m_list.Messages(); }

private:
    void Fetch(int amount);
    void OnPage(const QJsonObject &page);
    void OnPushed(const QString &account, const QJsonObject &update);
    void Upsert(const QJsonObject &json);

    QPointer<SessionCore> m_core;
    QStringList m_numbers;
    calls::CallList m_list;
    bool m_started = false;
    bool m_waiting = false; // started offline: runs at sign-in
    bool m_loading = false;
    bool m_answered = false;
    bool m_more = false;
    quint64 m_serial = 0;
};

} // namespace ks::chat::impl
