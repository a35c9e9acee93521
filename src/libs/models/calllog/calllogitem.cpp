/*
 * Turns one call message into the texts, icon keys, numbers and waveform that a history row shows,
 * and reports when they change. SetMessage attaches the message and runs onCallChanged, which
 * works out the sort time, finds the contact context by number and ends in Notify; later changes
 * of the message, context or contact arrive through slots and end in Notify too. Most getters
 * compute their value on request from the message and a newly asked CallContext. A waveform starts
 * in CalculateRecordWaveform, is computed on a pool thread and comes back through
 * onRecordWaveformReady, which checks by path that it still belongs to the current file.
 */
#include "models/calllog/calllogitem.h"

#include <algorithm>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaMethod>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>
#include <QtCore/QUuid>

#include "kschat/audioconverter.h"
#include "kschat/imessage.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardcontacthelpers.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/gui/history/utils/calltexts.h"

namespace Models {

namespace history = ks::gui::history;

namespace {

/// The waveform of the file, computed on Qt's global pool; the promise is the only state the
/// worker touches.
QFuture<QList<double>> CallLogItemComputeWaveform(const QString &path)
{
    // QPromise can only be moved; the shared pointer lets the lambda that holds it be copied.
    auto promise = std::make_shared<QPromise<QList<double>>>();
    QFuture<QList<double>> future = promise->future();
    // Started before the task is queued, so IsCalculatingWaveform is already true while the work
    // waits for a free thread.
    promise->start();
    QThreadPool::globalInstance()->start([promise, path] {
        promise->addResult(::AudioConverter::calculateWaveform(path, CallLogItem::kWaveformSize));
        promise->finish();
    });
    return future;
}

} // namespace

CallLogItem::CallLogItem(
    const ks::chat::IMessagePtr &message, CallLogEnvironmentPtr environment, QObject *parent)
    : CallLogItem(message, std::move(environment), ContextChanges::FollowedByEntry, parent)
{
}

// A null environment is replaced by an empty one, so the other methods dereference m_environment
// without a check and test only its parts.
CallLogItem::CallLogItem(const ks::chat::IMessagePtr &message, CallLogEnvironmentPtr environment,
    ContextChanges contextChanges, QObject *parent)
    : IDownloadable(parent)
    , m_environment(environment ? std::move(environment) : CallLogEnvironmentPtr::create())
    , m_contextFollowedByList(contextChanges == ContextChanges::FollowedByList)
{
    // The notifications sent from here reach nobody, since no listener or connection exists yet:
    // the creator reads the first values through the getters.
    SetMessage(message);
}

CallLogItem::~CallLogItem()
{
    // The worker holds only its promise; nothing of this item is touched after it is gone.
    if (m_waveformWatcher)
        m_waveformWatcher->disconnect(this);
}

bool CallLogItem::Download(ks::gui::history::FileDownloader *downloader, bool onlyDownload)
{
    m_onlyDownload = onlyDownload;
    // The downloader must have been made for this very message object; the pointers are compared,
    // not the ids.
    if (!m_message || !downloader || downloader->GetMessage() != m_message)
        return false;
    // Connected before the download starts, so that signals sent from within Download are not
    // missed.
    WatchDownloads();
    // The downloader decides the folder: the profile's, or one the user picks.
    QString path;
    return downloader->Download(path);
}

bool CallLogItem::CancelDownload(ks::gui::history::FileDownloader *downloader)
{
    return m_message && downloader && downloader->GetMessage() == m_message &&
        downloader->CancelDownload();
}

void CallLogItem::SetMessage(const ks::chat::IMessagePtr &message)
{
    // Also ends construction with a null message: onCallChanged does not run, and the fields keep
    // their defaults.
    if (message == m_message)
        return;
    // Drops the connections made by WatchDownloads as well, which is why m_watchingDownloads goes
    // back to false below; left true, the new message's downloads would go unheard.
    if (m_message)
        m_message->disconnect(this);
    m_message = message;
    m_waveform.clear();
    m_waveformPath.clear();
    m_waveformFailed = false;
    m_watchingDownloads = false;
    if (m_message) {
        // By method index: no slot object and no signature checks per connection, and a
        // history holds tens of thousands of entries.
        static const int changed =
            QMetaMethod::fromSignal(&ks::chat::IMessage::changed).methodIndex();
        // The slot is looked up by its text, so renaming onCallChanged or giving it parameters
        // must be repeated here: the compiler does not check the string.
        static const int slot = staticMetaObject.indexOfSlot("onCallChanged()");
        QMetaObject::connect(m_message.data(), changed, this, slot);
    }
    // Run directly for the first values, as the new message need not send a change of its own.
    onCallChanged();
}

void CallLogItem::WatchDownloads()
{
    // onCallChanged and Download both come here repeatedly; without the flag each pass would
    // connect again and every progress report would arrive several times.
    if (m_watchingDownloads || !m_message)
        return;
    m_watchingDownloads = true;
    const auto *raw = m_message.data();
    connect(raw, &ks::chat::IMessage::downloadProgress, this, &CallLogItem::onDownloadProgress);
    connect(raw, &ks::chat::IMessage::downloadFailed, this, &CallLogItem::onDownloadFailed);
    connect(raw, &ks::chat::IMessage::downloadComplete, this, &CallLogItem::onDownloaded);
}

void CallLogItem::Notify(Change change)
{
    if (m_rowListener)
        m_rowListener(change, m_message);
    // A new Change value needs a case here, or it reaches the row listener but no signal.
    switch (change) {
    case Change::Call:
        emit callChanged(m_message);
        break;
    case Change::ContactAvatar:
        emit contactAvatarUpdated(m_message);
        break;
    case Change::ContactStatus:
        emit contactStatusUpdated(m_message);
        break;
    case Change::ContactData:
        emit contactDataUpdated(m_message);
        break;
    case Change::RecordWaveform:
        emit recordWaveformChanged(m_message);
        break;
    }
}

QString CallLogItem::GetCallId() const
{
    return m_message ? history::GetMessageId(m_message) : QString();
}

QString CallLogItem::GetMediaPath() const
{
    // Forward slashes throughout: CalculateRecordWaveform and onRecordWaveformReady compare these
    // paths as plain text.
    return QDir::fromNativeSeparators(history::GetFilePath(m_message));
}

bool CallLogItem::IsMediaReady() const
{
    return history::IsDownloaded(m_message);
}

void CallLogItem::onCallChanged()
{
    // The message's own milliseconds: no date object and zone look-up per row. 0 also stands
    // for no time, so only then is the date-time asked.
    m_sortTime = m_message ? m_message->GetTimeMs() : 0;
    // A time of 1500 is accepted as it is; a time of 0 counts only if the raw date-time is valid,
    // so a call at the epoch itself still sorts and one without a time does not.
    m_hasSortTime = m_sortTime != 0 || history::GetRawMessageDateTime(m_message).isValid();
    // The payload read once for the row; the call context asks the phone, and only a
    // conference's number depends on it.
    const auto payload = history::GetCallPayload(m_message);
    // Checked at each change, since a call may turn out to be recorded only after the entry was
    // made.
    if (m_message && ((payload && payload->IsRecorded()) || history::IsCallRecord(m_message)))
        WatchDownloads();
    if (m_environment->contactContext && m_message) {
        const history::CallContext context =
            payload && payload->IsConference() ? CallContext() : history::CallContext {};
        // Asked again at each change, because the number may have changed with the message; an
        // unchanged context makes SetContactContext return at once.
        SetContactContext(
            m_environment->contactContext(history::GetCallNumber(m_message, payload, context)));
    }
    // Sent last, when the sort time and the contact context are already the new ones for whoever
    // reads them in response.
    Notify(Change::Call);
}

void CallLogItem::SetContactContext(ks::addressbook::contact::IAddressBookContactContextPtr context)
{
    // Comparing pointers is enough, as a number has one shared context.
    if (context == m_contactContext)
        return;
    // The old context and contact may live on in other entries; their signals must no longer reach
    // this one.
    if (m_contactContext)
        m_contactContext->disconnect(this);
    if (m_contact)
        m_contact->disconnect(this);
    m_contact.reset();
    m_contactContext = std::move(context);
    if (!m_contactContext)
        return;
    // When the list follows the context, its ContactContextChanged call leads to the same handler;
    // a connection here as well would handle each change twice.
    if (!m_contextFollowedByList)
        connect(m_contactContext.data(), &common::contact::IContactContext::changed, this,
            &CallLogItem::onContactContextChanged);
    m_contact = m_contactContext->GetContact();
    connectContact();
    onContactAvatarUpdated();
    Notify(Change::ContactStatus);
    Notify(Change::ContactData);
}

void CallLogItem::onContactContextChanged()
{
    // The context stays the same while its contact may be replaced, so the connections move to the
    // new contact before its avatar, status and data are announced.
    if (m_contactContext && m_contactContext->GetContact() != m_contact) {
        if (m_contact)
            m_contact->disconnect(this);
        m_contact = m_contactContext->GetContact();
        connectContact();
        onContactAvatarUpdated();
        Notify(Change::ContactStatus);
        Notify(Change::ContactData);
    }
    // Sent even if the contact is the same one: displayData and extendedDisplay take the name and
    // number from the context itself.
    Notify(Change::Call);
}

void CallLogItem::connectContact()
{
    if (!m_contact)
        return;
    const auto *raw = m_contact.data();
    connect(raw, &ks::addressbook::IContact::contactAvatarUpdated, this,
        &CallLogItem::onContactAvatarUpdated);
    connect(raw, &ks::addressbook::IContact::contactStatusUpdated, this,
        &CallLogItem::onContactStatusUpdated);
    connect(raw, &ks::addressbook::IContact::contactDataUpdated, this,
        &CallLogItem::onContactDataUpdated);
}

void CallLogItem::onContactAvatarUpdated()
{
    if (!m_contact)
        return;
    // An empty image id stays empty; otherwise the result is the id, a slash and 32 hexadecimal
    // digits.
    const QString id =
        ks::addressbook::GetAvatarImageId(m_contact->GetAvatarPath(), m_contact->GetType());
    // A new suffix per avatar change, so the image provider never serves the old picture.
    m_avatarId = id.isEmpty() ? QString()
                              : id + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    Notify(Change::ContactAvatar);
}

void CallLogItem::onContactStatusUpdated()
{
    Notify(Change::ContactStatus);
}

void CallLogItem::onContactDataUpdated()
{
    Notify(Change::ContactData);
}

void CallLogItem::onDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // 50 of 200 bytes gives 0.25; a total of 0 or below means it is unknown and gives 0, and
    // receiving more than the total stops at 1. The casts keep the division from being done in
    // whole numbers.
    m_downloadProgress =
        bytesTotal > 0 ? qBound(0.0, double(bytesReceived) / double(bytesTotal), 1.0) : 0.0;
    emit downloadProgress(m_message);
}

