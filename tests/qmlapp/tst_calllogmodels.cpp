#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "callfixture.h"
#include "callhistoryfixture.h"
#include "libks/call/calllogwidgetmanager.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "qmlapp/clientcontext.h"

using Right = Models::CallLogEnvironment::Right;

/// The history's models as the page makes them: what they take from the client context.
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
    calltest::Client client;
    calltest::Context context(client);
    context.callLogGiven = &manager;
    Models::CallLogListModel list;
    Models::CallLogSearchListModel search;
    list.attachContext(&context);
    search.attachContext(&context);

    for (const auto &environment : { list.environment(), search.environment() }) {
        QVERIFY(environment);
        QCOMPARE(environment->watcher(), manager.GetCallLogWatcher());
        QCOMPARE(environment->searcher(), manager.GetCallsSearcher());
        // No address book yet: a context of the number alone, no presence, no history.
        const auto numberContext = environment->contactContext(QStringLiteral("74950001122"));
        QVERIFY(numberContext);
        QCOMPARE(numberContext->Number(), QStringLiteral("74950001122"));
        QVERIFY(!environment->isInCall(nullptr));
        QVERIFY(!environment->hasContactHistory(nullptr));
        // Signed out: no rights, no service, no own number.
        QVERIFY(!environment->HasRight(Right::ChatAccess));
        QVERIFY(!environment->serviceAvailable());
        QCOMPARE(environment->profileNumber(), QString());
        environment->showError(QStringLiteral("Ошибка"));
    }
    QCOMPARE(client.errors(), QStringList(2, QStringLiteral("Ошибка")));
}

void TestCallLogModels::withoutServicesEveryPartIsSafe()
{
    auto environment = Models::CallLogEnvironmentOf(nullptr);
    QVERIFY(environment);
    QVERIFY(!environment->watcher);
    QVERIFY(!environment->HasRight(Right::CallRecordListening));

    // A context that goes away before the page: each part answers as if signed out.
    calltest::Client client;
    auto context = std::make_unique<calltest::Context>(client);
    environment = Models::CallLogEnvironmentOf(context.get());
    context.reset();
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
    calltest::Client client;
    calltest::Context context(client);
    context.callLogGiven = &manager;
    Models::CallLogListModel list;
    list.attachContext(&context);
    QSignalSpy goTo(&manager, &ks::gui::calllog::CallLogWidgetManager::goToCall);
    emit list.goToCall();
    QCOMPARE(goTo.size(), 1);
}

QTEST_MAIN(TestCallLogModels)
#include "tst_calllogmodels.moc"
