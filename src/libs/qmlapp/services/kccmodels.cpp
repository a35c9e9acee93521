/*
 * Ties the inquiries list and its search to the call services. The list builds its environment and
 * sign-in connections in Attach, which runs from the constructor that is given services or from
 * attachContext. The search keeps its services in a shared link that its sources read at each
 * call, so they can arrive after construction.
 */
#include "services/kccmodels.h"

#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/login/login.h"
#include "services/callservices.h"
#include "services/chatlistmodels.h"

namespace QmlApp {

QmlKCCListProxyModel::QmlKCCListProxyModel(QObject *parent)
    : Models::KCCListSortFilterProxyModel(parent)
{
}

QmlKCCListProxyModel::QmlKCCListProxyModel(CallServices *services, QObject *parent)
    : Models::KCCListSortFilterProxyModel(parent)
    , m_services(services)
{
    Attach();
}

void QmlKCCListProxyModel::attachContext(const ClientContext *context)
{
    // Services given at construction win, and returning here keeps Attach from connecting the
    // login signals a second time.
    if (m_services)
        return;
    m_services = callsOf(context);
    Attach();
}

void QmlKCCListProxyModel::Attach()
{
    auto environment = MakeChatListEnvironment(m_services);
    // The inquiries have their own conversation controller: selection, take-over, muting.
    if (environment && m_services) {
        // The getter is replaced on a copy, which leaves the environment returned by
        // MakeChatListEnvironment as it was.
        auto own = QSharedPointer<Models::ChatListEnvironment>::create(*environment);
        // The getter may be called after the services are destroyed; the guard then reads null and
        // so does the result.
        QPointer<CallServices> guard(m_services);
        own->conversations = [guard]() -> ks::gui::history::BaseConversationsManager * {
            return qobject_cast<ks::gui::history::BaseConversationsManager *>(
                guard ? guard->treatments() : nullptr);
        };
        environment = own;
    }
    setEnvironment(environment);
    auto *login = m_services ? m_services->login() : nullptr;
    if (!login)
        return;
    connect(login, &ks::login::Login::chatRegistered, model(), &Models::KCCListModel::Initialize);
    connect(login, &ks::login::Login::unregistered, model(), &Models::KCCListModel::Unbind);
    connect(login, &ks::login::Login::unregistered, this,
        &Models::KCCListSortFilterProxyModel::ClearScrollPositions);
}

QmlKCCSearchListProxyModel::QmlKCCSearchListProxyModel(QObject *parent)
    : QmlKCCSearchListProxyModel(std::make_shared<ChatModelsLink>(), parent)
{
}

QmlKCCSearchListProxyModel::QmlKCCSearchListProxyModel(
    const std::shared_ptr<ChatModelsLink> &link, QObject *parent)
    : Models::KCCSearchListSortFilterProxyModel(ChatModelsLink::sourcesOf(link), parent)
    , m_link(link)
{
}

void QmlKCCSearchListProxyModel::attachContext(const ClientContext *context)
{
    if (!m_link->services)
        setServices(callsOf(context));
}

void QmlKCCSearchListProxyModel::setServices(CallServices *services)
{
    m_link->services = services;
    // Comes after the link is set, so sources asked from here on see the new services.
    if (searchModel())
        searchModel()->messageModel()->initialize();
}

} // namespace QmlApp