void CallLogItem::onDownloaded()
{
    m_waveform.clear();
    m_waveformPath.clear();
    // A file that was missing at an earlier attempt may exist now; with the flag still set,
    // CalculateRecordWaveform would return without trying.
    m_waveformFailed = false;
    // With a waveform already stored on the message, recordWaveformChanged is emitted inside this
    // call, before downloaded; otherwise it follows later.
    CalculateRecordWaveform();
    emit downloaded(m_message);
}

void CallLogItem::onDownloadFailed()
{
    emit downloadFailed(m_message);
}

// May be called as often as the view likes: for one path it does nothing once a waveform is there,
// a run is going on or an attempt has failed.
void CallLogItem::CalculateRecordWaveform()
{
    if (!m_message || !history::IsDownloaded(m_message))
        return;
    const QString path = GetMediaPath();
    if (path.isEmpty())
        return;
    if (path != m_waveformPath) {
        m_waveformPath = path;
        m_waveform.clear();
        m_waveformFailed = false;
    }
    // If a run for an earlier path is still going on, no second one starts; onRecordWaveformReady
    // sees that the path differs and calls this method again.
    if (!m_waveform.isEmpty() || m_waveformFailed || IsCalculatingWaveform())
        return;
    const QVariant cachedPath = m_message->property(kWaveformPathProperty);
    const QVariant cached = m_message->property(kWaveformProperty);
    // The path is stored beside the values so that a waveform of another file is not taken for
    // this one; a property that was not set gives an invalid QVariant.
    if (cachedPath.toString() == path && cached.isValid()) {
        m_waveform = cached.value<QList<double>>();
        Notify(Change::RecordWaveform);
        return;
    }
    if (!QFileInfo::exists(path)) {
        // Remembered so that repeated calls do not go on asking the disk. A new path, a new
        // message or a completed download clears it.
        m_waveformFailed = true;
        return;
    }
    // The result carries no path of its own, so the one it was computed for is kept until it
    // arrives.
    m_pendingWaveformPath = path;
    // Made for the few entries whose record is shown: the history holds tens of thousands.
    if (!m_waveformWatcher) {
        m_waveformWatcher = std::make_unique<QFutureWatcher<QList<double>>>();
        // Connected once and before setFuture, so that even a very short run reports its end;
        // later runs reuse the watcher and this connection.
        connect(m_waveformWatcher.get(), &QFutureWatcher<QList<double>>::finished, this,
            &CallLogItem::onRecordWaveformReady);
    }
    m_waveformWatcher->setFuture(CallLogItemComputeWaveform(path));
}

