#include "qmltestsetup.h"

#include <QtQml/QQmlEngine>
#include <QtQuickControls2/QQuickStyle>

#include "qmlapp/qmlapp.h"
#include "signedinmessages.h"
#include "standins/democalllog.h"
#include "standins/demoservices.h"

QmlTestSetup::QmlTestSetup() = default;

QmlTestSetup::~QmlTestSetup() = default;

void QmlTestSetup::applicationAvailable()
{
    m_services = std::make_unique<demo::DemoServices>();
    m_messages = std::make_unique<SignedInMessages>(&m_services->chatProfile, &m_services->chat);
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
}

void QmlTestSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    // Every test file gets a fresh engine; Qt's type registry lives as long as the process.
    if (m_registered) {
        QmlApp::setupEngine(engine, m_services->services());
        return;
    }
    QmlApp::initQmlApp(engine, m_services->services());
    // The sign-in the main window follows, for the tests to drive.
    qmlRegisterSingletonInstance<standins::WindowSession>(
        "Solvek.Demo", 1, 0, "DemoSession", &m_services->windowSession);
    qmlRegisterSingletonInstance<standins::DemoContactsStage>(
        "Solvek.Demo", 1, 0, "DemoContacts", &m_services->contactsStage);
    // alice's chat session with her lines, for the pages that read the user's card.
    qmlRegisterSingletonInstance<standins::DemoChatProfile>(
        "Solvek.Demo", 1, 0, "DemoChatProfile", &m_services->chatProfile);
    // A message view's list over that session, for the view's own tests.
    qmlRegisterSingletonInstance<SignedInMessages>(
        "Solvek.Demo", 1, 0, "SignedInMessages", m_messages.get());
    // A fixed call history for the history card's tests.
    qmlRegisterType<demo::DemoCallLogModel>("Demo.CallLog", 1, 0, "DemoCallLogModel");
    m_registered = true;
}

void QmlTestSetup::cleanupTestCase()
{
    // A chat session signed in by a test ends while the application still runs.
    m_services->chat.SetSession({});
}
