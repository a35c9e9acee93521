#include "signedinmessages.h"

#include <QtCore/QPointer>

#include <utility>

#include "kschat/imessage.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/historycontactcontext.h"
#include "models/messages/messagelistmodel.h"
#include "standins/demochatprofile.h"
#include "standins/standinchat.h"

SignedInMessages::SignedInMessages(
    standins::DemoChatProfile *profile, standins::ChatSessionSource *chat, QObject *parent)
    : QObject(parent)
    , m_profile(profile)
    , m_chat(chat)
{
}

bool SignedInMessages::attach(QObject *messageList)
{
    auto *model = qobject_cast<Models::MessageListModel *>(messageList);
    if (!model || !m_profile->signIn())
        return false;
    Models::MessageListEnvironment environment;
    environment.session = [chat = QPointer<standins::ChatSessionSource>(m_chat)] {
        return chat ? chat->GetChatSession() : ks::chat::ISessionPtr();
    };
    environment.chatAvailable = [] { return true; };
    environment.showError = [self = QPointer<SignedInMessages>(this)](const QString &text) {
        if (self)
            self->m_errors.append(text);
    };
    // Nothing leaves the test: no link opens, no file is fetched.
    environment.openUrl = [](const QUrl &) { return false; };
    environment.download = [](const ks::chat::IMessagePtr &) { return false; };
    environment.fetch = [](const ks::chat::IMessagePtr &) { return false; };
    // Every author is in the address book under their account.
    environment.senderContext = [](const ks::chat::IMessagePtr &message) {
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
    model->setEnvironment(std::move(environment));
    model->initialize();
    return true;
}

QStringList SignedInMessages::forwardList(QObject *messageList) const
{
    QStringList sids;
    if (auto *model = qobject_cast<Models::MessageListModel *>(messageList)) {
        for (const auto &message : model->ForwardList())
            sids.append(message->GetSid());
    }
    return sids;
}

void SignedInMessages::signOut()
{
    m_chat->SetSession({});
}

QStringList SignedInMessages::takeShownCards()
{
    return std::exchange(m_shownCards, {});
}

QStringList SignedInMessages::takeErrors()
{
    return std::exchange(m_errors, {});
}
