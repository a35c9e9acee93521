/*
 * Checks the link between the call-history models and the client context: attaching a context
 * gives a model an environment whose functions reach the call services and the call-log manager
 * behind them. The cases follow that path in both directions, from the environment to the
 * manager's watcher and searcher, and from a model's signal back to the manager. They also cover a
 * null context and one destroyed while its environment is still in use.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "callhistoryfixture.h"
#include "libks/call/calllogwidgetmanager.h"
#include "models/calllog/callloglistmodel.h"
#include "models/calllog/calllogsearchlistmodel.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/services/callservices.h"

using QmlApp::CallServices;
using Right = Models::CallLogEnvironment::Right;

namespace {

/// The client context over the given call services.
std::unique_ptr<QmlApp::ClientContext> ContextOver(CallServices *services)
{
    // The services go in as a plain pointer and stay the caller's. The cases declare them before
    // the context, so they outlive it.
    QmlApp::ClientContext::Parts parts;
    parts.calls = services;
    return std::make_unique<QmlApp::ClientContext>(std::move(parts));
}

} // namespace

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
    QStringList errors;
    CallServices::Parts parts;
    parts.callLog = [&manager] { return &manager; };
    parts.showError = [&errors](const QString &text) { errors.append(text); };
    CallServices services(parts);
    const auto context = ContextOver(&services);
    Models::CallLogListModel list;
    Models::CallLogSearchListModel search;
    list.attachContext(context.get());
    search.attachContext(context.get());

    // Both kinds of list must answer alike. The loop body runs twice and reports one error each
    // time, which gives the two entries compared after it.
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
    QCOMPARE(errors, QStringList(2, QStringLiteral("Ошибка")));
}

void TestCallLogModels::withoutServicesEveryPartIsSafe()
{
    // With a null context there is still an environment, but its watcher function is unset and
    // must not be called, whereas HasRight can be called and answers no.
    auto environment = Models::CallLogEnvironmentOf(nullptr);
    QVERIFY(environment);
    QVERIFY(!environment->watcher);
    QVERIFY(!environment->HasRight(Right::CallRecordListening));

    // A context that goes away before the page: each part answers as if signed out.
    CallServices services(CallServices::Parts {});
    auto context = ContextOver(&services);
    environment = Models::CallLogEnvironmentOf(context.get());
    // The environment was taken while the context lived and is used after its end. Unlike the null
    // case, the functions are set and can be called; they return null or false.
    context.reset();
    QVERIFY(!environment->watcher());
    QVERIFY(!environment->searcher());
    QVERIFY(!environment->HasRight(Right::ChatAccess));
    QVERIFY(!environment->serviceAvailable());
    // A contact can still be made here, since a number alone is enough for it.
    QVERIFY(environment->contactContext(QStringLiteral("102")));
    environment->showError(QStringLiteral("ignored"));
    // There is nothing to compare after these two calls: they only have to return without the
    // context.
    environment->removeCall(callhistory::MakeCall(QStringLiteral("a"), 0));
}

void TestCallLogModels::aRowsGoToCallReachesTheController()
{
    ks::gui::calllog::CallLogWidgetManager manager { ks::gui::calllog::CallLogSources {} };
    CallServices::Parts parts;
    parts.callLog = [&manager] { return &manager; };
    CallServices services(parts);
    const auto context = ContextOver(&services);
    Models::CallLogListModel list;
    list.attachContext(context.get());
    // The spy sits on the manager while the signal is emitted on the list, so a count of one shows
    // that attaching the context forwarded it, and did so once.
    QSignalSpy goTo(&manager, &ks::gui::calllog::CallLogWidgetManager::goToCall);
    emit list.goToCall();
    QCOMPARE(goTo.size(), 1);
}

QTEST_MAIN(TestCallLogModels)
#include "tst_calllogmodels.moc"
