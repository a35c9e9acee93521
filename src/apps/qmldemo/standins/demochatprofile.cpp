/*
 * Seeds a simulated chat service inside the process with one account, two colleagues and a group
 * chat, then signs a session in to it. bindChats goes through signIn, which waits for the online
 * signal, has the two chosen messages pinned and only then hands the session to the
 * ChatSessionSource. The session held there doubles as the mark of being signed in, so the seeding
 * is skipped while there is one. All waits spin the event loop on the calling thread, so timers
 * and input are handled in the middle of these calls.
 */
#include "standins/demochatprofile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <tuple>

#include "kschat/iconversation.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "standins/standinchat.h"

namespace standins {

// done() is asked before any event is processed, so a condition that already holds returns at
// once. It may be called many times and has to bear that. A handler that runs long can stretch the
// wait past timeoutMs, as the clock is read only between rounds.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked once more because the condition may have come true in the very round that used up the
    // time.
    return done();
}

namespace {

const QString kBob = QStringLiteral("u-bob");
const QString kCarol = QStringLiteral("u-carol");

// Fixed local times: the pictures' dates and month sections do not move with the calendar.
double At(int month, int day, int hour, int minute)
{
    // The epoch value depends on the machine's time zone, the local time shown does not: At(2, 20,
    // 15, 10) reads 20 February 2024, 15:10 everywhere. It is a double because JSON numbers are;
    // milliseconds of this size fit one exactly.
    return double(QDateTime(QDate(2024, month, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

// Returns the service's id of the posted message, which AddProjectChat keeps for the two messages
// to pin.
QString Text(
    ks::chat::test::Controller &service, const QString &sender, const QString &text, double time)
{
    return service.PostMessage(DemoChatProfile::ProjectChat, sender,
        QJsonObject { { QStringLiteral("text"), text }, { QStringLiteral("time"), time } });
}

// The file is added first because the message's payload refers to it by id. Its content is really
// allocated, `size` bytes of 'x', so a larger size costs memory and time at sign-in.
void File(ks::chat::test::Controller &service, const QString &sender, const QString &name, int size,
    double time)
{
    const qint64 fileId = service.AddFile(sender, name, QString(), QByteArray(size, 'x'));
    service.PostMessage(DemoChatProfile::ProjectChat, sender,
        QJsonObject { { QStringLiteral("type"), 4 }, { QStringLiteral("time"), time },
            { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("fileId"), double(fileId) },
                    { QStringLiteral("name"), name }, { QStringLiteral("size"), size } } } });
}

/// The project chat's members and history, oldest first; the server ids of the two messages
/// to pin.
QStringList AddProjectChat(ks::chat::test::Controller &service, const QString &alice)
{
    for (const auto &[account, first, last] :
        { std::tuple { kBob, QStringLiteral("Боб"), QStringLiteral("Бейкер") },
            std::tuple { kCarol, QStringLiteral("Кэрол"), QStringLiteral("Карпентер") } }) {
        ks::chat::test::UserRecord user;
        user.account = account;
        user.firstName = first;
        user.lastName = last;
        service.AddUser(user);
    }
    ks::chat::test::ConversationRecord chat;
    chat.account = DemoChatProfile::ProjectChat;
    chat.topic = QStringLiteral("Проект");
    // In a group only its managers pin: alice is one.
    chat.roles = { { alice, QStringLiteral("admin") }, { kBob, QStringLiteral("owner") },
        { kCarol, QStringLiteral("member") } };
    service.AddConversation(chat);

    // Posted in the order of their times, from February into March, which gives a list grouped by
    // month two sections. The sizes are picked in binary units: 8912896 bytes are 8.5 MiB, 131072
    // are 128 KiB.
    File(service, kBob, QStringLiteral("Макеты.zip"), 8912896, At(2, 20, 15, 10));
    Text(service, alice,
        QStringLiteral("Новость о релизе: https://news.example.net/2024/02/spring-release"),
        At(2, 22, 9, 15));
    File(service, alice, QStringLiteral("Договор поставки.docx"), 131072, At(2, 27, 9, 40));
    const QString meeting = Text(
        service, kBob, QStringLiteral("Созвон по проекту каждый вторник в 10:00"), At(3, 4, 9, 0));
    const QString docs = Text(service, kBob,
        QStringLiteral("Документация API: https://docs.example.org/api/v2"), At(3, 5, 12, 30));
    File(service, kCarol, QStringLiteral("Смета.xlsx"), 49152, At(3, 12, 11, 5));
    Text(service, kCarol, QStringLiteral("Макет главной: https://www.example.com/mockups/main"),
        At(3, 13, 10, 0));
    File(service, kBob, QStringLiteral("Отчёт за март.pdf"), 2516582, At(3, 14, 16, 20));
    return { meeting, docs };
}

} // namespace

const QString DemoChatProfile::ProjectChat = QStringLiteral("c-project");

// `chat` is not owned and must not be null: signIn calls it without a check.
DemoChatProfile::DemoChatProfile(ChatSessionSource *chat, QObject *parent)
    : QObject(parent)
    , m_chat(chat)
{
}

// The cast comes first, so a null or an object of another type returns false without signing in.
bool DemoChatProfile::bindChats(QObject *chatList)
{
    auto *list = qobject_cast<Models::ConversationListSortFilterProxyModel *>(chatList);
    if (!list || !signIn())
        return false;
    auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
    // The session is looked up at each call instead of being captured, so the list follows the
    // source. The QPointer covers a list that outlives the source: it then gets a null session.
    environment->session = [chat = QPointer<ChatSessionSource>(m_chat)] {
        return chat ? chat->GetChatSession() : ks::chat::ISessionPtr();
    };
    environment->chatRegistered = [] { return true; };
    list->setEnvironment(environment);
    return true;
}

bool DemoChatProfile::signIn()
{
    if (m_chat->GetChatSession())
        return true;
    // Static, so it lives on after this function returns, as the session does. An attempt that
    // follows a failed one meets this same object, hence the reset before the records are added
    // again.
    static ks::chat::test::Controller service;
    service.Reset();
    ks::chat::test::AccountRecord account;
    account.sipId = QStringLiteral("alice@sip.invalid");
    account.password = QStringLiteral("secret");
    account.user.account = QStringLiteral("u-alice");
    account.user.userId = 1;
    account.user.firstName = QStringLiteral("Алиса");
    account.user.lastName = QStringLiteral("Смирнова");
    account.user.jobTitle = QStringLiteral("Руководитель отдела");
    account.user.department = QStringLiteral("Продажи");
    account.user.email = QStringLiteral("alice@example.com");
    account.user.extension = QStringLiteral("101");
    account.user.lines = { { 1, QStringLiteral("74951234567"), QStringLiteral("tel") },
        { 2, QStringLiteral("sip:alice@pbx.example.com"), QStringLiteral("sip") },
        { 3, QStringLiteral("79161234567"), QStringLiteral("tel") } };
    account.user.outgoingLine = QStringLiteral("74951234567");
    service.AddAccount(account);
    m_toPin = AddProjectChat(service, account.user.account);
    // QTemporaryDir deletes its folder when destroyed; being static keeps the session's cache
    // folder in place until the process ends.
    static const QTemporaryDir cache;
    const ks::chat::ISessionPtr session =
        ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
    session->SetProfileCacheFolder(cache.path());
    session->SetAccount(account.user.account);
    bool online = false;
    QObject::connect(session.data(), &ks::chat::ISession::online, [&online] { online = true; });
    session->Login(account.sipId, account.password);
    // On a timeout the source is left without a session, so the next call does not return early
    // but starts again from the reset.
    if (!WaitUntil([&online] { return online; }, 10000))
        return false;
    session->SetStatus(3, 0);
    // The result is ignored on purpose of flow: a status not taken within five seconds only delays
    // the sign-in, and so does a failed pinning below.
    WaitUntil([&session] { return session->GetStatus() == 3; }, 5000);
    pinProjectMessages(session);
    // Handed over last, so that pages reading the source find the history loaded and the pins set,
    // if that went well. From here on signIn returns true at its first check.
    m_chat->SetSession(session);
    return true;
}

// Three waits in a row, each of up to five seconds, and false at the first that runs out. Needs
// m_toPin filled by AddProjectChat.
bool DemoChatProfile::pinProjectMessages(const ks::chat::ISessionPtr &session)
{
    ks::chat::IConversationPtr chat;
    // The chat may not be known yet right after the sign-in, so the lookup is repeated until it
    // gives a conversation, which stays in `chat`.
    if (!WaitUntil([&] { return (chat = session->GetConversation(ProjectChat)) != nullptr; }, 5000))
        return false;
    chat->LoadLatestMessages();
    // Holds only when every message to pin can be found; one missing id keeps the wait going.
    const auto loaded = [&] {
        for (const QString &sid : std::as_const(m_toPin)) {
            if (!chat->FindMessage(sid))
                return false;
        }
        return true;
    };
    if (!WaitUntil(loaded, 5000))
        return false;
    for (const QString &sid : std::as_const(m_toPin))
        chat->PinMessage(sid, true, false);
    // Compares counts, not ids: the chat was seeded without pins, so two pinned messages are the
    // two asked for.
    return WaitUntil([&] { return chat->GetPinnedMessages().size() == m_toPin.size(); }, 5000);
}

} // namespace standins
