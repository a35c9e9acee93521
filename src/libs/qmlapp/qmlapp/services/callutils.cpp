/*
 * Passes call-back orders to the call cards, re-emits their outcome as signals and looks up the
 * user's own number. Call cards and login are fetched from the held context at each request rather
 * than cached; the signal wiring alone is done once, at construction.
 */
#include "qmlapp/services/callutils.h"

#include <QtCore/QDebug>

#include "common/logger/logger.h"
#include "libks/call/callcardmanager.h"
#include "libks/gui/history/base/utils/profilehelpers.h"
#include "libks/login/login.h"
#include "qmlapp/clientcontext.h"

KS_LOG_CATEGORY("qmlapp.app");

namespace QmlApp {

CallUtils::CallUtils(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    if (auto *cards = m_context->callCards()) {
        using Cards = ks::gui::callcard::CallCardManager;
        // Signal to signal: the manager's arguments reach the listeners unchanged.
        connect(cards, &Cards::makeResultCallback, this, &CallUtils::callbackOrdered);
        connect(cards, &Cards::makeResultCallbackFailed, this, &CallUtils::callbackFailed);
    }
}

CallUtils *CallUtils::create(QQmlEngine *engine, QJSEngine *js)
{
    const ClientContext *context = ClientContext::create(engine, js);
    if (!context)
        LOG_WARN() << "CallUtils has no client context: call-backs are not ordered";
    return new CallUtils(context);
}

void CallUtils::makeCallback(const QString &number, const QString &abonentNumber)
{
    ks::gui::callcard::CallCardManager *cards = m_context->callCards();
    // Without call cards the order ends here and no signal is emitted.
    if (cards)
        cards->MakeCallback(number, abonentNumber);
}

QString CallUtils::getProfileNumber() const
{
    const ks::login::Login *login = m_context->login();
    return login ? ks::gui::history::GetProfileNumber(login->GetChatSession()) : QString();
}

} // namespace QmlApp
