/*
 * Turns the recordings listed in a meeting's call message into rows and keeps the flags the card
 * shows beside them. SetCall follows one message; each change of it runs OnCallChanged, which
 * reuses, creates or drops Record objects by id. m_records owns the records, while the row source
 * holds plain pointers to them, so rows must be replaced before records are erased. Client updates
 * reach each Record on its own connection, and the model listens separately for exhausted AI
 * minutes. ServicesOf builds the bundle through which all of them reach the client, and services
 * should be given before a call, since a record keeps those it was made with.
 */
#include "models/calllog/callrecordmodel.h"

#include <QtCore/QSet>

#include "kschat/imessage.h"
#include "kschat/ipermissions.h"
#include "kschat/isession.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "models/calllog/clientadapter.h"
#include "models/glue/facade.h"
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace ks {

// The services are copied into each material, not moved, because the body still needs them for the
// connection.
Record::Record(const VcsRecordInfo &info, MeetingServicesPtr services)
    : m_id(info.id)
    , m_start(info.start)
    , m_video(std::make_unique<VcsRecordItem>(info, services))
    , m_transcription(std::make_unique<VcsTranscription>(info, services))
    , m_summary(std::make_unique<VcsSummary>(info, services))
{
    if (services && services->client) {
        // Every update goes to all three materials; each compares the file id and drops what is
        // not its own.
        connect(services->client, &IClientFacade::UpdateReceived, this,
            [this](const std::shared_ptr<ks::chat::api::Update> &update) {
                m_video->OnUpdate(update);
                m_transcription->OnUpdate(update);
                m_summary->OnUpdate(update);
            });
    }
    for (CallRecordItem *item : { static_cast<CallRecordItem *>(m_video.get()),
             static_cast<CallRecordItem *>(m_transcription.get()),
             static_cast<CallRecordItem *>(m_summary.get()) })
        connect(item, &CallRecordItem::Changed, this, &Record::Changed);
    // Asking for the summary asks for the transcription it is made from.
    connect(m_summary.get(), &CallRecordItem::ActionRequested, this, [this] {
        // The transcription is asked for only while it still offers the request, so one already
        // processing or ready is not requested twice.
        if (m_transcription->isRequestAction() && m_transcription->isActionEnabled())
            m_transcription->requestAction();
    });
}

Record::~Record() = default;

QString Record::atTime() const
{
    // The start is converted to the viewer's zone: 11:05 UTC is shown as 14:05 at UTC+3.
    return tr("Запись с ") + m_start.toLocalTime().toString(QStringLiteral("HH:mm"));
}

bool Record::hasRequestedAiMaterials() const
{
    return m_transcription->RequestedByUser() || m_summary->RequestedByUser();
}

// The id stays fixed, as it is the key in CallRecordModel::m_records. The closing Changed covers
// the start time, which belongs to no material.
void Record::Update(const VcsRecordInfo &info)
{
    m_start = info.start;
    m_video->Update(info);
    m_transcription->Update(info);
    m_summary->Update(info);
    emit Changed();
}

CallRecordModel::CallRecordModel(QObject *parent)
    : OwnedListViewModel<RecordSource>(parent)
{
}

CallRecordModel::~CallRecordModel()
{
    // The message is shared and may outlive the model. The base destructor would cut the
    // connection only after m_records and the other members are gone.
    disconnect(m_callConnection);
}

void CallRecordModel::setServices(MeetingServicesPtr services)
{
    m_services = std::move(services);
    if (!m_services)
        return;
    if (m_services->client)
        connect(m_services->client, &IClientFacade::UpdateReceived, this,
            &CallRecordModel::OnUpdateReceived);
    m_permissions = m_services->permissions ? m_services->permissions() : nullptr;
    if (m_permissions) {
        // Connected before the first evaluation; later permission changes arrive through this
        // signal, not by calling the function again.
        connect(m_permissions.data(), &ks::chat::IPermissions::changed, this,
            &CallRecordModel::UpdateServiceAvailability);
        UpdateServiceAvailability();
    }
}

QVariant CallRecordModel::callValue() const
{
    return m_call ? QVariant::fromValue(m_call) : QVariant();
}

void CallRecordModel::setCallValue(const QVariant &value)
{
    // A variant that holds no message yields a null pointer, which clears the model.
    SetCall(value.value<ks::chat::IMessagePtr>());
}

Record *CallRecordModel::recordAt(int row) const
{
    // The sign is checked before the cast, since -1 as size_t would become a huge row number.
    return row >= 0 ? ItemAt(size_t(row)).value<Record *>() : nullptr;
}

void CallRecordModel::SetCall(const ks::chat::IMessagePtr &call)
{
    if (call == m_call)
        return;
    // The old message is let go first; otherwise its changes would keep rebuilding the rows of the
    // new one.
    if (m_callConnection) {
        disconnect(m_callConnection);
        m_callConnection = {};
    }
    m_call = call;
    // The flag is remembered per message, so coming back to a meeting whose minutes ran out shows
    // the limit again, and a meeting without an entry starts with false.
    SetLimitReached(m_call && m_limitReachedByCall.value(m_call->GetSid(), false));
    if (m_call) {
        m_callConnection = connect(
            m_call.data(), &ks::chat::IMessage::changed, this, &CallRecordModel::OnCallChanged);
        // OnCallChanged emits CallChanged itself, hence the return; the branch without a call
        // emits it at the end.
        OnCallChanged();
        return;
    }
    ShowRecords({});
    if (m_shouldShowQualityFeedback) {
        m_shouldShowQualityFeedback = false;
        emit ShouldShowQualityFeedbackChanged();
    }
    emit CallChanged();
}

// Matches the records to the message by id, in the message's order. With A and B known and B, C, C
// listed, B is updated, C is created once, the rows become B, C, and A is erased. Reusing B keeps
// its download state and the pointers QML holds to it.
void CallRecordModel::OnCallChanged()
{
    QSet<QString> seen;
    std::vector<Record *> records;
    for (const VcsRecordInfo &info : ks::gui::history::GetVcsRecords(m_call)) {
        if (info.id.isEmpty() || seen.contains(info.id))
            continue;
        seen.insert(info.id);
        const auto known = m_records.find(info.id);
        if (known == m_records.end()) {
            auto record = std::make_unique<Record>(info, m_services);
            connect(record.get(), &Record::Changed, this,
                &CallRecordModel::UpdateShouldShowQualityFeedback);
            // The plain pointer is taken before the move below, which leaves the local owner
            // empty.
            records.push_back(record.get());
            m_records.emplace(info.id, std::move(record));
        } else {
            known->second->Update(info);
            records.push_back(known->second.get());
        }
    }
    // The rows leave the records that go before those are deleted.
    ShowRecords(records);
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (seen.contains(it->first))
            ++it;
        else
            it = m_records.erase(it);
    }
    // Needed even though records report their changes: a new record was connected after its
    // construction, and an erased one says nothing.
    UpdateShouldShowQualityFeedback();
    emit CallChanged();
}

