/*
 * Gives the pages one access point to the session, the virtual-PBX client and the folder models,
 * reading the context afresh at each use. The first live facade is kept in a guarded global that
 * the static functions go through. Wiring a session replaces the connections to the previous one
 * and rebuilds the folders, which is repeated whenever the session reports authorization. Storage
 * starts separately, as soon as the session's database is ready.
 */
#include "models/glue/facade.h"

#include "common/logger/logger.h"
#include "kschat/db/storage.h"
#include "kschat/ievent.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "models/base/modelcontext.h"
#include "models/calllog/clientadapter.h"
#include "models/conversations/conversationlistsortfilterproxymodel.h"
#include "models/folders/chatsfoldersvm.h"
#include "models/folders/userfolders.h"
#include "vpbx/ivpbx.h"

KS_LOG_CATEGORY("models.glue");

namespace Glue {

namespace {

// The guard clears itself when the facade is destroyed, after which the next one constructed takes
// the place.
QPointer<Facade> g_facade;

/// A text of a session object, empty without one.
template<class Object>
QString facadeRead(const QSharedPointer<Object> &held, QString (Object::*read)() const)
{
    // Callers pass a temporary shared pointer, which lives until the call ends and so keeps the
    // object alive while it is read.
    return held ? (held.data()->*read)() : QString();
}

} // namespace

Facade::Facade(Models::ModelContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_chatsFoldersVM(new ks::ChatsFoldersVM(nullptr, nullptr))
{
    m_chatsFoldersVM->setParent(this);
    // Must come before wireSession: setUpFolders gets its adapter through the static
    // clientAdapter, which returns null until the global is set.
    if (!g_facade)
        g_facade = this;
    if (m_context)
        m_context->followSignIn(*this);
    if (session())
        wireSession();
    // Connecting and then calling once covers both cases: a database that opens later and one that
    // was already open when the facade was made.
    connect(this, &Facade::storageReady, this, &Facade::initializeStorage);
    initializeStorage();
}

Facade::~Facade()
{
    // The tabs and the folders go before the list they filter.
    delete m_chatsFoldersVM;
    // This object has no QObject parent, so it is deleted by hand. The tabs are a child of the
    // facade, and deleting them above also takes them off its child list, so they are not deleted
    // twice.
    delete m_userFolders;
}

Facade *Facade::instance()
{
    return g_facade;
}

ks::IClientFacade *Facade::clientAdapter()
{
    Facade *facade = g_facade;
    if (!facade)
        return nullptr;
    // The adapter asks for the session through the function instead of holding one, so the same
    // adapter serves each later sign-in.
    if (!facade->m_clientAdapter)
        facade->m_clientAdapter =
            new ks::ClientAdapter([facade] { return facade->session(); }, facade);
    return facade->m_clientAdapter;
}

ks::chat::ISessionPtr Facade::session() const
{
    return m_context ? m_context->chatSession() : ks::chat::ISessionPtr();
}

QSharedPointer<ks::vpbx::IVPBX> Facade::vpbx() const
{
    return m_context ? m_context->vpbx() : QSharedPointer<ks::vpbx::IVPBX>();
}

ks::chat::IProfilePtr Facade::profile() const
{
    const ks::chat::ISessionPtr held = session();
    return held ? held->GetProfile() : ks::chat::IProfilePtr();
}

// Can run again for each new session. The old connections go first, otherwise a session that is
// still alive would have its events relayed twice or mixed with the new one's. Without a session
// it stops after that clearing, and the folders stay as they were.
void Facade::wireSession()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_sessionConnections))
        disconnect(connection);
    m_sessionConnections.clear();
    const ks::chat::ISessionPtr held = session();
    if (!held)
        return;
    m_sessionConnections.append(connect(held.data(), &ks::chat::ISession::eventReceived, this,
        [this](const ks::chat::IEventPtr &event) {
            if (event)
                emit eventReceived(event->GetJson());
        }));
    if (ks::chat::db::Storage *storage = held->GetStorage())
        m_sessionConnections.append(connect(
            storage, &ks::chat::db::Storage::storageOpenSuccessed, this, &Facade::storageReady));
    // This connection is not put in the session's list; connectVpbx itself keeps it from being
    // doubled.
    if (const QSharedPointer<ks::vpbx::IVPBX> client = vpbx())
        connectVpbx(client.data());
    // Folders are set up now and again at each authorization; being in the list, this connection
    // ends with the session's wiring.
    m_sessionConnections.append(
        connect(held.data(), &ks::chat::ISession::authorized, this, &Facade::setUpFolders));
    setUpFolders();
}

