#include "conferencestypes.h"

#include <QtCore/QUrl>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "services/callservices.h"
#include "vpbx/ivpbx.h"

namespace QmlApp {

QmlConferenceModel::QmlConferenceModel(QObject *parent)
    : Models::ConferenceModel(parent)
{
}

void QmlConferenceModel::componentComplete()
{
    if (!m_services)
        setServices(CallServices::ofQmlObject(this));
}

Models::ConferenceModel::Sources QmlConferenceModel::MakeSources(CallServices *services)
{
    QPointer<CallServices> held = services;
    Sources sources;
    sources.chatSession = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    sources.vpbxToken = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetVpbxSession() : nullptr;
        return session ? session->GetAuthToken() : QString();
    };
    sources.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false, false);
    };
    sources.trackEvent = [held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    };
    sources.openVideoLink = [held](const QString &link) {
        if (QObject *videoCalls = held ? held->videoCalls() : nullptr)
            QMetaObject::invokeMethod(videoCalls, "openVideoLink", Q_ARG(QString, link));
    };
    sources.meetingHost = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? QUrl(session->GetVcsApiUrl()).host() : QString();
    };
    return sources;
}

void QmlConferenceModel::setServices(CallServices *services)
{
    m_services = services;
    setSources(MakeSources(services));
    ks::login::Login *login = services ? services->login() : nullptr;
    if (login) {
        // A page made before the chat signed in connects once it has.
        connect(login, &ks::login::Login::chatRegistered, this, &QmlConferenceModel::connectSession,
            Qt::UniqueConnection);
    }
    bindBook();
}

void QmlConferenceModel::bindBook()
{
    ks::addressbook::AddressBookManager *manager = m_services ? m_services->addressBook() : nullptr;
    if (!manager)
        return;
    if (m_boundManager != manager) {
        m_boundManager = manager;
        connect(manager, &ks::addressbook::AddressBookManager::initialized, this,
            &QmlConferenceModel::bindBook);
        connect(manager, &ks::addressbook::AddressBookManager::cleared, this, [this] {
            setBook(nullptr);
            clearRooms();
        });
    }
    setBook(manager->GetConferenceRoomAddressBook());
}

} // namespace QmlApp