// The source's own signals are not used for this; setting the same source again is what makes the
// view read the new items.
void CallRecordModel::ShowRecords(std::vector<Record *> records)
{
    source()->items = std::move(records);
    SetSource(source());
}

void CallRecordModel::UpdateServiceAvailability()
{
    // One of the two permissions is enough. Without a permissions object the service counts as not
    // connected.
    const bool notConnected = !m_permissions ||
        !(m_permissions->HasPermission(QStringLiteral("ks_videocall_transcription")) ||
            m_permissions->HasPermission(QStringLiteral("ks_videocall_summary")));
    if (notConnected == m_serviceNotConnected)
        return;
    m_serviceNotConnected = notConnected;
    emit VcsServiceNotConnectedChanged();
}

void CallRecordModel::UpdateShouldShowQualityFeedback()
{
    bool requested = false;
    for (const auto &entry : m_records)
        requested = requested || entry.second->hasRequestedAiMaterials();
    // One record with requested AI materials is enough, provided the service is connected; the
    // signal goes out only when the result flips.
    const bool show = !m_serviceNotConnected && requested;
    if (show == m_shouldShowQualityFeedback)
        return;
    m_shouldShowQualityFeedback = show;
    emit ShouldShowQualityFeedbackChanged();
}

void CallRecordModel::SetLimitReached(bool reached)
{
    if (reached == m_limitReached)
        return;
    m_limitReached = reached;
    emit VcsLimitChanged();
}

