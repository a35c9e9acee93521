/*
 * Lists the calls with one contact, loaded through a chat history request and then kept current by
 * the call log. setContact gathers the contact's numbers and starts a request for them, update
 * replaces all rows when the request reports a change, and fetchMore asks the same request for
 * more. Calls from the call log watcher reach the add, remove and update slots, which drop those
 * of other numbers through belongs. Records are downloaded and opened by row. Functions in Sources
 * may be empty, and a missing right counts as refused.
 */
#include "models/conferences/recentcallsmodel.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>

#include "kschat/isession.h"
#include "libks/addressbook/icontactnumber.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/filedownloader.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/login/login.h"
#include "libks/login/loginutils.h"
#include "settings/enums/settingsenums.h"
#include "settings/profilesettings/profilesettings.h"
#include <QtGui/QDesktopServices>

namespace Models {

namespace history = ks::gui::history;
using ks::chat::IMessagePtr;
using ks::chat::IMessagePtrList;

namespace {

bool ask(const std::function<bool()> &check)
{
    return check && check();
}

// This id, narrowed to 32 bits, is what rowOf compares, so two message objects with the same id
// count as one call.
quint32 identifierOf(const IMessagePtr &message)
{
    return quint32(history::GetCallPayloadId(message));
}

} // namespace

RecentCallsModel::RecentCallsModel(QObject *parent)
    : RecentCallsModel(Sources(), parent)
{
}

RecentCallsModel::RecentCallsModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
}

// Members are destroyed before QObject's destructor cuts the connections, so without this a signal
// sent while the downloader or the request goes away could call into a half-destroyed model.
RecentCallsModel::~RecentCallsModel()
{
    if (const auto held = m_downloader ? m_downloader->GetMessage() : IMessagePtr())
        held->disconnect(this);
    if (m_request)
        m_request->disconnect(this);
}

// Collects the numbers the history is asked for: the account first, then the listed numbers,
// without empty ones or repeats. Telephone numbers lose their plus, so an account "+123" and a
// mobile "123" give one entry; SIP identifiers stay as they are.
QStringList RecentCallsModel::numbersOf(const ks::addressbook::IContact *contact)
{
    QStringList numbers;
    if (!contact)
        return numbers;
    const auto add = [&numbers](const QString &number) {
        if (!number.isEmpty() && !numbers.contains(number))
            numbers.append(number);
    };
    QString account = contact->GetAccount();
    add(account.remove(QLatin1Char('+')));
    using Type = settings::ContactNumberType;
    for (const auto &list :
        { contact->GetSipIds(), contact->GetPhoneNumbers(), contact->GetExtraNumbers() }) {
        for (const ks::addressbook::IContactNumberPtr &number : list) {
            if (!number)
                continue;
            switch (Type(number->GetType())) {
            case Type::Home:
            case Type::Work:
            case Type::Mobile:
            case Type::Main:
                add(number->GetNumber().remove(QLatin1Char('+')));
                break;
            case Type::Sip:
                add(number->GetNumber());
                break;
            default:
                break;
            }
        }
    }
    return numbers;
}

int RecentCallsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_calls.size());
}

QVariant RecentCallsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_calls.size())
        return {};
    const IMessagePtr &call = m_calls.at(index.row());
    if (!call)
        return {};
    switch (role) {
    case RoomRole:
        // Both prefixes are cut wherever they occur, so "sip:conf:12" becomes "12".
        return history::GetCallNumber(call)
            .remove(QStringLiteral("sip:"))
            .remove(QStringLiteral("conf:"));
    case IdentifierRole:
        return identifierOf(call);
    case TypeRole:
        if (history::IsIncoming(call))
            return int(CallType::Incoming);
        return int(history::IsOutgoing(call) ? CallType::Outgoing : CallType::Unknown);
    case StatusRole:
        // The order decides where several checks hold: an active call is Active whatever else is
        // true, and a cancelled one is not shown as missed. Missed is kept for incoming calls; an
        // outgoing one goes on to the finished check.
        if (history::IsActiveCall(call))
            return int(CallStatus::Active);
        if (history::IsCancelledCall(call))
            return int(CallStatus::Canceled);
        if (history::IsIncoming(call) && history::IsMissedCall(call))
            return int(CallStatus::Missed);
        return int(history::IsCallFinished(call) ? CallStatus::Finished : CallStatus::Unknown);
    case DurationRole:
        return int(history::GetCallDuration(call));
    case DurationTextRole:
        return history::FormatDuration(int(history::GetCallDuration(call)));
    case DateTimeRole:
        return call->GetDateTime();
    case RecordRole:
        // The right is asked at each read and not stored, so onUserChanged only has to make the
        // view read again.
        return history::IsRecordedCall(call) && ask(m_sources.mayListen);
    case RecordDownloadableRole:
        return history::IsRecordedCall(call) && ask(m_sources.mayDownload);
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentCallsModel::roleNames() const
{
    return {
        { RoomRole, "room" },
        { IdentifierRole, "identifier" },
        { TypeRole, "type" },
        { StatusRole, "status" },
        { DurationRole, "duration" },
        { DurationTextRole, "durationText" },
        { DateTimeRole, "datetime" },
        { RecordRole, "record" },
        { RecordDownloadableRole, "recordDownloadable" },
    };
}

// Refuses while a load is running, so a view that scrolls on does not start a second one.
bool RecentCallsModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_request && !m_request->IsAllLoaded() && m_request->HasMore() &&
        !busy();
}

void RecentCallsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    if (m_request->LoadMore())
        setBusy(true);
}

void RecentCallsModel::dropRequest()
{
    if (!m_request)
        return;
    // Disconnecting first keeps a late answer for the previous contact from replacing the rows of
    // the new one.
    m_request->disconnect(this);
    // Deleted by the event loop: it may be inside one of its own signals now.
    ks::chat::ICallsHistoryRequestPtr held = m_request;
    m_request.reset();
    QMetaObject::invokeMethod(
        this, [held] { Q_UNUSED(held) }, Qt::QueuedConnection);
}

void RecentCallsModel::setContact(ks::addressbook::IContact *contact)
{
    if (contact == m_contact.data())
        return;
    beginResetModel();
    m_calls.clear();
    endResetModel();
    m_contact = contact;
    dropRequest();
    m_numbers = numbersOf(contact);
    if (contact) {
        // Without a number there is nothing to wait for.
        if (!m_numbers.isEmpty() && m_sources.createRequest)
            m_request = m_sources.createRequest(m_numbers);
        if (m_request) {
            // Set before Start, because an answer given inside Start runs update, which clears it.
            setBusy(true);
            connect(m_request.data(), &ks::chat::ICallsHistoryRequest::changed, this,
                &RecentCallsModel::update);
            if (!m_request->Start(m_numbers))
                setBusy(false);
        } else {
            setBusy(false);
        }
    }
    emit contactChanged(contact);
}

void RecentCallsModel::update()
{
    if (!m_request)
        return;
    const IMessagePtrList calls = m_request->GetCalls();
    // Cleared before the reset, since a view may ask canFetchMore as soon as the reset ends and
    // would be refused while the model is busy.
    setBusy(false);
    beginResetModel();
    m_calls = calls;
    endResetModel();
}

bool RecentCallsModel::belongs(const IMessagePtr &message) const
{
    // Any number asked for: personal and directory contacts have no primary one.
    if (!message || !m_contact)
        return false;
    const QString number = message->GetNumber();
    // The message's own number is used when it has one, otherwise the number from the call data.
    // The match is exact, against the forms made by numbersOf.
    return m_numbers.contains(number.isEmpty() ? history::GetCallNumber(message) : number);
}

int RecentCallsModel::rowOf(const IMessagePtr &message) const
{
    const quint32 id = identifierOf(message);
    for (int row = 0; row < m_calls.size(); ++row) {
        if (m_calls.at(row) && identifierOf(m_calls.at(row)) == id)
            return row;
    }
    return -1;
}

void RecentCallsModel::addCalls(const IMessagePtrList &calls)
{
    for (const IMessagePtr &call : calls) {
        // A call that is already listed, or that has call legs, is passed over.
        if (!belongs(call) || rowOf(call) >= 0 || !history::GetCallLegs(call).isEmpty())
            continue;
        // Each call goes to the top, so a batch of A then B ends with B in row 0 and A in row 1.
        beginInsertRows({}, 0, 0);
        m_calls.prepend(call);
        endInsertRows();
    }
}

void RecentCallsModel::removeCalls(const IMessagePtrList &calls)
{
    for (const IMessagePtr &call : calls) {
        const int row = belongs(call) ? rowOf(call) : -1;
        if (row < 0)
            continue;
        beginRemoveRows({}, row, row);
        m_calls.removeAt(row);
        endRemoveRows();
    }
}

void RecentCallsModel::updateCalls(const IMessagePtrList &calls)
{
    for (const IMessagePtr &call : calls) {
        const int row = belongs(call) ? rowOf(call) : -1;
        // A call without a row is ignored, not added; new calls come in through addCalls.
        if (row < 0)
            continue;
        m_calls[row] = call;
        emit dataChanged(index(row), index(row), {});
    }
}

void RecentCallsModel::onUserChanged()
{
    // Without rows the range would run from 0 to -1, hence the check.
    if (!m_calls.isEmpty())
        emit dataChanged(
            index(0), index(int(m_calls.size()) - 1), { RecordRole, RecordDownloadableRole });
}

