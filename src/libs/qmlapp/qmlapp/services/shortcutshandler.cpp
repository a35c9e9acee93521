#include "qmlapp/services/shortcutshandler.h"

#include "common/logger/logger.h"
#include "globalkeys/globalshortcut.h"
#include "libks/tracker/itrackerservice.h"
#include "phone/call/icall.h"
#include "qmlapp/services/iwindowsession.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("qmlapp.app");

using globalkeys::GlobalShortcut;

namespace {

const QString kHotkeysCategory = QStringLiteral("hotkeys");

} // namespace

ShortcutsHandler::ShortcutsHandler(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_session(environment.session)
{
    auto *dialer = new GlobalShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")), this);
    connect(dialer, &GlobalShortcut::activated, this, &ShortcutsHandler::onDialer);
    auto *contacts = new GlobalShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+M")), this);
    connect(contacts, &GlobalShortcut::activated, this, &ShortcutsHandler::onContacts);
    m_answerShortcut = new GlobalShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+Return")), this);
    m_shortcuts = { dialer, contacts, m_answerShortcut };

    ProfileSettings *profile = m_environment.profileSettings;
    const bool enabled = !profile || profile->useGlobalHotkeys();
    for (GlobalShortcut *shortcut : std::as_const(m_shortcuts)) {
        if (!shortcut->isValid())
            LOG_DEBUG() << "ERROR: Failed to register global shortcut: "
                        << shortcut->shortcut().toString();
        shortcut->setEnabled(enabled);
    }
    if (profile)
        connect(profile, &ProfileSettings::useGlobalHotkeysChanged, this,
            &ShortcutsHandler::setEnabled);
}

ShortcutsHandler::~ShortcutsHandler() = default;

bool ShortcutsHandler::signedIn() const
{
    using Service = IWindowSession::Service;
    return m_session && m_session->isRegistered(Service::Sip) &&
        m_session->isRegistered(Service::Chat) && m_session->isRegistered(Service::Vpbx);
}

void ShortcutsHandler::setEnabled(bool enabled)
{
    for (GlobalShortcut *shortcut : std::as_const(m_shortcuts))
        shortcut->setEnabled(enabled);
}

void ShortcutsHandler::onDialer()
{
    if (!signedIn())
        return;
    emit dialerRequested();
    emit activationRequested();
    if (m_environment.tracker)
        m_environment.tracker->SendEvent(kHotkeysCategory, QStringLiteral("dialing_number"));
}

void ShortcutsHandler::onContacts()
{
    if (!signedIn())
        return;
    emit contactsRequested();
    emit activationRequested();
    if (m_environment.tracker)
        m_environment.tracker->SendEvent(kHotkeysCategory, QStringLiteral("contacts"));
}

bool ShortcutsHandler::isAnswerArmed() const
{
    return bool(m_answerConnection);
}

void ShortcutsHandler::disarm()
{
    disconnect(m_answerShortcut, nullptr, nullptr, nullptr);
    m_answerConnection = {};
}

void ShortcutsHandler::armAnswer(const AnswerableCall &call)
{
    if (!call.context)
        return;
    disarm();
    m_answerConnection = connect(m_answerShortcut, &GlobalShortcut::activated, call.context,
        [this, ringing = call.ringing, answer = call.answer] {
            // Only a call that still rings is answered; the key is spent either way.
            disarm();
            if (ringing && !ringing())
                return;
            if (answer)
                answer();
            if (m_environment.tracker)
                m_environment.tracker->SendEvent(
                    kHotkeysCategory, QStringLiteral("answer_incoming_call"));
        });
}

void ShortcutsHandler::setCurrentCall(const ks::phone::ICall *call)
{
    if (!call)
        return;
    QPointer<const ks::phone::ICall> guarded(call);
    AnswerableCall answerable;
    answerable.context = call;
    answerable.ringing = [guarded] {
        // Incoming calls are offered, then ring; outgoing ones have direction 2.
        return guarded && guarded->GetDirection() != 2 &&
            (guarded->GetState() == ks::phone::ICall::OFFERED ||
                guarded->GetState() == ks::phone::ICall::RINGING);
    };
    answerable.answer = [guarded, answer = m_environment.answer] {
        if (guarded && answer)
            answer(guarded);
    };
    armAnswer(answerable);
}