void CallLogItem::onRecordWaveformReady()
{
    const QString path = m_pendingWaveformPath;
    m_pendingWaveformPath.clear();
    // The message or its file changed during the run: the result is dropped and the current path
    // gets its own attempt.
    if (path != GetMediaPath()) {
        CalculateRecordWaveform();
        return;
    }
    const QFuture<QList<double>> future = m_waveformWatcher->future();
    // result() needs at least one result to return; a future that ended without one counts as an
    // empty waveform, and so as a failure.
    m_waveform = future.resultCount() > 0 ? future.result() : QList<double>();
    m_waveformFailed = m_waveform.isEmpty();
    // Only a real waveform is stored on the message: a failure stays with this entry, and another
    // entry of the same message may still try.
    if (!m_waveform.isEmpty() && m_message) {
        m_message->setProperty(kWaveformPathProperty, path);
        m_message->setProperty(kWaveformProperty, QVariant::fromValue(m_waveform));
    }
    // Sent after a failed run too, with an empty waveform, so that a view showing the computation
    // learns that it is over.
    Notify(Change::RecordWaveform);
}

QString CallLogItem::ContextName() const
{
    return m_contactContext ? m_contactContext->DisplayName() : QString();
}

QString CallLogItem::ContextNumber() const
{
    return m_contactContext ? m_contactContext->Number() : QString();
}

