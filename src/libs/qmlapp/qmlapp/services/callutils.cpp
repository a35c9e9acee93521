#include "qmlapp/services/callutils.h"

#include <QtCore/QDebug>

#include "common/logger/logger.h"
#include "libks/call/callcardmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/callservices.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

CallUtils::CallUtils(CallServices *services, QObject *parent)
    : QObject(parent)
    , m_services(services)
{
    if (auto *cards = services ? services->callCards() : nullptr) {
        using Cards = ks::gui::callcard::CallCardManager;
        connect(cards, &Cards::makeResultCallback, this, &CallUtils::callbackOrdered);
        connect(cards, &Cards::makeResultCallbackFailed, this, &CallUtils::callbackFailed);
    }
}

CallUtils *CallUtils::create(QQmlEngine *engine, QJSEngine *js)
{
    CallServices *services = ContextAttached::callsOf(ClientContext::create(engine, js));
    if (!services)
        LOG_WARN() << "CallUtils has no call services: call-backs are not ordered";
    return new CallUtils(services);
}

void CallUtils::makeCallback(const QString &number, const QString &abonentNumber)
{
    ks::gui::callcard::CallCardManager *cards = m_services ? m_services->callCards() : nullptr;
    if (cards)
        cards->MakeCallback(number, abonentNumber);
}

QString CallUtils::getProfileNumber() const
{
    const ks::login::Login *login = m_services ? m_services->login() : nullptr;
    return login ? ks::gui::history::GetProfileNumber(login->GetChatSession()) : QString();
}

} // namespace QmlApp