void CallRecordModel::OnUpdateReceived(const std::shared_ptr<ks::chat::api::Update> &update)
{
    if (!update || update->Type() != ks::chat::api::AiMinutesExhausted::kType)
        return;
    // The user is told before the record is looked up, so the notice also appears when the record
    // is not among the current rows.
    if (m_services)
        m_services->Notify(ICallRecordNotifier::Error,
            tr("Нет доступных минут для расшифровки или конспекта. Обновите тариф и попробуйте "
               "еще раз."),
            QString());
    const QString id = QString::fromStdString(
        static_cast<const ks::chat::api::AiMinutesExhausted &>(*update).recordId);
    Record *record = nullptr;
    for (size_t row = 0; row < Size() && !record; ++row) {
        auto *candidate = ItemAt(row).value<Record *>();
        if (candidate && candidate->id() == id)
            record = candidate;
    }
    // The limit is marked only for a shown record whose AI materials the user asked for; an
    // unknown id leaves the flag alone.
    if (!record || !record->hasRequestedAiMaterials())
        return;
    // Stored under the message's id so that SetCall can restore it after a switch to another
    // meeting.
    if (m_call)
        m_limitReachedByCall.insert(m_call->GetSid(), true);
    SetLimitReached(true);
}

namespace {

/// Meeting notices go to the client context's notice area.
class ContextRecordNotifier final : public ICallRecordNotifier
{
public:
    // Becomes null when the context is destroyed, and later notices are then dropped.
    QPointer<Models::ModelContext> context;

    void Notify(int kind, const QString &message, const QString &title) override
    {
        if (!context)
            return;
        // The context takes the title before the message, the reverse of this interface. Kinds
        // other than Info and Error are ignored.
        if (kind == Info)
            context->notify(Models::ModelContext::Notice::Info, title, message);
        else if (kind == Error)
            context->notify(Models::ModelContext::Notice::Error, title, message);
    }
};

/// The services with the notifier they point to, freed together.
struct ContextMeetingServices final : MeetingServices
{
    // The base's notifier points at this member, so the object must stay where it was created: a
    // copy would still point into the first one.
    ContextRecordNotifier ownNotifier;
};

} // namespace

MeetingServicesPtr CallRecordModel::ServicesOf(Models::ModelContext *context)
{
    // Created as the derived type, so the shared pointer destroys ownNotifier too, even when the
    // last holder knows just the base. downloadFolder stays unset here, which makes
    // CallRecordItem::open() use its default folder.
    auto made = QSharedPointer<ContextMeetingServices>::create();
    made->ownNotifier.context = context;
    made->notifier = &made->ownNotifier;
    made->openFile = [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    made->showInFolder = [](const QString &path) {
        // Opens the folder that contains the file; the file itself is not passed on.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
    };
    // The client's one request adapter; without the glue there are no updates.
    made->client = Glue::Facade::clientAdapter();
    if (!context)
        return made;
    // The function may be called after the context is gone, so it holds a guarded pointer and then
    // returns null, as it does without a login.
    const QPointer<Models::ModelContext> held(context);
    made->permissions = [held]() -> ks::chat::IPermissionsPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? ks::gui::history::GetPermissions(login->GetChatSession()) : nullptr;
    };
    return made;
}

void CallRecordModel::attachContext(Models::ModelContext *context)
{
    setServices(ServicesOf(context));
}

} // namespace ks
