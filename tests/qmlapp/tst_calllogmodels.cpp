#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "callhistoryfixture.h"
#include "libks/call/calllogwidgetmanager.h"
#include "services/calllogmodels.h"
#include "services/callservices.h"

using QmlApp::CallServices;
using Right = Models::CallLogEnvironment::Right;

/// The history's models as the page makes them: what they take from the client's services.
class TestCallLogModels : public QObject
{
    Q_OBJECT

private slots:
    void environmentReachesTheServices();
    void withoutServicesEveryPartIsSafe();
    void aRowsGoToCallReachesTheController();
};

void TestCallLogModels::environmentReachesTheServices()
{
    ks::gui::calllog::CallLogWidgetManager manager { ks::gui::calllog::CallLogSources {} };
    QStringList errors;
    CallServices::Parts parts;
    parts.callLog = [&manager] { return &manager; };
    parts.showError = [&errors](const QString &text) { errors.append(text); };
    CallServices services(parts);
    QmlApp::QmlCallLogListModel list(&services);
    QmlApp::QmlCallLogSearchListModel search(&services);

    for (const auto &environment : { list.environment(), search.environment() }) {
        QVERIFY(environment);
        QCOMPARE(environment->watcher(), manager.GetCallLogWatcher());
        QCOMPARE(environment->searcher(), manager.GetCallsSearcher());
        // No address book yet: a context of the number alone, no presence, no history.
        const auto context = environment->contactContext(QStringLiteral("74950001122"));
        QVERIFY(context);
        QCOMPARE(context->Number(), QStringLiteral("74950001122"));
        QVERIFY(!environment->isInCall(nullptr));
        QVERIFY(!environment->hasContactHistory(nullptr));
        // Signed out: no rights, no service, no own number.
        QVERIFY(!environment->HasRight(Right::ChatAccess));
        QVERIFY(!environment->serviceAvailable());
        QCOMPARE(environment->profileNumber(), QString());
        environment->showError(QStringLiteral("Ошибка"));
    }
    QCOMPARE(errors, QStringList(2, QStringLiteral("Ошибка")));
}

void TestCallLogModels::withoutServicesEveryPartIsSafe()
{
    auto environment = QmlApp::MakeCallLogEnvironment(nullptr);
    QVERIFY(environment);
    QVERIFY(!environment->watcher);
    QVERIFY(!environment->HasRight(Right::CallRecordListening));

    // Services that go away before the page: each part answers as if signed out.
    auto services = std::make_unique<CallServices>(CallServices::Parts {});
    environment = QmlApp::MakeCallLogEnvironment(services.get());
    services.reset();
    QVERIFY(!environment->watcher());
    QVERIFY(!environment->searcher());
    QVERIFY(!environment->HasRight(Right::ChatAccess));
    QVERIFY(!environment->serviceAvailable());
    QVERIFY(environment->contactContext(QStringLiteral("102")));
    environment->showError(QStringLiteral("ignored"));
    environment->removeCall(callhistory::MakeCall(QStringLiteral("a"), 0));
}

void TestCallLogModels::aRowsGoToCallReachesTheController()
{
    ks::gui::calllog::CallLogWidgetManager manager { ks::gui::calllog::CallLogSources {} };
    CallServices::Parts parts;
    parts.callLog = [&manager] { return &manager; };
    CallServices services(parts);
    QmlApp::QmlCallLogListModel list(&services);
    QSignalSpy goTo(&manager, &ks::gui::calllog::CallLogWidgetManager::goToCall);
    emit list.goToCall();
    QCOMPARE(goTo.size(), 1);
}

QTEST_MAIN(TestCallLogModels)
#include "tst_calllogmodels.moc"