// Replaces the folder list with a new, empty one, which fills from the adapter's updates. The main
// chat list is made once and reused by later sessions.
void Facade::setUpFolders()
{
    if (!m_mainChatList && m_context)
        m_mainChatList = m_context->newMainChatList(this);
    ks::IClientFacade *adapter = clientAdapter();
    if (!m_mainChatList || !adapter)
        return;
    // The adapter is stopped while the lists are swapped and started only when the new list is
    // connected and the tabs use it; started earlier, it could deliver folders before the tabs
    // follow the list.
    adapter->Stop();
    // The tabs move to the new list before the old one and its folders go.
    ks::UserFolders *old =
        std::exchange(m_userFolders, new ks::UserFolders(adapter, m_mainChatList));
    m_chatsFoldersVM->Initialize(m_mainChatList, m_userFolders);
    // Deleted from the event loop rather than here, as this function may itself be running inside
    // a signal.
    if (old)
        old->deleteLater();
    adapter->Start();
}

void Facade::connectVpbx(ks::vpbx::IVPBX *client)
{
    // The same client can arrive both from wireSession and from the sign-in's signal; the unique
    // connection keeps one token change from being relayed twice. Qt supports this for member
    // functions but not for lambdas, so the target must stay a member.
    if (client)
        connect(client, &ks::vpbx::IVPBX::authTokenChanged, this, &Facade::authTokenChanged,
            Qt::UniqueConnection);
}

void Facade::initializeStorage()
{
    const ks::chat::ISessionPtr held = session();
    ks::chat::db::Storage *storage = held ? held->GetStorage() : nullptr;
    // A database still opening is started by its storageReady.
    if (!storage || !storage->IsReady())
        return;
    if (m_context)
        m_context->startStorage(storage->GetThread());
}

bool Facade::isChatRegistered()
{
    return g_facade && g_facade->m_context && g_facade->m_context->isChatRegistered();
}

bool Facade::isLoggedIn()
{
    return g_facade && g_facade->m_context && g_facade->m_context->isLoggedIn();
}

void Facade::showErrorNotice(const QString &title, const QString &text)
{
    // Logged before the check, so the notice leaves a trace even when there is no facade or
    // context to show it.
    LOG_DEBUG() << title << " " << text;
    if (g_facade && g_facade->m_context)
        g_facade->m_context->showTitledError(title, text);
}

void Facade::showInfoNotice(
    const QString &title, const QString &text, std::function<void()> onClicked)
{
    if (g_facade && g_facade->m_context)
        g_facade->m_context->showInfo(title, text, std::move(onClicked));
}

ks::chat::ISessionPtr Facade::chatSession()
{
    return g_facade ? g_facade->session() : ks::chat::ISessionPtr();
}

QString Facade::apiUrl()
{
    return facadeRead(g_facade ? g_facade->session() : nullptr, &ks::chat::ISession::GetApiUrl);
}

QString Facade::secondApiUrl()
{
    return facadeRead(
        g_facade ? g_facade->session() : nullptr, &ks::chat::ISession::GetSecondApiUrl);
}

QString Facade::authUrl()
{
    return facadeRead(g_facade ? g_facade->vpbx() : nullptr, &ks::vpbx::IVPBX::GetAuthApiUrl);
}

QString Facade::authToken()
{
    return facadeRead(g_facade ? g_facade->vpbx() : nullptr, &ks::vpbx::IVPBX::GetAuthToken);
}

QString Facade::basicAuthUser()
{
    return facadeRead(
        g_facade ? g_facade->session() : nullptr, &ks::chat::ISession::GetBasicAuthUser);
}

// The password is read from the profile but the user name from the session, so with a session that
// has no profile the name can be set while this is empty.
QString Facade::basicAuthPassword()
{
    return facadeRead(
        g_facade ? g_facade->profile() : nullptr, &ks::chat::IProfile::GetBasicPassword);
}

QString Facade::productId()
{
    return facadeRead(g_facade ? g_facade->profile() : nullptr, &ks::chat::IProfile::GetProductId);
}

QString Facade::userAgent()
{
    return facadeRead(g_facade ? g_facade->session() : nullptr, &ks::chat::ISession::GetUserAgent);
}

ProfileSettings *Facade::profileSettings()
{
    return g_facade && g_facade->m_context ? g_facade->m_context->profile() : nullptr;
}

ks::settings::MediaSettings *Facade::mediaSettings()
{
    return g_facade && g_facade->m_context ? g_facade->m_context->media() : nullptr;
}

} // namespace Glue
