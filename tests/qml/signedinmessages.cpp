#include "signedinmessages.h"

#include <QtCore/QPointer>

#include <utility>

#include "kschat/imessage.h"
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

QStringList SignedInMessages::takeErrors()
{
    return std::exchange(m_errors, {});
}
