/*
 * Binds a message list model to the chat session of a signed-in demo profile and stands in for the
 * client around it. attach() gives the model an environment of callbacks; those for errors, shown
 * files, downloads, shared contacts and contact cards, like the desktop's URL handler, append to
 * string lists that the take methods hand over and empty. Seeding, failures and look-ups go to the
 * simulated service through controllers made for the call. The chats can be seeded only while a
 * session exists, so a sign-in through attach() or elsewhere comes first.
 */
#include "signedinmessages.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>

#include <utility>

#include "common/tools/externallink.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/historycontactcontext.h"
#include "libks/addressbook/icontact.h"
#include "models/messages/messagelistmodel.h"
#include "standins/demochatprofile.h"
#include "standins/standinchat.h"

namespace {

// The constructor and the destructor both walk this array, so a scheme added here is both taken
// over and given back. "file" is among them because local files opened through QDesktopServices
// arrive as file URLs.
const char *const kDesktopSchemes[] = { "http", "https", "mailto", "file" };

} // namespace

// (Named: the Quick Tests' set-up is built as one unit.)
namespace rowchats {

// The accounts here must match those the service signs in: the look-ups below read chats as kAlice
// sees them and search the members for that very string.
const QString kAlice = QStringLiteral("u-alice");
const QString kBob = QStringLiteral("u-bob");
const QString kCarol = QStringLiteral("u-carol");
const QString kRows = QStringLiteral("c-rows");
const QString kNews = QStringLiteral("c-rows-news");
const QString kMany = QStringLiteral("c-rows-many");

// Only alice's role varies between the chats. Bob is the owner in each, so he may post in the
// channel too, where alice is a plain member.
void AddChat(ks::chat::test::Controller &service, const QString &account, const QString &topic,
    const QString &aliceRole, bool channel)
{
    ks::chat::test::ConversationRecord chat;
    chat.account = account;
    chat.topic = topic;
    chat.channel = channel;
    chat.roles = { { kAlice, aliceRole }, { kBob, QStringLiteral("owner") },
        { kCarol, QStringLiteral("member") } };
    service.AddConversation(chat);
}

// Returns the server id the service gave the message. The payload key is left out when there is no
// payload, so a plain text carries just its type and text.
QString Post(ks::chat::test::Controller &service, const QString &chat, const QString &sender,
    int type, const QString &text, const QJsonObject &payload = {})
{
    QJsonObject message { { QStringLiteral("type"), type }, { QStringLiteral("text"), text } };
    if (!payload.isEmpty())
        message.insert(QStringLiteral("payload"), payload);
    return service.PostMessage(chat, sender, message);
}

// Stores a file of `size` bytes, each an 'x', and returns the payload that refers to it. The file
// is bob's, so the messages using it are posted as bob. The id goes in as a double, the way JSON
// numbers are held, which is exact up to 2^53.
QJsonObject Attachment(
    ks::chat::test::Controller &service, const QString &name, const QString &mime, int size)
{
    const qint64 fileId = service.AddFile(kBob, name, mime, QByteArray(size, 'x'));
    return { { QStringLiteral("fileId"), double(fileId) }, { QStringLiteral("name"), name },
        { QStringLiteral("size"), size }, { QStringLiteral("mime"), mime } };
}

/// The row chats' messages, oldest first; their server ids by name.
QVariantMap AddRowMessages(ks::chat::test::Controller &service)
{
    QVariantMap ids;
    ids.insert(QStringLiteral("own"), Post(service, kRows, kAlice, 8, QStringLiteral("when?")));
    ids.insert(QStringLiteral("text"), Post(service, kRows, kBob, 8, QStringLiteral("Lunch?")));
    QJsonObject quoted;
    // A reply carries the whole quoted message, not just its id, so alice's text is fetched back
    // from the service by its server id. It must have been posted before; if it is not found, the
    // poll quotes an empty object.
    for (const QJsonObject &message : service.ChatMessages(kRows, kAlice)) {
        if (message.value(QStringLiteral("sid")).toString() == ids.value(QStringLiteral("own")))
            quoted = message;
    }
    const QJsonArray options { QJsonObject { { QStringLiteral("text"), QStringLiteral("Here") } },
        QJsonObject { { QStringLiteral("text"), QStringLiteral("There") } } };
    // Posted directly and not through Post(), which has no place for the "reply" that stands
    // beside the payload.
    ids.insert(QStringLiteral("poll"),
        service.PostMessage(kRows, kBob,
            QJsonObject { { QStringLiteral("type"), 11 },
                { QStringLiteral("text"), QStringLiteral("Lunch?") },
                { QStringLiteral("reply"), quoted },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("title"), QStringLiteral("Lunch?") },
                        { QStringLiteral("options"), options } } } }));
    ids.insert(QStringLiteral("place"),
        Post(service, kRows, kBob, 5, QString(),
            { { QStringLiteral("latitude"), 55.75 }, { QStringLiteral("longitude"), 37.62 },
                { QStringLiteral("name"), QStringLiteral("Red square 1") } }));
    ids.insert(QStringLiteral("contact"),
        Post(service, kRows, kBob, 2, QString(),
            { { QStringLiteral("contact"),
                QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Ivan") },
                    { QStringLiteral("lastName"), QStringLiteral("Petrov") } } } }));
    // A meeting of the chat that is over: its record is in the call history.
    ids.insert(QStringLiteral("meeting"),
        Post(service, kRows, kBob, 14, QString(),
            { { QStringLiteral("event"), 15 },
                { QStringLiteral("callRecordId"), QStringLiteral("rec-rows") },
                { QStringLiteral("accessKey"), QStringLiteral("key-rows") },
                { QStringLiteral("sessionId"), QStringLiteral("s-rows") } }));
    ids.insert(QStringLiteral("file"),
        Post(service, kRows, kBob, 4, QString(),
            Attachment(
                service, QStringLiteral("report.pdf"), QStringLiteral("application/pdf"), 1536)));
    // The content is 2048 bytes of filler, not a real PNG. The 320 by 180 size comes from the
    // payload alone, so a row can be laid out without decoding anything.
    QJsonObject picture =
        Attachment(service, QStringLiteral("cat.png"), QStringLiteral("image/png"), 2048);
    picture.insert(QStringLiteral("preview"), true);
    picture.insert(QStringLiteral("width"), 320);
    picture.insert(QStringLiteral("height"), 180);
    ids.insert(QStringLiteral("picture"), Post(service, kRows, kBob, 6, QString(), picture));
    ids.insert(QStringLiteral("news"), Post(service, kNews, kBob, 8, QStringLiteral("News")));
    // "message 0" to "message 39", collected in the order of posting, so the first id belongs to
    // the oldest.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(Post(service, kMany, kBob, 8, QStringLiteral("message %1").arg(i)));
    ids.insert(QStringLiteral("many"), many);
    return ids;
}

} // namespace rowchats