QString CallLogItem::OwnUserId() const
{
    return CallContext().userId;
}

QString CallLogItem::initials() const
{
    return m_contact ? ks::addressbook::GetInitials(m_contact->GetName()) : QString();
}

QString CallLogItem::contactId() const
{
    // The kind of id varies with the call: a meeting's own identifier first, then the contact's
    // id, then a bare number.
    if (history::IsVcsCall(m_message))
        return history::GetVcsIdentifier(m_message);
    if (m_contact)
        return m_contact->GetId();
    // Call messages of the history carry the number in their call, not on the message: the
    // context's number keeps an unknown caller's default face and colour.
    const QString number = history::GetNumber(m_message);
    return number.isEmpty() ? ContextNumber() : number;
}

int CallLogItem::status() const
{
    // Offline shows as undefined, like no presence at all.
    const int value = m_contact ? m_contact->GetStatus() : ks::addressbook::NoPresence;
    // Relies on the numeric order of the presence values: a status outside the span from Online to
    // DoNotDisturb shows as no presence.
    return value >= ks::addressbook::Online && value <= ks::addressbook::DoNotDisturb
        ? value
        : ks::addressbook::NoPresence;
}

QString CallLogItem::displayData() const
{
    const auto context = CallContext();
    if (history::IsVideoConference(m_message, context)) {
        auto *book = m_environment->addressBook ? m_environment->addressBook() : nullptr;
        return history::GetConferenceCaption(m_message, book, context);
    }
    if (history::IsVcsCall(m_message)) {
        const QString title = history::GetVcsTitle(m_message);
        return title.isEmpty() ? tr("Видеовстреча") : title;
    }
    // Hides the context's name only for incoming calls; an outgoing one goes on to show who was
    // called.
    if (history::IsIncoming(m_message) && history::IsAnonymousCall(m_message))
        return tr("Номер скрыт");
    return ContextName();
}

