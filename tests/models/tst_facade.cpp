/*
 * Checks how the facade passes on what the sign-in, the chat session, the storage and the VPBX
 * client report. A FacadeContext answers the facade's questions, and its `follow` hook connects
 * the facade to a FakeLogin, whose signals the tests emit by hand. The first facade alive becomes
 * the shared instance behind the static methods, so each test keeps its facades in local scope and
 * leaves none for the next.
 */
#include <QSignalSpy>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include "kschat/db/storage.h"
#include "kschat/ievent.h"
#include "kschat/isession.h"
#include "kschat_sim/localservice.h"
#include "models/calllog/clientadapter.h"
#include "models/facadecontext.h"
#include "models/glue/facade.h"
#include "vpbx/ivpbx.h"

namespace {

/// The sign-in as the facade follows it: any class with these signals.
class FakeLogin : public QObject
{
    Q_OBJECT

signals:
    void registered();
    void unregistered();
    void chatUnregistered();
    void chatRegistered();
    void ready();
    void userChanged();
    void vpbxSessionReady(ks::vpbx::IVPBX *vpbx);
};

// Carries its type as a string in the JSON, which is what the relay test reads back from the
// facade's signal.
class JsonEvent : public ks::chat::IEvent
{
public:
    int GetType() const override { return 7; }
    QJsonObject GetJson() const override
    {
        return { { QStringLiteral("type"), QStringLiteral("7") } };
    }
};

ks::chat::ISessionPtr NewSession()
{
    return ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
}

} // namespace

class TestFacade : public QObject
{
    Q_OBJECT

private slots:
    void loginSignalsAreRelayed();
    void withoutSessionValuesAreEmpty();
    void sessionIsWiredWhenLoginIsReady();
    void storageStartsOnceDatabaseIsOpen();
    void newVpbxClientRelaysItsTokenOnce();
};

void TestFacade::loginSignalsAreRelayed()
{
    FakeLogin login;
    modeltest::FacadeContext context;
    // Must be set before the facade is created. The login is captured by reference, so it is
    // declared first and outlives the facade.
    context.follow = [&login](Glue::Facade &facade) { facade.followLogin(&login); };
    Glue::Facade facade(&context);
    QCOMPARE(Glue::Facade::instance(), &facade);

    // Pairs each sign-in signal with the facade's own. Two change their name on the way:
    // `registered` becomes `initialized`, and `ready` becomes `loginReady`.
    const QList<std::pair<void (FakeLogin::*)(), void (Glue::Facade::*)()>> relays {
        { &FakeLogin::registered, &Glue::Facade::initialized },
        { &FakeLogin::unregistered, &Glue::Facade::unregistered },
        { &FakeLogin::chatUnregistered, &Glue::Facade::chatUnregistered },
        { &FakeLogin::chatRegistered, &Glue::Facade::chatRegistered },
        { &FakeLogin::ready, &Glue::Facade::loginReady },
        { &FakeLogin::userChanged, &Glue::Facade::userChanged },
    };
    for (const auto &[from, to] : relays) {
        // A new spy for each pair, so the expected count is 1 every time.
        QSignalSpy spy(&facade, to);
        emit(login.*from)();
        QCOMPARE(spy.count(), 1);
    }

    // A second facade does not take the first one's place.
    Glue::Facade second(nullptr);
    QCOMPARE(Glue::Facade::instance(), &facade);
}

void TestFacade::withoutSessionValuesAreEmpty()
{
    // Has to run before a facade is created here: the static methods must answer with false, empty
    // or null values when there is no instance, and the notice must simply return.
    QVERIFY(!Glue::Facade::instance());
    QVERIFY(!Glue::Facade::isLoggedIn());
    QVERIFY(Glue::Facade::apiUrl().isEmpty());
    QVERIFY(!Glue::Facade::clientAdapter());
    Glue::Facade::showErrorNotice(QString(), QStringLiteral("no facade"));

    modeltest::FacadeContext context;
    // The two flags differ on purpose: being registered in the chat must not be taken for being
    // logged in.
    context.loggedIn = false;
    context.chatRegistered = true;
    Glue::Facade facade(&context);
    QVERIFY(!Glue::Facade::isLoggedIn());
    QVERIFY(Glue::Facade::isChatRegistered());
    QVERIFY(Glue::Facade::apiUrl().isEmpty());
    QVERIFY(Glue::Facade::authToken().isEmpty());
    QVERIFY(Glue::Facade::basicAuthPassword().isEmpty());
    QVERIFY(!Glue::Facade::profileSettings());
    // One request adapter for the client, owned by the facade.
    ks::IClientFacade *adapter = Glue::Facade::clientAdapter();
    QVERIFY(adapter);
    QCOMPARE(Glue::Facade::clientAdapter(), adapter);
    QCOMPARE(adapter->parent(), &facade);
    Glue::Facade::showErrorNotice(QString(), QStringLiteral("text"));
    // The list holds one empty title, not nothing: a notice without a title is passed on with its
    // text.
    QCOMPARE(context.errorTitles, QStringList { QString() });
    QCOMPARE(context.errorTexts, QStringList { QStringLiteral("text") });
}

