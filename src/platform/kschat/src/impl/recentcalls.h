#pragma once

#include "impl/callhistory.h"
#include "kschat/irecentcalls.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

namespace ks::chat {
class ISession;
namespace db {
class Storage;
class Query;
} // namespace db
} // namespace ks::chat

namespace ks::chat::impl {

class SessionCore;

/// The session's call history: shown from the local store until the service's list
/// arrives after sign-in, then kept up to date by the service's pushes.
class RecentCalls final : public IRecentCalls
{
    Q_OBJECT

public:
    static constexpr int kPageSize = 50;
    static constexpr int kMaxAmount = 500;

    RecentCalls(SessionCore *core, ISession *session);

    int GetCount() const override { return m_list.Count(); }
    IMessagePtr GetAt(int index) const override;
    bool HasMore() const override { return m_more; }
    bool LoadMore(int amount = -1) override;
    quint32 GetMissedCount() const override { return m_missed; }
    void ResetMissedCount() override;
    bool RemoveCall(const IMessagePtr &call) override;
    void CleanCallsHistory() override;

    /// Forgets the list without touching the store (the account was reset).
    void Forget();

private:
    bool StoreUsable() const;
    void Execute(const std::shared_ptr<db::Query> &query);
    void SaveState();
    void OnStoreOpened();
    void ApplyStored(const QJsonObject &stored);
    void OnAuthorized(const QString &account);
    void Reload();
    void RequestFirstPage(quint64 serial);
    void RequestPage(const QJsonObject &params, quint64 serial, bool first);
    void OnPage(const QJsonObject &page, bool first);
    void OnPushed(const QString &account, const QJsonObject &update);
    void Upsert(const QJsonObject &json);
    void RemoveKey(const QString &key);
    void ReplaceAll(const QList<QJsonObject> &calls);
    void SetMissed(quint32 count);
    void SetMore(bool more);

    QPointer<SessionCore> m_core;
    QPointer<db::Storage> m_storage;
    calls::CallList m_list;
    QString m_account; // the chat account the list belongs to
    QString m_storedAccount; // the one the store holds
    quint32 m_missed = 0;
    qint64 m_pendingSeenUntil = 0; // a reset made offline, told to the service at sign-in
    bool m_more = false;
    bool m_loading = false;
    bool m_fromService = false;
    quint64 m_serial = 0;
};

} // namespace ks::chat::impl