QString CallLogItem::extendedDisplay() const
{
    if (history::IsVcsCall(m_message))
        return history::GetVcsStateText(m_message, OwnUserId());
    const auto context = CallContext();
    if (history::IsVideoConference(m_message, context))
        return history::GetConferenceResultText(m_message, context);
    const QString name = ContextName();
    const QString number = ContextNumber();
    // The second line must add something to the first. With the name "Reception" and number "100"
    // it shows "100"; for an unknown caller, where both are "100", it shows the call's state
    // instead.
    if (number == name || number.isEmpty())
        return history::GetCallStateText(m_message, context);
    return number;
}

QString CallLogItem::callDateTimeStr() const
{
    return history::GetChatDateText(history::GetMessageDateTime(m_message));
}

QDateTime CallLogItem::callDateTime() const
{
    return history::GetMessageDateTime(m_message);
}

QString CallLogItem::extraInfo() const
{
    return history::GetCallAnsweredElsewhereText(history::IsAnsweredOnOtherDevice(m_message),
        history::IsAnsweredByOtherUser(m_message, CallContext()));
}

// -1 keeps "no talk" apart from a talk of 0 seconds, so callers compare with 0 instead of testing
// for zero. An active call that is still ringing gives -1.
qint64 CallLogItem::TalkSeconds() const
{
    const auto context = CallContext();
    if (history::IsCallCompleted(m_message, context) ||
        (history::IsActiveCall(m_message, context) && history::IsCallConnected(m_message)))
        return history::GetCallDuration(m_message, context);
    return -1;
}

QString CallLogItem::callDuration() const
{
    if (history::IsVcsCall(m_message))
        return history::GetVcsDurationText(m_message, OwnUserId());
    if (history::IsVideoConference(m_message, CallContext())) {
        const QString text =
            history::FormatDurationWords(int(history::GetConferenceDuration(m_message)));
        if (history::IsConferenceFinished(m_message)) {
            // A finished conference whose first leg lasted 0 seconds held no talk, so it reads as
            // missed or cancelled, depending on the direction, instead of showing a duration.
            if (history::GetFirstLegDuration(m_message) != 0)
                return text;
            return history::IsIncoming(m_message) ? QObject::tr("Пропущенный вызов")
                                                  : QObject::tr("Отмененный вызов");
        }
        return QStringLiteral("%1 %2").arg(QObject::tr("Продолжается") + QLatin1Char(' '), text);
    }
    const auto context = CallContext();
    const qint64 seconds = TalkSeconds();
    const QString text = seconds < 0 ? QString() : history::FormatDurationWords(int(seconds));
    if (history::IsActiveCall(m_message, context)) {
        const QString active = history::GetCallKindText(16);
        // While the call is ringing there is no duration and the kind stands alone; once
        // connected, the running duration follows after a comma.
        return text.isEmpty() ? active : active + QStringLiteral(", ") + text;
    }
    if (text.isEmpty() && history::IsCancelledCall(m_message, context))
        return history::GetCallKindText(1);
    return text;
}

