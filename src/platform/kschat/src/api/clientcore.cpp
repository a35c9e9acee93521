/*
 * Carries typed client requests to the service and brings replies and updates back through a
 * shared gate. Submit files the handler under a new id, Dispatch chooses the route by request
 * type, and Finish takes the handler out again and runs it through the gate. In the other
 * direction, OnPushed and FetchFolders turn service JSON into folder updates for Publish. The
 * generation number ties each request to one start of the client, so a reply from before a restart
 * is not delivered.
 */
#include "api/clientcore.h"

#include "api/convert.h"
#include "api/filedownloads.h"
#include "logging.h"

#include <QtCore/QJsonArray>
#include <QtCore/QStandardPaths>

namespace ks::chat::api {

namespace {

// Codes for errors raised in this class before any service call is made.
constexpr int kBadRequest = 400;
constexpr int kNoService = 501;
constexpr int kNotStarted = 503;

} // namespace

ClientCore::ClientCore(Service *service, std::shared_ptr<ClientGate> gate)
    : m_service(service)
    , m_hasService(service != nullptr)
    , m_gate(std::move(gate))
    , m_downloads(std::make_unique<FileDownloads>(*this))
{
    if (service) {
        connect(service, &Service::pushed, this, &ClientCore::OnPushed);
        connect(service, &Service::connectionLost, this,
            [this](const QString &token) { OnConnectionLost(token); });
    }
}

// Defined here because destroying the unique_ptr needs the complete FileDownloads type.
ClientCore::~ClientCore() = default;

// Takes a request made under the given generation. Failures found here are answered through the
// handler as well, not by a return value.
void ClientCore::Submit(
    quint64 generation, std::shared_ptr<Function> request, Client::ReplyHandler handler)
{
    const quint64 id = ++m_lastId;
    bool started = false;
    {
        // Generation and started are read under one lock so they belong together. The lock ends
        // with this block, before any reply can run.
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        if (generation != m_gate->generation)
            return; // stopped or restarted since: never answered
        started = m_gate->started;
    }
    // Has to come before the checks below: even an immediate error goes through Finish, which
    // finds the handler by id.
    m_pending.insert(id, Pending { generation, std::move(handler) });
    const Reply reply = [this, id](
                            std::shared_ptr<Object> object) { Finish(id, std::move(object)); };
    if (!m_hasService)
        reply(MakeError(kNoService, QStringLiteral("no chat service")));
    else if (!started)
        reply(MakeError(kNotStarted, QStringLiteral("the client is not started")));
    else if (!request)
        reply(MakeError(kBadRequest, QStringLiteral("no request")));
    else
        Dispatch(request, reply);
}

void ClientCore::Dispatch(const std::shared_ptr<Function> &request, const Reply &reply)
{
    QString method;
    QJsonObject params;
    switch (request->Type()) {
    case GetVcsRecordFile::kType:
    case GetVcsTranscriptionRecordFile::kType:
    case GetVcsSummaryRecordFile::kType:
        // The kind is the distance from GetVcsRecordFile::kType, so that type itself gives 0.
        // Renumbering these kType values would change what is asked for, and the cast relies on
        // the other two types deriving from GetVcsRecordFile.
        SendRecordRequest(static_cast<const GetVcsRecordFile &>(*request),
            request->Type() - GetVcsRecordFile::kType, reply);
        return;
    case DownloadFile::kType:
        m_downloads->Start(static_cast<const DownloadFile &>(*request).fileId, reply);
        return;
    case CancelDownloadFile::kType:
        m_downloads->Cancel(static_cast<const CancelDownloadFile &>(*request).fileId, reply);
        return;
    default:
        break;
    }
    // Fills method and params when the request concerns folders; any other type falls through to
    // the error below.
    if (FolderRequest(*request, method, params)) {
        SendFolderRequest(method, params, request->Type(), reply);
        return;
    }
    qCWarning(lcChatClient) << "unsupported request type" << int(request->Type());
    reply(MakeError(
        kBadRequest, QStringLiteral("unsupported request type %1").arg(int(request->Type()))));
}

void ClientCore::SendFolderRequest(
    const QString &method, const QJsonObject &params, quint8 type, const Reply &reply)
{
    // The lambda copies the type rather than the request, which need not live until the answer
    // comes. Creating and changing return the folder, other folder requests a plain Ok.
    Call(method, params, [reply, type](const ServiceReply &answer) {
        if (!answer.ok())
            reply(MakeError(answer.error, answer.text));
        else if (type == CreateFolder::kType || type == ChangeFolder::kType)
            reply(std::make_shared<FolderInfo>(FolderFromJson(answer.data.toObject())));
        else
            reply(std::make_shared<Ok>());
    });
}

// The answer takes one of three forms: an error, a file once the data has one, or else the
// processing state, which reads as 0 if absent.
void ClientCore::SendRecordRequest(const GetVcsRecordFile &request, int kind, const Reply &reply)
{
    const QJsonObject params { { QStringLiteral("record"), FromUtf8(request.recordId) },
        { QStringLiteral("kind"), kind }, { QStringLiteral("expired"), request.expired } };
    Call(QStringLiteral("records.file"), params, [this, reply](const ServiceReply &answer) {
        const QJsonObject data = answer.data.toObject();
        if (!answer.ok()) {
            reply(MakeError(answer.error, answer.text));
        } else if (data.contains(QStringLiteral("file"))) {
            const QJsonObject file = data.value(QStringLiteral("file")).toObject();
            reply(std::make_shared<File>(
                m_downloads->Describe(qint64(file.value(QStringLiteral("id")).toDouble()),
                    qint64(file.value(QStringLiteral("size")).toDouble()))));
        } else {
            auto state = std::make_shared<RecordProcessingState>();
            state->state = data.value(QStringLiteral("state")).toInt();
            reply(state);
        }
    });
}

void ClientCore::Finish(quint64 id, std::shared_ptr<Object> object)
{
    // Declared before the lock: the handler (and what it holds) goes after the lock is freed.
    Pending pending = m_pending.take(id);
    // take() removes the entry, so a second reply for the same id, or one for a request OnStopped
    // has dropped, finds an empty handler and ends here.
    if (!pending.handler)
        return;
    // The generation is compared again at delivery, because the client may have been stopped or
    // restarted while the service was working.
    m_gate->Run([&] { return pending.generation == m_gate->generation; },
        [&] { pending.handler(std::move(object)); });
}

// Without a service or a token, done runs at once, before Call returns, so callers must be ready
// for an answer inside the call.
void ClientCore::Call(const QString &method, const QJsonObject &params, Done done)
{
    if (!m_service) {
        done(ServiceReply { ErrorUnavailable, QStringLiteral("no chat service"), QJsonValue() });
        return;
    }
    if (m_token.isEmpty()) {
        done(ServiceReply { ErrorUnauthorized, QStringLiteral("offline"), QJsonValue() });
        return;
    }
    m_service->Request(m_token, method, params, this, std::move(done));
}

void ClientCore::Publish(const std::shared_ptr<Update> &update)
{
    m_gate->Run(
        [&] { return m_gate->started && m_gate->deliver; }, [&] { m_gate->deliver(update); });
}

QString ClientCore::DownloadFolder() const
{
    if (!m_downloadFolder.isEmpty())
        return m_downloadFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
        QStringLiteral("/kschat/files");
}

// Passing the same token again updates the account without another fetch. An empty token puts the
// core offline, and Call then answers ErrorUnauthorized.
void ClientCore::SetConnection(const QString &token, const QString &account)
{
    const bool changed = token != m_token;
    m_token = token;
    m_account = account;
    // Ordered with OnStarted on this thread, so one start fetches the list once.
    if (changed && m_started && !m_token.isEmpty())
        FetchFolders();
}

void ClientCore::SetDownloadFolder(const QString &folder)
{
    m_downloadFolder = folder;
}

// Start and connection may come in either order; whichever is second finds the other in place and
// fetches the folders.
void ClientCore::OnStarted()
{
    m_started = true;
    if (!m_token.isEmpty())
        FetchFolders();
}

void ClientCore::OnStopped()
{
    m_started = false;
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_gate->mutex);
        generation = m_gate->generation;
    }
    QList<Pending> dropped; // freed outside the loop over the table
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // Only requests of other generations are dropped. If the gate is already at 5 after a
        // quick restart, entries of 4 go and entries of 5 keep their handlers.
        if (it->generation != generation) {
            dropped.append(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    m_downloads->CancelAll();
}

// Wraps the list as a folders.added update, so a fetched list takes the same conversion as a
// pushed one. A failure is only logged.
void ClientCore::FetchFolders()
{
    Call(QStringLiteral("folders.list"), QJsonObject(), [this](const ServiceReply &answer) {
        if (!answer.ok()) {
            qCWarning(lcChatClient) << "folders not read:" << answer.error << answer.text;
            return;
        }
        Publish(
            FolderUpdate(QJsonObject { { QStringLiteral("kind"), QStringLiteral("folders.added") },
                { QStringLiteral("folders"),
                    answer.data.toObject().value(QStringLiteral("folders")) } }));
    });
}

void ClientCore::OnPushed(const QString &account, const QJsonObject &update)
{
    // Ignores pushes while offline and those for another account.
    if (m_token.isEmpty() || account != m_account)
        return;
    if (auto folderUpdate = FolderUpdate(update))
        Publish(folderUpdate);
}

void ClientCore::OnConnectionLost(const QString &token)
{
    // A late notice about an older token must not take down the connection that replaced it.
    if (!m_token.isEmpty() && token == m_token)
        m_token.clear();
}

} // namespace ks::chat::api
