/*
 * Feeds the flip-call list from a CallServices. SourcesOf packs the phone, the sign-in and the
 * call cards into a set of sources, which the base model gets either at construction or, through
 * attachContext, from the context. The callbacks look the session, account and call cards up
 * through guarded pointers on each call, so a later sign-in or a destroyed object is noticed
 * without building the sources again.
 */
#include "services/qmlflipcallmodel.h"

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "services/callservices.h"
#include "services/qmlutils.h"

namespace QmlApp {

QmlFlipCallModel::QmlFlipCallModel(QObject *parent)
    : Models::FlipCallModel(parent)
{
}

QmlFlipCallModel::QmlFlipCallModel(CallServices *services, QObject *parent)
    : Models::FlipCallModel(SourcesOf(services), parent)
{
}

Models::FlipCallModel::Sources QmlFlipCallModel::SourcesOf(CallServices *services)
{
    Sources sources;
    sources.showInfo = [](const QString &title, const QString &text) {
        Utils::showNotification(Utils::Info, text, title, {});
    };
    sources.showError = [](const QString &title, const QString &text) {
        Utils::showNotification(Utils::Error, text, title, {});
    };
    // Without services the two notification callbacks are still set; the phone and the sign-in
    // callbacks keep their defaults.
    if (!services)
        return sources;
    sources.phone = services->phone();
    const QPointer<ks::login::Login> login(services->login());
    // A null at any step, such as no chat session, gives an empty list.
    sources.ownLines = [login]() -> QList<ks::chat::LineInfo> {
        const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
        const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
        const ks::chat::IVCardPtr card = profile ? profile->GetVCard() : nullptr;
        return card ? card->GetLines() : QList<ks::chat::LineInfo>();
    };
    sources.currentAccount = [login] { return login ? login->GetAccount() : QString(); };
    const QPointer<CallServices> guarded(services);
    sources.flip = [guarded](const QString &target) {
        if (auto *cards = guarded ? guarded->callCards() : nullptr)
            cards->FlipCall(target);
    };
    return sources;
}

void QmlFlipCallModel::attachContext(const ClientContext *context)
{
    attach(SourcesOf(callsOf(context)));
}

} // namespace QmlApp