bool CallLogItem::isCallRecordPromoAvailable() const
{
    // Both parts are needed to rule out the offer: a recorded call still qualifies if the user
    // lacks the management right but has the promo one.
    const bool managed = history::IsRecordedCall(m_message) &&
        HasRight(CallLogEnvironment::Right::CallRecordManagement);
    const qint64 seconds = history::IsVideoConference(m_message, CallContext())
        ? history::GetConferenceDuration(m_message)
        : TalkSeconds();
    // With a limit of 5, a talk of 4 seconds gets no offer and one of 5 does; the -1 of a call
    // without talk can never pass.
    return seconds >= kRecordPromoSeconds && !managed &&
        HasRight(CallLogEnvironment::Right::CallRecordPromo);
}

QString CallLogItem::callDescription() const
{
    if (history::IsVcsCall(m_message))
        return history::GetVcsStartText(m_message);
    const auto context = CallContext();
    const bool outgoing = history::IsOutgoing(m_message);
    // Only the ordinary branch tells a missed call apart; a video conference is described by
    // direction alone.
    const QString kind = history::IsVideoConference(m_message, context)
        ? history::GetCallKindText(outgoing ? 8 : 4)
        : history::GetCallDirectionText(outgoing, history::IsMissedCall(m_message, context));
    const QDateTime when = history::GetMessageDateTime(m_message);
    // The three texts go in through one arg call, so a percent sign with a digit inside one of
    // them is not taken for the next placeholder.
    return QStringLiteral("%1, %2 %3")
        .arg(kind, history::GetDateSectionText(when.date()),
            when.time().toString(history::GetTimeFormat()));
}

QVariant CallLogItem::contact() const
{
    // The variant holds a bare pointer and no ownership: the contact is kept alive from here only
    // while m_contact refers to it, so the pointer should not be stored.
    return m_contact ? QVariant::fromValue(static_cast<QObject *>(m_contact.data())) : QVariant();
}

QString CallLogItem::contactJob() const
{
    if (!m_contact)
        return {};
    // Trimming removes the joining space when a part is missing: an empty title with the
    // department "Sales" gives "Sales", and two empty parts give an empty text.
    return (m_contact->GetJobTitle() + QLatin1Char(' ') + m_contact->GetDepartment()).trimmed();
}

QString CallLogItem::contactCompany() const
{
    return m_contact && ks::gui::callcard::IsExternalContact(m_contactContext)
        ? m_contact->GetCompany()
        : QString();
}

bool CallLogItem::callPresenceActiveCall() const
{
    if (!m_contact || !m_environment->isInCall)
        return false;
    // m_contact is only ever taken from m_contactContext and reset along with it, so a contact
    // implies a context here. The presence monitor is asked last, once the call itself qualifies.
    if (!history::IsContactInActiveCall(
            m_contactContext->GetContactsCount(), m_contact->GetType(), m_message, CallContext()))
        return false;
    return m_environment->isInCall(m_contact);
}

QString CallLogItem::profileNumber() const
{
    return m_environment->profileNumber ? m_environment->profileNumber() : QString();
}

QString CallLogItem::abonentNumber() const
{
    return ContextNumber();
}

QStringList CallLogItem::conferenceMembersNumbers() const
{
    return history::GetCallNumbers(m_message, true, CallContext());
}

QStringList CallLogItem::menuCallNumbers() const
{
    if (history::IsVideoConference(m_message, CallContext()))
        return conferenceMembersNumbers();
    // Holds one element even when there is no context and the number is empty, so an empty list
    // does not stand for "no number" here.
    return { ContextNumber() };
}

QString CallLogItem::menuSmsNumber() const
{
    const QString number = ContextNumber();
    return ks::addressbook::IsExternalNumber(number) &&
            HasRight(CallLogEnvironment::Right::ChatAccess)
        ? number
        : QString();
}

