#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QTimer>

#include "kschat/callsfilter.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/flathashindex.h"
#include "models/base/modelcontext.h"
#include "models/calllog/calllogitem.h"

namespace ks::gui::calllog {
class CallLogWatcher;
}

namespace Models {

/// The call history: one row per call of the call-log watcher, appended as the watcher
/// announces them (the proxy orders them). Rows are only appended or removed. The same class
/// under a filter is the search results (CallLogSearchListModel). Made by a page, it takes the
/// client from the client context once complete.
class CallLogListModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool resetIndex READ resetIndex WRITE setResetIndex NOTIFY resetIndexChanged)
    Q_PROPERTY(QString currentSelectedId READ currentSelectedId WRITE setCurrentSelectedId NOTIFY
            currentSelectedIdChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole, // 256
        AvatarIdRole,
        InitialsRole,
        ContactIdRole,
        StatusRole, // 260
        IsVideoConferenceRole,
        DisplayDataRole,
        ExtendedDisplayRole,
        CallDateTimeStrRole,
        CallDateTimeRole, // 265
        IsOutboundCallRole,
        IsMissedCallRole,
        IsRecordedCallRole,
        IsActiveCallRole, // 269
        IsOnHoldCallRole,
        IsClirRole,
        IconPathRole,
        ExtraInfoRole,
        WasMissedAndRecalledRole,
        SearchFilterRole, // 275
        CallDurationRole,
        IsCallRecordPromoAvailableRole,
        CallDescriptionRole,
        ContactRole,
        ContactJobRole, // 280
        ContactCompanyRole,
        IsCallVisibleRole,
        IsVideoCallVisibleRole,
        IsShowContactVisibleRole,
        IsSendMessageVisibleRole, // 285
        IsCallBackVisibleRole,
        IsParticipatingInConferenceRole,
        IsConferenceRoomRole,
        IsConfReturnVisibleRole,
        IsExternalAddressBookEditAvailableRole, // 290
        ConferenceMembersNumbersRole,
        CallPresenceActiveCallRole,
        ProfileNumberRole,
        AbonentNumberRole,
        IsRecordFailedRole, // 295
        IsRecordDownloadingRole,
        IsRecordDownloadedRole,
        RecordDownloadProgressRole,
        RecordDurationRole,
        RecordFilePathRole, // 300
        RecordWaveformRole,
        CurrentRecordPositionRole,
        SectionRole,
        CurrentPlaybackRateRole,
        IsVoiceMailCallRole, // 305
        DisplayDataFilterRole,
        ExtendedDisplayFilterRole,
        MenuCallNumbersRole,
        MenuSmsNumberRole,
        MenuFaxNumberRole, // 310
        MenuAddContactAvailableRole,
        MenuEditContactAvailableRole,
        MenuShowContactAvailableRole,
        MenuHasContactHistoryRole,
        IsFavoriteRole, // 315
        IsVcsCallRole,
        VcsMembersRole,
        JoinUrlRole,
        IsCurrentUserInVcsRole,
        IsVcsRecordedRole, // 320
        CallMessageRole,
    };
    Q_ENUM(Role)

    static constexpr int kDurationRefreshMs = 1000;

    explicit CallLogListModel(QObject *parent = nullptr);
    ~CallLogListModel() override;

    /// What the model reads of the client; until it is given, the model stays empty.
    void setEnvironment(CallLogEnvironmentPtr environment);
    CallLogEnvironmentPtr environment() const { return m_environment; }
    /// Takes the client from the context (null: none) and follows the chat sign-in: signed
    /// out empties the list, a new user re-reads every row. The page's list is given its
    /// engine's context; a list made in C++ is given one here.
    void attachContext(ModelContext *context) override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    using AbstractDataModel::data;
    QHash<int, QByteArray> roleNames() const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    bool resetIndex() const { return m_resetIndex; }
    void setResetIndex(bool value);
    QString currentSelectedId() const { return m_currentSelectedId; }
    void setCurrentSelectedId(const QString &id);

    /// The row of the call, by object or same message; -1 when it is not a row.
    int rowOf(const ks::chat::IMessagePtr &call) const;
    /// The entry of the row; null outside the rows.
    CallLogItemPtr itemAt(int row) const;
    /// The same without sharing it, for look-ups in tight loops (sorting).
    const CallLogItem *rawItemAt(int row) const
    {
        return row >= 0 && row < m_items.size() ? m_items.at(row).data() : nullptr;
    }
    /// The first row whose message id is `id`; -1 when none.
    int rowOfId(const QString &id) const;
    /// The value of one role for an entry, as a row of this model shows it.
    QVariant valueOf(const CallLogItem &item, int role) const { return ItemData(item, role); }

    Q_INVOKABLE void refreshModel();
    Q_INVOKABLE void clearSelectedId() { m_currentSelectedId.clear(); }

    virtual ks::chat::CallsFilter GetFilter() const { return {}; }
    virtual void StartSearch(const ks::chat::CallsFilter &) { }

signals:
    void goToCall();
    void resetIndexChanged();
    void currentSelectedIdChanged();

public slots:
    void setCallLogChangesWatcher(const QSharedPointer<ks::gui::calllog::CallLogWatcher> &watcher);
    void setCalls(const ks::chat::IMessagePtrList &calls);
    CallLogItemPtr getCallLogItem(const ks::chat::IMessagePtr &call) const;
    /// The user signed out: the rows go and the page re-selects.
    void onUnregistered();
    void onUserChanged();
    void onTimeZoneChanged();
    void onPresenceUpdated();
    /// The chat service's state changed: the call-record offer may change on every row.
    void onServiceStatusChanged();

