#pragma once

#include <QtCore/QFutureWatcher>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

#include "models/calllog/calllogenvironment.h"
#include "models/calllog/idownloadable.h"
#include "models/calllog/iplayable.h"

namespace Models {

/// One call of the history: its call message, the contact context of its number, the record's
/// download and playback state and its waveform. Computes the values the history's rows and
/// card show. Shared between the list models and whoever holds a row's entry.
class CallLogItem : public IDownloadable, public IPlayable
{
    Q_OBJECT

public:
    /// Values computed in the background and kept on the message, so that every entry of the
    /// same message reuses them.
    static constexpr auto kWaveformPathProperty = "call_record_waveform_path";
    static constexpr auto kWaveformProperty = "call_record_waveform";
    static constexpr int kWaveformSize = 512;
    /// Seconds of an unrecorded call from which recording is offered.
    static constexpr qint64 kRecordPromoSeconds = 5;

    /// What changed, as the signals of the same names tell it.
    enum class Change { Call, ContactAvatar, ContactStatus, ContactData, RecordWaveform };
    /// The list that shows the entry: told of each change before the signal, without a
    /// connection per row (a history holds tens of thousands).
    using RowListener = std::function<void(Change change, const ks::chat::IMessagePtr &message)>;

    /// Who follows the contact context's changes: the entry, or the list that shows it, with
    /// one connection per context for all its rows (calling ContactContextChanged).
    enum class ContextChanges { FollowedByEntry, FollowedByList };

    CallLogItem(const ks::chat::IMessagePtr &message, CallLogEnvironmentPtr environment,
        QObject *parent = nullptr);
    CallLogItem(const ks::chat::IMessagePtr &message, CallLogEnvironmentPtr environment,
        ContextChanges contextChanges, QObject *parent = nullptr);
    ~CallLogItem() override;

    void SetRowListener(RowListener listener) { m_rowListener = std::move(listener); }

    /// The bookkeeping of the one list that shows the entry, kept on the entry so that a list
    /// of tens of thousands of rows needs no table from entries to it.
    struct ListIndex
    {
        bool indexed = false; // a row of the list now
        bool grouped = false; // registered in the call-group table
        int row = -1; // shifts when a row before it goes: the list rebuilds it
        const void *object = nullptr; // the message it is indexed under
        QString sid; // the ids it is indexed under: a server id comes after sending
        QString local;
        const QObject *context = nullptr; // the contact context the list follows for it
    };
    ListIndex &listIndex() { return m_listIndex; }
    const ListIndex &listIndex() const { return m_listIndex; }
    /// The list's report that the entry's contact context changed.
    void ContactContextChanged() { onContactContextChanged(); }

    // IDownloadable
    bool Download(ks::gui::history::FileDownloader *downloader, bool onlyDownload) override;
    bool CancelDownload(ks::gui::history::FileDownloader *downloader) override;
    bool IsOnlyDownload() const override { return m_onlyDownload; }
    ks::chat::IMessagePtr GetMessage() const override { return m_message; }
    void SetMessage(const ks::chat::IMessagePtr &message) override;

    // IPlayable
    QString GetCallId() const override;
    QString GetMediaPath() const override;
    qint64 GetPosition() const override { return m_position; }
    void SetPosition(qint64 position) override { m_position = position; }
    qint64 GetDuration() const override { return m_duration; }
    void SetDuration(qint64 duration) override { m_duration = duration; }
    void SetPlaybackRate(double rate) override { m_playbackRate = rate; }
    double GetPlaybackRate() const override { return m_playbackRate; }
    bool IsMediaReady() const override;

    ks::addressbook::contact::IAddressBookContactContextPtr GetContactContext() const
    {
        return m_contactContext;
    }
    ks::addressbook::IContactPtr GetContact() const { return m_contact; }
    /// The same without a copy, for the roles read on every repaint.
    const ks::addressbook::contact::IAddressBookContactContextPtr &GetContactContextRef() const
    {
        return m_contactContext;
    }
    const ks::addressbook::IContactPtr &GetContactRef() const { return m_contact; }
    const ks::chat::IMessagePtr &GetMessageRef() const { return m_message; }