// URL handlers are registered for the whole process and a later one replaces an earlier one for
// the same scheme, so keep one instance at a time. Qt calls the handler by its name, so
// openedByDesktop must stay a slot with that spelling and a single QUrl argument.
SignedInMessages::SignedInMessages(
    standins::DemoChatProfile *profile, standins::ChatSessionSource *chat, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_chat(chat)
{
    // The desktop's opener, as the lists reach it through the client's own link checks.
    for (const char *scheme : kDesktopSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "openedByDesktop");
}

// Handlers are removed by scheme, whoever set them. After this the schemes go to the real desktop
// again.
SignedInMessages::~SignedInMessages()
{
    for (const char *scheme : kDesktopSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void SignedInMessages::openedByDesktop(const QUrl &url)
{
    m_opened.append(url.toString());
}

// The type is checked before the sign-in, so a wrong object changes nothing. The environment has
// to be in place before initialize(), which starts the model with it.
bool SignedInMessages::attach(QObject *messageList)
{
    auto *model = qobject_cast<Models::MessageListModel *>(messageList);
    if (!model || !m_profile->signIn())
        return false;
    Models::MessageListEnvironment environment;
    // The callbacks hold QPointers because the model may outlive this object; they then give null
    // or false, or do nothing. The session is asked for at each call and not captured, so a list
    // already bound sees a later signOut() or sign-in.
    environment.session = [chat = QPointer<standins::ChatSessionSource>(m_chat)] {
        return chat ? chat->GetChatSession() : ks::chat::ISessionPtr();
    };
    environment.chatAvailable = [] { return true; };
    environment.showError = [self = QPointer<SignedInMessages>(this)](const QString &text) {
        if (self)
            self->m_errors.append(text);
    };
    // Links and files go to the desktop as the client sends them; nothing is fetched, the
    // downloads asked for are kept.
    environment.openUrl = [](const QUrl &url) { return tools::url::OpenExternalLink(url); };
    environment.openFile = [](const QString &path) { return tools::url::OpenLocalFile(path); };
    // The result tells the list whether the request was taken: true while this object exists,
    // though no file manager opens.
    environment.showFile = [self = QPointer<SignedInMessages>(this)](const QString &path) {
        if (self)
            self->m_shownFiles.append(path);
        return bool(self);
    };
    environment.download = [self = QPointer<SignedInMessages>(this)](
                               const ks::chat::IMessagePtr &message) {
        if (self)
            self->m_downloads.append(message->GetSid());
        return bool(self);
    };
    environment.fetch = [](const ks::chat::IMessagePtr &) { return false; };
    environment.clipboard = [] { return QGuiApplication::clipboard(); };
    environment.windowActive = [self = QPointer<SignedInMessages>(this)] {
        return self && self->m_windowActive;
    };
    environment.newContact = [self = QPointer<SignedInMessages>(this)](
                                 const ks::addressbook::IContactPtr &contact) {
        if (self)
            self->m_offeredContacts.append(contact->GetName());
    };
    // Every author is in the address book under their account.
    environment.senderContext = [](const ks::chat::IMessagePtr &message) {
        // The contact is made anew for each call and named after the account. That is why the
        // cards recorded below read as accounts, for example "u-bob" for a message of bob's.
        const QString account = message->GetSenderAccount();
        const auto context =
            ks::addressbook::contact::HistoryContactContext::Create(account, QString());
        const auto contact = ks::addressbook::Contact::Create();
        contact->SetName(account);
        context->SetContact(contact);
        return ks::addressbook::contact::IAddressBookContactContextPtr(context);
    };
    environment.showContactCard = [self = QPointer<SignedInMessages>(this)](
                                      const ks::addressbook::IContactPtr &contact,
                                      const ks::addressbook::IContactNumberList &) {
        if (self)
            self->m_shownCards.append(contact->GetName());
    };
    // The environment is moved from here on, so set all of its callbacks above this line.
    model->setEnvironment(std::move(environment));
    model->initialize();
    return true;
}

// The ids keep the order of the model's own list. An object of another type gives an empty list,
// the same as a model with nothing to forward.
QStringList SignedInMessages::forwardList(QObject *messageList) const
{
    QStringList sids;
    if (auto *model = qobject_cast<Models::MessageListModel *>(messageList)) {
        for (const auto &message : model->ForwardList())
            sids.append(message->GetSid());
    }
    return sids;
}

// Only the source's session is cleared. The seeded ids may stay, since seedRowChats() compares
// sessions before it uses them again.
void SignedInMessages::signOut()
{
    m_chat->SetSession({});
}

// std::exchange hands over the list and leaves an empty one, so an entry is reported once. A test
// can call this first to drop what earlier steps left behind.
QStringList SignedInMessages::takeShownCards()
{
    return std::exchange(m_shownCards, {});
}

QStringList SignedInMessages::takeErrors()
{
    return std::exchange(m_errors, {});
}

// The ids are remembered together with a weak pointer to their session, which does not keep that
// session alive. A second call in the same session returns them without posting again; a new
// session no longer matches and is seeded anew.
QVariantMap SignedInMessages::seedRowChats()
{
    const ks::chat::ISessionPtr session = m_chat->GetChatSession();
    if (!session)
        return {};
    // A new sign-in starts the service afresh.
    if (m_seededSession == session)
        return m_seeded;
    ks::chat::test::Controller service;
    using namespace rowchats;
    AddChat(service, kRows, QStringLiteral("Ряды"), QStringLiteral("admin"), false);
    AddChat(service, kNews, QStringLiteral("Новости"), QStringLiteral("member"), true);
    AddChat(service, kMany, QStringLiteral("Много"), QStringLiteral("member"), false);
    const QVariantMap ids = AddRowMessages(service);
    // The chats are added on the service's side and reach the session later, so wait until it
    // knows all three. Only the conversations are waited for, not their messages.
    const bool arrived = standins::WaitUntil(
        [&session] {
            for (const QString &chat : { kRows, kNews, kMany }) {
                if (!session->GetConversation(chat))
                    return false;
            }
            return true;
        },
        10000);
    if (!arrived)
        return {};
    // Remembered only after the chats arrived; after a timeout the next call adds everything
    // again.
    m_seeded = ids;
    m_seededSession = session;
    return m_seeded;
}

QStringList SignedInMessages::takeOpened()
{
    return std::exchange(m_opened, {});
}

QStringList SignedInMessages::takeShownFiles()
{
    return std::exchange(m_shownFiles, {});
}

QStringList SignedInMessages::takeOfferedContacts()
{
    return std::exchange(m_offeredContacts, {});
}

QStringList SignedInMessages::takeDownloads()
{
    return std::exchange(m_downloads, {});
}

// The controller is gone when this returns, so the failure is kept by the service until a send
// comes. Call it before the message is sent.
void SignedInMessages::failNextSend()
{
    ks::chat::test::Controller().FailNext(QStringLiteral("messages.send"), 503);
}

// Looks alice up among the chat's members; empty when she is not one of them.
QString SignedInMessages::readUntil(const QString &chat) const
{
    const QJsonObject json = ks::chat::test::Controller().ConversationJson(chat, rowchats::kAlice);
    for (const QJsonValue &member : json.value(QStringLiteral("members")).toArray()) {
        if (member[QStringLiteral("account")].toString() == rowchats::kAlice)
            return member[QStringLiteral("lastRead")].toString();
    }
    return {};
}

// The flag is set before the model is told, as the model reads it back through the windowActive
// callback. It is shared by the attached lists, but only the given one is made to look again.
void SignedInMessages::setWindowActive(QObject *messageList, bool active)
{
    m_windowActive = active;
    if (auto *model = qobject_cast<Models::MessageListModel *>(messageList))
        model->windowStateChanged();
}

// Reactions of other members are skipped, so a message only bob reacted to gives an empty list, as
// an unknown id does.
QStringList SignedInMessages::reactions(const QString &chat, const QString &sid) const
{
    QStringList mine;
    for (const QJsonObject &message :
        ks::chat::test::Controller().ChatMessages(chat, rowchats::kAlice)) {
        if (message.value(QStringLiteral("sid")).toString() != sid)
            continue;
        for (const QJsonValue &reaction : message.value(QStringLiteral("reactions")).toArray()) {
            if (reaction[QStringLiteral("mine")].toBool())
                mine.append(reaction[QStringLiteral("emoji")].toString());
        }
    }
    return mine;
}

int SignedInMessages::reactionDetailsRequests() const
{
    return ks::chat::test::Controller().RequestCount(QStringLiteral("messages.reactions"));
}

void SignedInMessages::allowPinning(bool allowed)
{
    ks::chat::test::Controller().SetFeatures(rowchats::kAlice, { { 7, allowed } });
}