QString CallLogItem::menuFaxNumber() const
{
    const QString number = ContextNumber();
    // An environment without isSmsAvailable gives an empty number, just like a number that cannot
    // be reached or a user without chat access.
    return m_environment->isSmsAvailable && m_environment->isSmsAvailable(number) &&
            HasRight(CallLogEnvironment::Right::ChatAccess)
        ? number
        : QString();
}

bool CallLogItem::isCurrentUserInVcs() const
{
    if (!history::IsVcsCall(m_message))
        return false;
    const QString ownId = m_environment->ownContactId ? m_environment->ownContactId() : QString();
    // section() returns an empty text for a member id without "#"; an empty own id would match
    // such members and report the user as present.
    if (ownId.isEmpty())
        return false;
    const auto members = history::GetVcsMembers(m_message);
    return std::any_of(members.cbegin(), members.cend(), [&ownId](const auto &member) {
        // The own id is compared with the second part between "#" signs: for "a#42#b" that is
        // "42". State 0 is what membersSummary counts as being in the meeting.
        return member.state == 0 && member.id.section(QLatin1Char('#'), 1, 1) == ownId;
    });
}

QVariantList CallLogItem::vcsMembers() const
{
    QVariantList list;
    for (const auto &member : history::GetVcsMembers(m_message))
        list.append(QVariantMap { { QStringLiteral("id"), member.id },
            { QStringLiteral("name"), member.name }, { QStringLiteral("kind"), member.kind },
            { QStringLiteral("state"), member.state } });
    return list;
}

QString CallLogItem::membersSummary() const
{
    const auto members = history::IsVcsCall(m_message)
        ? history::GetVcsMembers(m_message)
        : QList<ks::chat::ICallPayload::VcsMemberInfo>();
    const int present = int(std::count_if(
        members.cbegin(), members.cend(), [](const auto &member) { return member.state == 0; }));
    // Counts the listed members whatever their state: five members, two of them with state 0, give
    // five in the first part and two in the second. A call that is not a meeting has an empty list
    // and reads as 0.
    QString text = QObject::tr("%n участников", nullptr, int(members.size()));
    if (present > 0)
        text += QObject::tr(", %1 на встрече").arg(present);
    return text;
}

QString CallLogItem::iconKey() const
{
    if (history::IsVcsCall(m_message)) {
        if (history::IsVcsActive(m_message))
            return QStringLiteral("video_green");
        return history::IsVcsMissed(m_message, OwnUserId()) ? QStringLiteral("video_red")
                                                            : QStringLiteral("video_grey");
    }
    if (!history::IsConferenceCall(m_message))
        return {};
    const auto context = CallContext();
    const qint64 seconds = TalkSeconds();
    // Only whether the mark is empty matters below: it is filled from a talk's duration or, for an
    // active call without talk, with "1".
    QString mark;
    if (seconds >= 0)
        mark = history::FormatDuration(int(seconds));
    else if (history::IsActiveCall(m_message, context))
        mark = QStringLiteral("1");
    // Red is left for a conference call with no talk that is neither active nor cancelled; the
    // rest are green.
    if (!history::IsVideoConference(m_message, context))
        return !history::IsCancelledCall(m_message, context) && mark.isEmpty()
            ? QStringLiteral("video_red")
            : QStringLiteral("video_green");
    // Direction plays no part while the conference is still running.
    if (!history::IsConferenceFinished(m_message))
        return QStringLiteral("outgoing-active");
    const bool finished = history::IsCallFinished(m_message, context);
    const bool lasted = history::GetFirstLegDuration(m_message) > 0;
    if (finished && history::IsIncoming(m_message) && lasted)
        return QStringLiteral("video-call-incoming-active");
    if (finished && history::IsOutgoing(m_message) && lasted)
        return QStringLiteral("video-call-active");
    // For example, a finished incoming call with a first leg of 30 seconds has returned above,
    // while one with 0 seconds ends here as missed. An outgoing call gets the same key here as it
    // does above.
    return history::IsIncoming(m_message) ? QStringLiteral("missed-video-call-active")
                                          : QStringLiteral("video-call-active");
}

} // namespace Models