    QString avatarId() const { return m_avatarId; }
    QString initials() const;
    QString contactId() const;
    int status() const;
    QString displayData() const;
    QString extendedDisplay() const;
    QString callDateTimeStr() const;
    QDateTime callDateTime() const;
    /// The call's moment for ordering (milliseconds since the epoch, whatever the zone shown);
    /// false without a valid date-time.
    bool sortTime(qint64 &msecs) const
    {
        msecs = m_sortTime;
        return m_hasSortTime;
    }
    QString extraInfo() const;
    QString callDuration() const;
    bool isCallRecordPromoAvailable() const;
    QString callDescription() const;
    QVariant contact() const;
    QString contactJob() const;
    QString contactCompany() const;
    bool callPresenceActiveCall() const;
    QString profileNumber() const;
    QString abonentNumber() const;
    /// 0..1; 0 while the total is unknown.
    double recordDownloadProgress() const { return m_downloadProgress; }
    QList<double> recordWaveform() const { return m_waveform; }
    QStringList conferenceMembersNumbers() const;
    QStringList menuCallNumbers() const;
    QString menuSmsNumber() const;
    QString menuFaxNumber() const;
    bool isCurrentUserInVcs() const;
    QVariantList vcsMembers() const;
    /// "%n участников" and how many of them are in the meeting now.
    QString membersSummary() const;
    /// The key of the row's kind icon; empty for an ordinary call.
    QString iconKey() const;

    /// Computes the record's waveform in the background once the record is downloaded.
    void CalculateRecordWaveform();
    /// The waveform computation has not finished.
    bool IsCalculatingWaveform() const
    {
        return m_waveformWatcher && m_waveformWatcher->isRunning();
    }

signals:
    void callChanged(const ks::chat::IMessagePtr &message);
    void contactAvatarUpdated(const ks::chat::IMessagePtr &message);
    void contactStatusUpdated(const ks::chat::IMessagePtr &message);
    void contactDataUpdated(const ks::chat::IMessagePtr &message);
    void recordWaveformChanged(const ks::chat::IMessagePtr &message);

private slots:
    void onContactContextChanged();
    void onCallChanged();
    void onContactAvatarUpdated();
    void onContactStatusUpdated();
    void onContactDataUpdated();
    void onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onDownloaded();
    void onDownloadFailed();
    void onRecordWaveformReady();

private:
    void SetContactContext(ks::addressbook::contact::IAddressBookContactContextPtr context);
    void Notify(Change change);
    /// Follows the message's downloads; only a recorded call downloads anything.
    void WatchDownloads();
    void connectContact();
    /// Talk seconds of the call: running up to now, else the completed call's; -1 when none.
    qint64 TalkSeconds() const;
    ks::gui::history::CallContext CallContext() const { return m_environment->CallContext(); }
    bool HasRight(CallLogEnvironment::Right right) const { return m_environment->HasRight(right); }
    QString ContextName() const;
    QString ContextNumber() const;
    QString OwnUserId() const;

    CallLogEnvironmentPtr m_environment;
    bool m_contextFollowedByList = false;
    ks::addressbook::contact::IAddressBookContactContextPtr m_contactContext;
    ks::addressbook::IContactPtr m_contact;
    QString m_avatarId;
    ks::chat::IMessagePtr m_message;
    double m_downloadProgress = 0;
    bool m_onlyDownload = true;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    double m_playbackRate = 1.0;
    std::unique_ptr<QFutureWatcher<QList<double>>> m_waveformWatcher;
    QList<double> m_waveform;
    QString m_waveformPath;
    QString m_pendingWaveformPath;
    bool m_waveformFailed = false;
    qint64 m_sortTime = 0;
    bool m_hasSortTime = false;
    bool m_watchingDownloads = false;
    RowListener m_rowListener;
    ListIndex m_listIndex;
};

using CallLogItemPtr = QSharedPointer<CallLogItem>;

} // namespace Models