void TestFacade::sessionIsWiredWhenLoginIsReady()
{
    FakeLogin login;
    modeltest::FacadeContext context;
    context.follow = [&login](Glue::Facade &facade) { facade.followLogin(&login); };
    Glue::Facade facade(&context);
    QSignalSpy events(&facade, &Glue::Facade::eventReceived);

    const ks::chat::ISessionPtr session = NewSession();
    // The facade was created without a session and does not notice a new one until the login is
    // ready, so the event on the next line is not relayed.
    context.session = session;
    emit session->eventReceived(ks::chat::IEventPtr(new JsonEvent));
    QCOMPARE(events.count(), 0);

    // Twice ready for the same session still relays each event once.
    emit login.ready();
    emit login.ready();
    emit session->eventReceived(ks::chat::IEventPtr(new JsonEvent));
    // A null event is dropped. Together with the double `ready` above, the count stays at 1.
    emit session->eventReceived(ks::chat::IEventPtr());
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.first().first().toJsonObject().value(QStringLiteral("type")).toString(),
        QStringLiteral("7"));
    QVERIFY(Glue::Facade::userAgent() == session->GetUserAgent());

    // A session that exists before the facade is wired at once.
    Glue::Facade early(&context);
    QSignalSpy earlyEvents(&early, &Glue::Facade::eventReceived);
    emit session->eventReceived(ks::chat::IEventPtr(new JsonEvent));
    QCOMPARE(earlyEvents.count(), 1);
}

void TestFacade::storageStartsOnceDatabaseIsOpen()
{
    QTemporaryDir folder;
    const ks::chat::ISessionPtr session = NewSession();
    modeltest::FacadeContext context;
    context.session = session;
    // A reference, so the checks below see starts recorded later.
    const QList<QThread *> &started = context.storageStarts;
    Glue::Facade facade(&context);
    // Having a session is not enough: its database is still closed.
    QVERIFY(started.isEmpty());

    ks::chat::db::Storage *database = session->GetStorage();
    QVERIFY(database);
    database->Open(folder.filePath(QStringLiteral("chat.db")));
    // Opening finishes later, hence the wait; the start must then be given the storage's own
    // thread.
    QTRY_COMPARE(started.size(), 1);
    QCOMPARE(started.first(), database->GetThread().data());
    QSignalSpy closed(database, &ks::chat::db::Storage::storageClosed);
    database->Close();
    // Waits until the database is closed, because the temporary folder is deleted on leaving the
    // test.
    QTRY_COMPARE(closed.count(), 1);
}

void TestFacade::newVpbxClientRelaysItsTokenOnce()
{
    // Declared before the client that uses it, so it is destroyed after it.
    QNetworkAccessManager network;
    const QSharedPointer<ks::vpbx::IVPBX> client = ks::vpbx::CreateInstance(&network);
    FakeLogin login;
    modeltest::FacadeContext context;
    context.follow = [&login](Glue::Facade &facade) { facade.followVpbxLogin(&login); };
    context.vpbxClient = client;
    Glue::Facade facade(&context);
    QSignalSpy tokens(&facade, &Glue::Facade::authTokenChanged);

    // The repeated client must not be connected twice, and the null one that follows must not cut
    // off the first: a single token gives a single signal.
    emit login.vpbxSessionReady(client.data());
    emit login.vpbxSessionReady(client.data());
    emit login.vpbxSessionReady(nullptr);
    emit client->authTokenChanged(QStringLiteral("token-1"));
    QCOMPARE(tokens.count(), 1);
    QCOMPARE(tokens.first().first().toString(), QStringLiteral("token-1"));
}

QTEST_GUILESS_MAIN(TestFacade)
#include "tst_facade.moc"
