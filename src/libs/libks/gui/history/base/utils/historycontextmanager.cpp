/*
 * Chooses the name, picture and contact shown for a chat, a message author or a bare number.
 * HistoryContextManager turns a message or conversation into a key string, looks for a context
 * under that key, and makes and registers one when none fits. A conversation's context builds on
 * the number-based one and falls back to it for a one-to-one chat. It shares its conversation with
 * its avatar wrapper, so a conversation has to be set through the context, which moves both and
 * then binds the guest. Changes of the conversation or its picture reach listeners as the
 * context's changed() signal.
 */
#include "libks/gui/history/base/utils/historycontextmanager.h"

#include <QtCore/QCoreApplication>

#include "common/contact/icontactcontext.h"
#include "kschat/icontact.h"
#include "kschat/iconversation.h"
#include "kschat/iguest.h"
#include "kschat/imessage.h"
#include "libks/addressbook/anonymouscontact.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/profilehelpers.h"

namespace ks::gui::history {

namespace {

// The translation context is a fixed string, used for the texts of NumberContactContext as well.
// Translations are looked up under it, so changing it would leave these texts untranslated.
QString HistoryContextText(const char *text)
{
    return QCoreApplication::translate("ks::gui::history::ConversationContactContext", text);
}

} // namespace

NumberContactContext::NumberContactContext(
    QSharedPointer<common::contact::IContactContext> plain, bool room)
    : HistoryContactContext(std::move(plain))
    , m_room(room)
{
}

NumberContactContext::~NumberContactContext() = default;

QString NumberContactContext::DisplayName() const
{
    // Kind 0: an account of the service's own chat.
    if (NumberType() == 0 && IsResolvedEmpty())
        return HistoryContextText("Контакт удален");
    // Reached only when the first test fails: a room with NumberType() 0 and nothing resolved gets
    // the deleted contact's text, not the room's.
    if (m_room && IsResolvedEmpty())
        return HistoryContextText("Комната удалена");
    const QString name = HistoryContactContext::DisplayName();
    return name.isEmpty() ? HistoryContextText("Номер не определен") : name;
}

ConversationAvatarWrapper::ConversationAvatarWrapper()
    : AvatarWrapperBase(QColor())
{
}

ConversationAvatarWrapper::~ConversationAvatarWrapper() = default;

// Has no early return for the same conversation: setting it again reloads the picture and emits
// avatarUpdated() once more.
void ConversationAvatarWrapper::SetConversation(const ks::chat::IConversationPtr &conversation)
{
    // Without this the previous conversation would go on triggering OnAvatarChanged(), and setting
    // the same one twice would connect it twice.
    if (m_conversation)
        m_conversation->disconnect(this);
    if (conversation)
        connect(conversation.data(), &ks::chat::IConversation::avatarChanged, this,
            &ConversationAvatarWrapper::OnAvatarChanged);
    // Assigned before the update below, because Name() and ChatAvatar() read this member and would
    // otherwise answer for the previous conversation.
    m_conversation = conversation;
    SetAvatarColor(GetConversationAvatarColor(conversation));
    UpdateAvatar();
    emit avatarUpdated();
}

// Fills the caller's image and returns a reference to that same object. A null result is a valid
// answer: ConversationContactContext::Avatar() tests for it and puts its own fallback in.
QImage &ConversationAvatarWrapper::GetAvatar(QImage &image)
{
    HandlerAvatar(image);
    // Rounding is skipped for a null image, so that the null still reaches the group test below.
    image = image.isNull() ? QImage() : ks::addressbook::MakeRoundAvatar(image);
    if (image.isNull() && IsGroup(m_conversation)) {
        image = ks::addressbook::CreateImageAvatar(
            QStringLiteral(":/history/group_chat.png"), GetAvatarColor(), 1.0);
    }
    return image;
}

bool ConversationAvatarWrapper::IsEmpty() const
{
    return !IsAvatarExist();
}

bool ConversationAvatarWrapper::SetAvatar(const QString &path)
{
    return m_conversation && m_conversation->SetAvatar(path);
}

bool ConversationAvatarWrapper::RemoveAvatar()
{
    if (!m_conversation)
        return false;
    // True means that there was a conversation to pass the request to, not that the picture is
    // already gone.
    m_conversation->RemoveAvatar();
    return true;
}

bool ConversationAvatarWrapper::CancelAvatar()
{
    // An upload is one request; the library has nothing to cancel it with.
    return false;
}

QString ConversationAvatarWrapper::Name() const
{
    return GetConversationTopic(m_conversation);
}

// The picture is asked for at the address book's avatar size; without a conversation the result is
// a null pointer.
QSharedPointer<ks::chat::IAvatar> ConversationAvatarWrapper::ChatAvatar() const
{
    return m_conversation ? m_conversation->GetAvatar(ks::addressbook::GetAvatarSize())
                          : QSharedPointer<ks::chat::IAvatar>();
}

ConversationContactContext::ConversationContactContext(
    QSharedPointer<common::contact::IContactContext> plain)
    : NumberContactContext(std::move(plain), false)
    , m_avatar(std::make_unique<ConversationAvatarWrapper>())
{
    // Signal to signal: a picture that arrives later is announced as a change of the whole
    // context, so listeners need not know the wrapper.
    connect(m_avatar.get(), &ks::addressbook::IAvatarWrapper::avatarUpdated, this,
        &common::contact::IContactContext::changed);
}

ConversationContactContext::~ConversationContactContext() = default;

// A customer inquiry reports no contact even while UpdateAnonymousContact() has a guest bound, so
// GetContact() can be non-null where this is false.
bool ConversationContactContext::HasContact() const
{
    return !IsTreatment(m_conversation) && NumberContactContext::HasContact();
}

// The order decides the name: system and favourites conversations come first, then the topic of a
// multi-user chat, then the partner's contact, and the guest's title last.
QString ConversationContactContext::DisplayName() const
{
    if (IsSystemConversation(m_conversation))
        return QStringLiteral("Kavro Verora");
    if (IsFavorite(m_conversation))
        return HistoryContextText("Избранное");
    if (IsMultiUser(m_conversation)) {
        // Trimmed first, so a topic of nothing but spaces counts as missing and gives "Без
        // названия".
        const QString topic = GetConversationTopic(m_conversation).trimmed();
        return topic.isEmpty() ? HistoryContextText("Без названия") : topic;
    }
    if (!IsTreatment(m_conversation))
        return NumberContactContext::DisplayName();
    const ks::addressbook::IContactPtr contact = GetContact();
    const QString title = contact ? contact->GetTitle() : QString();
    return title.isEmpty() ? HistoryContextText("Гость") : title;
}

QImage &ConversationContactContext::Avatar(QImage &image) const
{
    if (IsSystemConversation(m_conversation))
        return image = QImage(QStringLiteral(":/history/logo.png"));
    if (IsFavorite(m_conversation))
        return image = QImage(QStringLiteral(":/history/favorite.png"));
    // A channel is settled here, before the contact test, so a contact bound to it does not
    // replace its picture.
    if (IsChannel(m_conversation)) {
        m_avatar->GetAvatar(image);
        if (image.isNull())
            image = GetChannelAvatarImage(m_conversation);
        return image;
    }
    // For the remaining conversations a bound contact, including an inquiry's guest, comes before
    // the conversation's own picture.
    if (GetContact())
        return NumberContactContext::Avatar(image);
    m_avatar->GetAvatar(image);
    if (image.isNull())
        image = GetConversationAvatarImage(m_conversation);
    return image;
}

// Contacts offered to an inquiry are dropped without a signal. UpdateAnonymousContact() therefore
// calls the base class's method directly; going through this override, the guest would be refused
// too.
void ConversationContactContext::SetContact(const ks::addressbook::IContactPtr &contact)
{
    if (!IsTreatment(m_conversation))
        NumberContactContext::SetContact(contact);
}

void ConversationContactContext::UpdateAnonymousContact()
{
    // Without a guest the contact already bound stays as it is; nothing is cleared here.
    const ks::chat::IGuestPtr guest = GetConversationGuest(m_conversation);
    if (!guest)
        return;
    // A conversation changes with every message: its guest's contact is made again only
    // when the guest or its card is another one (the contact follows the guest's changes).
    const auto *bound =
        qobject_cast<const ks::addressbook::AnonymousContact *>(GetContact().data());
    // The cast gives null when no contact is bound or when it is of another class, and either case
    // is replaced by the guest's contact.
    if (!bound || bound->GetClient() != guest ||
        bound->GetClientChatContact() != guest->GetChatContact())
        NumberContactContext::SetContact(ks::addressbook::AnonymousContact::Create(guest));
}

void ConversationContactContext::SetConversation(const ks::chat::IConversationPtr &conversation)
{
    // The same object again is a no-op, so the manager can call this on every lookup without
    // raising signals.
    if (conversation == m_conversation)
        return;
    // Drops the connections to this context only; the wrapper is a receiver of its own and
    // disconnects itself in its SetConversation().
    if (m_conversation)
        m_conversation->disconnect(this);
    m_conversation = conversation;
    if (m_conversation) {
        // Connected before the forwarding to changed() below: Qt runs slots in the order of
        // connection, so listeners find the guest's contact already up to date.
        connect(m_conversation.data(), &ks::chat::IConversation::changed, this,
            &ConversationContactContext::UpdateAnonymousContact);
        connect(m_conversation.data(), &ks::chat::IConversation::changed, this,
            &common::contact::IContactContext::changed);
    }
    m_avatar->SetConversation(m_conversation);
    UpdateAnonymousContact();
    // Moving the wrapper has already raised changed() once through its avatarUpdated(), before the
    // guest was bound. This emission is the one after which name, picture and contact all belong
    // to the new conversation.
    emit changed();
}

NumberContactContextPtr CreateNumberContactContext(const QString &number)
{
    const QString prefix = QStringLiteral("conf:");
    // Only a leading prefix makes a room: "conf:123" gives the number "123" and a room, while
    // "123conf:" stays as it is and is no room.
    const bool room = number.startsWith(prefix);
    QString plain = number;
    if (room)
        plain.remove(prefix);
    return NumberContactContextPtr::create(common::contact::CreateInstance(plain, QString()), room);
}

ConversationContactContextPtr CreateConversationContactContext(
    const ks::chat::IConversationPtr &conversation)
{
    return CreateConversationContactContext(conversation, GetConversationAccount(conversation));
}

ConversationContactContextPtr CreateConversationContactContext(
    const ks::chat::IConversationPtr &conversation, const QString &number)
{
    auto context =
        ConversationContactContextPtr::create(common::contact::CreateInstance(number, QString()));
    context->SetConversation(conversation);
    return context;
}

HistoryContextManager::~HistoryContextManager() = default;

ConversationContactContextPtr HistoryContextManager::GetConversationContext(
    const ks::chat::IConversationPtr &conversation)
{
    // A one-to-one chat is named by the service after the pair; its contact is the partner's,
    // found by the partner's account like the author of a message.
    const QString partner = PartnerAccount(conversation);
    // An SMS conversation is keyed by its number, a one-to-one chat by the partner's account, and
    // the rest by the conversation's own account. The last also serves a one-to-one chat while the
    // user's account is unknown.
    const QString key = IsSmsConversation(conversation) ? GetConversationNumber(conversation)
        : !partner.isEmpty()                            ? partner
                                                        : GetConversationAccount(conversation);
    // The cast is null as well when a plain number context is registered under this key; a
    // conversation context is then created and registered instead.
    auto context = FindContext(key, QString()).objectCast<ConversationContactContext>();
    if (context)
        context->SetConversation(conversation);
    else
        context = CreateConversationContactContext(conversation, key);
    AddContext(context, key, QString());
    // A guest is also reached by the number on its card.
    if (const ks::chat::IContactPtr card = GetConversationGuestCard(conversation)) {
        // Only the first phone on the card is used, and the same context object is then registered
        // under both keys.
        const QList<ks::chat::ContactEntry> phones = card->GetPhones();
        if (!phones.isEmpty() && !phones.first().value.isEmpty())
            AddContext(context, phones.first().value, QString());
    }
    return context;
}

QString HistoryContextManager::PartnerAccount(const ks::chat::IConversationPtr &conversation) const
{
    // The callback may be unset, and calling an empty std::function throws. An unset callback and
    // an empty account both give an empty partner.
    const QString own = m_ownAccount ? m_ownAccount() : QString();
    return own.isEmpty() ? QString() : GetPartnerAccount(conversation, own);
}

ks::addressbook::contact::HistoryContactContextPtr HistoryContextManager::GetNumberContext(
    const QString &number)
{
    // May return a ConversationContactContext: a one-to-one chat is registered under its partner's
    // account, so that partner's messages share the chat's context.
    ks::addressbook::contact::HistoryContactContextPtr context = FindContext(number, QString());
    if (!context)
        context = CreateNumberContactContext(number);
    // Registered under the number as given, "conf:" included, although the context itself holds
    // the number without it.
    AddContext(context, number, QString());
    return context;
}

// The tests run from the special to the general: chat events belong to the conversation, calls to
// the remote side, messages sent in the conversation's name and channel posts to the conversation,
// and the rest to their author.
ks::addressbook::contact::HistoryContactContextPtr HistoryContextManager::GetMessageContext(
    const ks::chat::IMessagePtr &message, ks::chat::IConversationPtr conversation,
    const ks::chat::ISessionPtr &session)
{
    if (!conversation)
        conversation = FindMessageConversation(session, message);
    if (IsChatEvent(message) && conversation)
        return GetConversationContext(conversation);
    if (IsCall(message))
        return GetNumberContext(GetRemoteAddress(message));
    if ((IsFromConversation(message) || IsChannel(conversation)) && conversation)
        return GetConversationContext(conversation);
    // For an outgoing message the author is the session's current account; the message's account
    // is used for incoming ones only.
    return GetNumberContext(IsOutgoing(message) ? GetCurrentAccount(session) : GetAccount(message));
}

} // namespace ks::gui::history