void RecentCallsModel::openRecord(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return;
    // Only audio from the download folder is handed to the player; anything else shows its
    // folder, so that a file of another kind never runs.
    const QString folder =
        m_sources.downloadFolder ? QDir(m_sources.downloadFolder()).canonicalPath() : QString();
    const QString canonical = file.canonicalFilePath();
    // Canonical paths resolve links and "..", so a path that only appears to lie in the folder
    // fails the test. The added slash keeps a sibling apart: with the folder /a/rec, the file
    // /a/rec2/x is outside.
    const bool inFolder = !folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/'));
    // MatchContent judges by the bytes of the file, so an extension alone does not make it audio.
    const bool audio = QMimeDatabase()
                           .mimeTypeForFile(canonical, QMimeDatabase::MatchContent)
                           .name()
                           .startsWith(QStringLiteral("audio/"));
    const QUrl url = QUrl::fromLocalFile(inFolder && audio ? canonical : file.absolutePath());
    const bool opened = m_sources.openUrl && m_sources.openUrl(url);
    if (!opened && m_sources.showError)
        m_sources.showError(tr("Не удалось открыть файл"));
}

// A record whose file already exists is opened directly; otherwise a download starts and the
// record is opened when the message reports completion. Nothing happens without the download right
// or for a row out of range.
void RecentCallsModel::downloadAndPlayRecord(int row)
{
    const IMessagePtr call = row >= 0 && row < m_calls.size() ? m_calls.at(row) : IMessagePtr();
    if (!call || !ask(m_sources.mayDownload))
        return;
    const QString path = call->GetFilePath();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        openRecord(path);
        return;
    }
    if (call->IsDownloading())
        return;
    // The old message is disconnected before the cancel, so signals set off by cancelling do not
    // reach the model and the superseded record does not open.
    if (m_downloader) {
        if (const auto previous = m_downloader->GetMessage())
            previous->disconnect(this);
        m_downloader->CancelDownload();
    }
    // A new downloader each time: the profile, and so its settings, may have changed.
    m_downloader = m_sources.createDownloader ? m_sources.createDownloader() : nullptr;
    QString target;
    // Without a source for downloaders a plain one is made with no profile, so the folder is
    // passed in as the target; a downloader from the source gets an empty target.
    if (!m_downloader) {
        m_downloader = std::make_unique<ks::gui::history::FileDownloader>(
            nullptr, ks::gui::history::DownloadDialogs());
        target = m_sources.downloadFolder ? m_sources.downloadFolder() : QString();
    }
    m_downloader->SetMessage(call);
    ks::chat::IMessage *raw = call.data();
    // The handlers are connected before Download, as it could finish inside the call. Each first
    // drops the model's connections to this message, so a later download of the same record does
    // not run them twice.
    connect(raw, &ks::chat::IMessage::downloadComplete, this, [this, raw] {
        raw->disconnect(this);
        openRecord(raw->GetFilePath());
    });
    connect(raw, &ks::chat::IMessage::downloadFailed, this, [this, raw] { raw->disconnect(this); });
    // A download that did not start leaves no handlers behind.
    if (!m_downloader->Download(target))
        raw->disconnect(this);
}

// Each function looks up what it needs through the guarded pointer when it is called. Once the
// context is gone, both rights are refused, the request is null and the folder is empty.
RecentCallsModel::Sources RecentCallsModel::SourcesOf(ModelContext *context)
{
    const QPointer<ModelContext> held(context);
    Sources sources;
    sources.createRequest = [held](
                                const QStringList &numbers) -> ks::chat::ICallsHistoryRequestPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? session->CreateCallsHistoryRequest(numbers) : nullptr;
    };
    sources.mayListen = [held] {
        return held && ks::login::IsCallRecordListeningAllowed(held->login());
    };
    sources.mayDownload = [held] {
        return held && ks::login::IsCallRecordManagerAllowed(held->login());
    };
    sources.downloadFolder = [held] {
        ProfileSettings *profile = held ? held->profile() : nullptr;
        return profile ? profile->downloadFolder() : QString();
    };
    sources.createDownloader = [held] {
        return std::make_unique<ks::gui::history::FileDownloader>(
            held ? held->profile() : nullptr, ks::gui::history::DesktopDownloadDialogs());
    };
    sources.openUrl = [held](const QUrl &url) {
        // A folder is shown in the file manager; a file is an audio record checked by the model.
        if (QFileInfo(url.toLocalFile()).isDir())
            return held && held->showFile(url.toLocalFile());
        return QDesktopServices::openUrl(url);
    };
    sources.showError = [held](const QString &text) {
        if (held)
            held->showError(text);
    };
    return sources;
}

void RecentCallsModel::attachContext(ModelContext *context)
{
    setSources(SourcesOf(context));
    // Another user may listen to and download other records.
    if (ks::login::Login *login = context ? context->login() : nullptr)
        connect(login, &ks::login::Login::userChanged, this, &RecentCallsModel::onUserChanged);
    ks::gui::calllog::CallLogWidgetManager *callLog = context ? context->callLog() : nullptr;
    const auto watcher = callLog ? callLog->GetCallLogWatcher() : nullptr;
    // Without a watcher the rows change only through setContact and the request.
    if (watcher) {
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsAdded, this,
            &RecentCallsModel::addCalls);
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsRemoved, this,
            &RecentCallsModel::removeCalls);
        connect(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsUpdated, this,
            &RecentCallsModel::updateCalls);
    }
}

} // namespace Models