protected slots:
    void onCallsAdded(const ks::chat::IMessagePtrList &calls);
    void onCallsRemoved(const ks::chat::IMessagePtrList &calls);
    void onCallsUpdated(const ks::chat::IMessagePtrList &calls);
    void onCallChanged(const ks::chat::IMessagePtr &call);
    void onContactAvatarUpdated(const ks::chat::IMessagePtr &call);
    void onContactStatusUpdated(const ks::chat::IMessagePtr &call);
    void onContactDataUpdated(const ks::chat::IMessagePtr &call);
    void onRecordWaveformChanged(const ks::chat::IMessagePtr &call);
    void onLoadingFinished();
    void onLoadingFailed();

protected:
    void clear() override;
    virtual void ClearData();
    virtual ks::chat::IMessagePtrList FilterCalls(const ks::chat::IMessagePtrList &calls)
    {
        return calls;
    }
    virtual void InitSearcher() { }
    /// Appends the admissible calls of the list as rows; inside a reset, unannounced.
    void InsertCalls(const ks::chat::IMessagePtrList &calls, bool announce = true);
    QSharedPointer<ks::gui::calllog::CallLogWatcher> watcher() const { return m_watcher; }

private:
    QVariant ItemData(const CallLogItem &item, int role) const;
    QVariant FlagData(const CallLogItem &item, int role) const;
    QVariant MenuData(const CallLogItem &item, int role) const;
    QString IconPath(const CallLogItem &item) const;
    QString Highlight(const QString &text) const;
    void OnItemChanged(CallLogItem::Change change, const ks::chat::IMessagePtr &call);
    void RefreshRow(const ks::chat::IMessagePtr &call, const QList<int> &roles);
    void RefreshAll(const QList<int> &roles);
    void RefreshSelectedRow();
    void DisconnectItem(CallLogItem *item);
    /// An id with its hash worked out once: an admission hashes each id once for its look-ups
    /// and insertions, and a table's probes compare hashes before they read the strings.
    struct IdKey
    {
        QStringView id;
        size_t hash = 0;
        static IdKey Of(QStringView id);
        friend bool operator==(const IdKey &a, const IdKey &b)
        {
            return a.hash == b.hash && a.id == b.id;
        }
        friend size_t qHash(const IdKey &key, size_t seed) { return key.hash ^ seed; }
    };
    /// The row of the first entry matching the call: the same object, else the same message
    /// (ks::gui::history::IsSameMessage); -1 when none. sid and local key the call's ids.
    int FindRow(const ks::chat::IMessagePtr &call, const IdKey &sid, const IdKey &local) const;
    int FindRowById(const IdKey &sid, const IdKey &local) const;
    /// Indexes the entry under the ids; the hashes are theirs (IdKey::Of).
    void IndexItem(CallLogItem *item, const ks::chat::IMessagePtr &message, const QString &sid,
        size_t sidHash, const QString &local, size_t localHash, int row, bool grouped);
    void IndexItem(CallLogItem *item, const ks::chat::IMessagePtr &message, int row, bool grouped);
    void UnindexItem(CallLogItem *item);
    void IndexLocal(CallLogItem *item, const IdKey &local) const;
    void UnindexLocal(CallLogItem *item, const IdKey &local);
    void MakeLocalIndex() const;
    /// Follows the row's current contact context, one connection per context for all rows.
    void FollowContext(CallLogItem *item);
    void UnfollowContext(CallLogItem *item);
    void OnContextChanged(const QObject *context);
    void RebuildRows() const;
    static size_t ObjectHash(const void *object);
    /// The entry indexed under the message object; nullptr when none.
    CallLogItem *ItemOf(const void *object) const;

    QList<CallLogItemPtr> m_items;
    QSet<int> m_endKeys;
    QSharedPointer<ks::gui::calllog::CallLogWatcher> m_watcher;
    bool m_resetIndex = false;
    QString m_currentSelectedId;
    QTimer m_durationTimer;
    CallLogEnvironmentPtr m_environment;
    // The rows' messages for look-ups in constant time (20,000 rows): by object, by server id,
    // by local id (all, and those without a server id), each id read once per admission. The
    // rows' own bookkeeping is on their entries (CallLogItem::ListIndex). Local ids repeat
    // rarely: the first row of a local id is in the plain table, further ones beside it.
    // The id keys view the ids on the entry's ListIndex, which stay as long as it is indexed:
    // no string copies to count up and down, and nothing to destroy per key.
    // The two tables every admission probes are flat: a look-up reads one slot and the
    // insertion after it writes there, which keeps a history past the cache's size fast.
    // Entries are confirmed on their ListIndex (hashes may collide).
    FlatHashIndex<CallLogItem *> m_byObject;
    FlatHashIndex<CallLogItem *> m_bySid;
    QHash<IdKey, CallLogItem *> m_byLocalWithoutSid;
    // All rows by local id serve only look-ups of calls without a server id, which are rare:
    // made at the first such look-up, kept up to date after it.
    mutable QHash<IdKey, CallLogItem *> m_byLocal;
    mutable QMultiHash<IdKey, CallLogItem *> m_byLocalMore;
    mutable bool m_byLocalMade = false;
    mutable bool m_rowsDirty = false;
    struct ContextRows
    {
        QMetaObject::Connection connection;
        QList<CallLogItem *> rows;
    };
    QHash<const QObject *, ContextRows> m_contextRows;
};

} // namespace Models
