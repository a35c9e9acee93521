/*
 * Runs SystemNotificationBackend against a fake desktop notification server, with a private D-Bus
 * daemon between them. Requests to show or close a notice cross the bus and are recorded by
 * FakeNotificationServer; in the other direction a test emits the server's signals and watches the
 * backend's own signals through spies. init starts the daemon and the server before each test,
 * MakeBackend then connects a client and waits until availability is known, and cleanup
 * disconnects both sides before the daemon goes. Results that have to cross the bus are awaited
 * with QTRY checks, while direct comparisons show what must hold as soon as a call returns.
 */
#include "qmlapp/notify/systemnotificationbackend.h"

#include "support/privatebus.h"
#include "support/temphome.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace ks::gui::notify;

// Named: the test class holds these types.
namespace systemnotifications_test {

/// A desktop notification server on the private bus: records what it is asked and sends
/// the signals a person's clicks would cause.
class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify fills this as an aggregate, so the fields must stay in the order of its append call.
    struct Notice
    {
        uint id;
        QString appName;
        // 0 for a new notice, otherwise the server id of the notice to be replaced.
        uint replaces;
        QString summary;
        QString body;
        // A flat list of pairs, key then label, so four entries make two actions.
        QStringList actions;
        QVariantMap hints;
    };

    QList<Notice> notices;
    QList<uint> closeRequests;
    // A test that wants a poorer server changes this before MakeBackend, so the backend cannot see
    // the old list.
    QStringList capabilities { QStringLiteral("actions"), QStringLiteral("body"),
        QStringLiteral("body-markup"), QStringLiteral("body-images") };

public slots:
    QStringList GetCapabilities() { return capabilities; }

    // QtDBus derives the method's D-Bus signature from these parameter types, so the unnamed icon
    // and timeout parameters have to stay although they are not recorded.
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        // New notices get 1, 2 and so on; the increment comes first because 0 means that nothing
        // is replaced. A call with replacesId 1 gets 1 back and leaves the counter alone.
        const uint id = replacesId != 0 ? replacesId : ++m_next;
        notices.append({ id, appName, replacesId, summary, body, actions, hints });
        return id;
    }

    // Records the request without emitting NotificationClosed, so a closed signal after the
    // backend's Close cannot have come from this server.
    void CloseNotification(uint id) { closeRequests.append(id); }

    // QtDBus sends the non-const reference parameters back as further results after the return
    // value, so the reply holds four strings.
    QString GetServerInformation(QString &vendor, QString &version, QString &spec)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        spec = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

signals:
    // The object is registered with ExportAllSignals, so emitting either signal sends it over the
    // bus to the backend.
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_next = 0;
};

// Builds a message notice whose texts contain angle brackets, an ampersand and quotes, to show
// whether they are escaped. Apart from the id each result is the same, so two of them count as
// notices of one message unless a test changes the group.
NotificationData MessageNotice(int id)
{
    NotificationData notice;
    notice.id = id;
    notice.type = Message;
    notice.title = QStringLiteral("Team");
    notice.author = QStringLiteral("Bob <b>Baker</b>");
    // This text carries the author's name as a prefix and bodyText does not; the expected body is
    // the author, a line break and bodyText.
    notice.text = QStringLiteral("Bob: 1 < 2 & <a href=\"x\">link</a>");
    notice.bodyText = QStringLiteral("1 < 2 & <a href=\"x\">link</a>");
    notice.group = QStringLiteral("c-team");
    notice.action = OpenMessageNotificationAction { QStringLiteral("c-team"),
        QStringLiteral("sid&1=2"), QStringLiteral("local 7") };
    return notice;
}

} // namespace systemnotifications_test

using namespace systemnotifications_test;

class TestSystemNotifications : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsTheNoticeWithActionsAndHints_data();
    void showsTheNoticeWithActionsAndHints();
    void aClickComesBackWithTheAction();
    void aClickAfterARestartStillCarriesTheAction();
    void closesEitherWay();
    void aLaterNoticeOfTheSameMessageReplacesTheEarlier();
    void withoutAServerNothingIsShown();
    void launchTextRoundTrip_data();
    void launchTextRoundTrip();

private:
    std::unique_ptr<SystemNotificationBackend> MakeBackend();
    QList<FakeNotificationServer::Notice> &Notices() { return m_server->notices; }

    std::unique_ptr<kstest::TempHome> m_home;
    std::unique_ptr<kstest::PrivateBus> m_bus;
    std::unique_ptr<FakeNotificationServer> m_server;
    // QtDBus keeps connections by name for the whole process, so the names are stored for cleanup
    // and for withoutAServerNothingIsShown to find them again.
    QString m_serverConnection;
    QString m_clientConnection;
    int m_run = 0;
};

void TestSystemNotifications::init()
{
    // Made before any backend, so that the pictures a backend writes land below this folder.
    m_home = std::make_unique<kstest::TempHome>();
    m_bus = std::make_unique<kstest::PrivateBus>();
    QVERIFY(m_bus->start());
    ++m_run;
    // Connecting under a name already in use would give back the existing connection, so each run
    // gets its own names: server-1, then server-2.
    m_serverConnection = QStringLiteral("server-%1").arg(m_run);
    m_clientConnection = QStringLiteral("client-%1").arg(m_run);
    QDBusConnection server = QDBusConnection::connectToBus(m_bus->address(), m_serverConnection);
    QVERIFY(server.isConnected());
    m_server = std::make_unique<FakeNotificationServer>();
    // The object is registered before the service name, so a client that sees the name already
    // finds the object behind it.
    QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), m_server.get(),
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));
}

void TestSystemNotifications::cleanup()
{
    // launchTextRoundTrip makes no backend, so its client name was never connected and this line
    // has no effect there.
    QDBusConnection::disconnectFromBus(m_clientConnection);
    QDBusConnection::disconnectFromBus(m_serverConnection);
    m_server.reset();
    m_bus.reset();
    m_home.reset();
}

// Connects a client and returns its backend once availability is known, or null after five seconds
// without word. Known does not mean available: without a server the signal comes too, and callers
// have to ask IsAvailable.
std::unique_ptr<SystemNotificationBackend> TestSystemNotifications::MakeBackend()
{
    QDBusConnection client = QDBusConnection::connectToBus(m_bus->address(), m_clientConnection);
    auto backend = std::make_unique<SystemNotificationBackend>(client, nullptr);
    // The spy can be attached only after the constructor, so it relies on the signal coming later,
    // from the event loop that wait runs.
    QSignalSpy known(backend.get(), &SystemNotificationBackend::availabilityKnown);
    if (!known.wait(5000))
        return {};
    return backend;
}

void TestSystemNotifications::showsTheNoticeWithActionsAndHints_data()
{
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("body");
    // With body-markup the special characters go out escaped, so the tags in the author's name are
    // shown as typed; without it the same text goes out unchanged.
    QTest::newRow("markup server") << true
                                   << "Bob &lt;b&gt;Baker&lt;/b&gt;\n1 &lt; 2 &amp; "
                                      "&lt;a href=&quot;x&quot;&gt;link&lt;/a&gt;";
    QTest::newRow("plain server") << false << "Bob <b>Baker</b>\n1 < 2 & <a href=\"x\">link</a>";
}

void TestSystemNotifications::showsTheNoticeWithActionsAndHints()
{
    QFETCH(bool, markup);
    QFETCH(QString, body);
    if (!markup)
        m_server->capabilities = { QStringLiteral("actions"), QStringLiteral("body") };
    auto backend = MakeBackend();
    QVERIFY(backend && backend->IsAvailable());

    NotificationData notice = MessageNotice(7);
    notice.image = QImage(16, 16, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it is filled before use.
    notice.image.fill(Qt::red);
    QVERIFY(backend->Show(notice));
    // The server object lives in this thread too, so its slots run while the QTRY checks turn the
    // event loop.
    QTRY_COMPARE(Notices().size(), 1);
    // The reference into the list stays valid because no further notice is appended in this test.
    const FakeNotificationServer::Notice &shown = Notices().first();
    QCOMPARE(shown.appName, QStringLiteral("Kavro Solvek"));
    QCOMPARE(shown.summary, QStringLiteral("Team"));
    QCOMPARE(shown.body, body);
    QCOMPARE(shown.replaces, 0u);
    // The default action and the launch text, each with a label.
    QCOMPARE(shown.actions.size(), 4);
    QCOMPARE(shown.actions.at(0), QStringLiteral("default"));
    // The launch text serves as an action key, so the server hands it back on a click and the
    // action can be read from it even by a later run.
    QCOMPARE(shown.actions.at(2), SystemNotificationBackend::LaunchText(notice));
    QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(),
        QString::fromLatin1(SystemNotificationBackend::kDesktopEntry));
    QCOMPARE(
        shown.hints.value(QStringLiteral("category")).toString(), QStringLiteral("im.received"));
    // The hint holds a URL. If it were not a file URL, toLocalFile would give an empty path and
    // the size check below would fail on a null image.
    const QString picture =
        QUrl(shown.hints.value(QStringLiteral("image-path")).toString()).toLocalFile();
    QVERIFY(QImage(picture).size() == QSize(16, 16));
    QVERIFY(picture.startsWith(m_home->path()));

    // Closing removes the picture.
    backend->Close(7);
    // Checked without waiting: the file has to be gone by the time Close returns.
    QVERIFY(!QFileInfo::exists(picture));
}

void TestSystemNotifications::aClickComesBackWithTheAction()
{
    auto backend = MakeBackend();
    QVERIFY(backend && backend->IsAvailable());
    QSignalSpy action(backend.get(), &INotificationBackend::activatedAction);
    QSignalSpy plain(backend.get(), &INotificationBackend::activated);
    QSignalSpy closed(backend.get(), &INotificationBackend::closed);
    // Another program's click changes nothing (signals arrive in order: the checks below
    // see it handled).
    emit m_server->ActionInvoked(999, QStringLiteral("default"));

    // The caller's ids 3 and 4 differ on purpose from the server's, which are 1 and 2, so the
    // checks on the spies show that server ids are mapped back.
    QVERIFY(backend->Show(MessageNotice(3)));
    NotificationData info;
    info.id = 4;
    info.title = QStringLiteral("Saved");
    info.text = QStringLiteral("Settings saved");
    QVERIFY(backend->Show(info));
    // The lines below index Notices() and need both entries to be there.
    QTRY_VERIFY(backend->IsOnDesktop(3) && backend->IsOnDesktop(4));

    emit m_server->ActionInvoked(Notices().at(0).id, QStringLiteral("default"));
    QTRY_COMPARE(action.size(), 1);
    QCOMPARE(action.at(0).at(0).toInt(), 3);
    // std::get throws if the variant holds another kind of action.
    const auto open =
        std::get<OpenMessageNotificationAction>(action.at(0).at(1).value<NotificationAction>());
    QCOMPARE(open.conversationAccount, QStringLiteral("c-team"));
    QCOMPARE(open.messageSid, QStringLiteral("sid&1=2"));
    QCOMPARE(open.messageLocalId, QStringLiteral("local 7"));
    // The server sent no NotificationClosed, so the click by itself makes the backend report the
    // notice as closed.
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 3);

    // A notice without an action is activated plainly.
    emit m_server->ActionInvoked(Notices().at(1).id, QStringLiteral("default"));
    // A size of 1 after two clicks also shows that the click on notice 3 did not emit the plain
    // signal as well.
    QTRY_COMPARE(plain.size(), 1);
    QCOMPARE(plain.at(0).at(0).toInt(), 4);
    QTRY_COMPARE(closed.size(), 2);
    QCOMPARE(action.size(), 1);
}

void TestSystemNotifications::aClickAfterARestartStillCarriesTheAction()
{
    NotificationData notice = MessageNotice(11);
    // Built from the notice alone, without a backend, and so the same text that the earlier run
    // would have used as the action key.
    const QString launch = SystemNotificationBackend::LaunchText(notice);
    auto backend = MakeBackend();
    QVERIFY(backend);
    QSignalSpy action(backend.get(), &INotificationBackend::activatedAction);
    QSignalSpy closed(backend.get(), &INotificationBackend::closed);
    // The notice was shown by an earlier run: only its launch text knows it.
    emit m_server->ActionInvoked(42, launch);
    QTRY_COMPARE(action.size(), 1);
    // Server id 42 is unknown to this backend, so the 11 can only have come from the launch text.
    QCOMPARE(action.at(0).at(0).toInt(), 11);
    // 1 is the type of OpenMessageNotificationAction, as in the rows of launchTextRoundTrip_data.
    QCOMPARE(ActionTypeOf(action.at(0).at(1).value<NotificationAction>()), 1);
    // This backend has shown nothing, so there is nothing to report as closed.
    QCOMPARE(closed.size(), 0);
}

void TestSystemNotifications::closesEitherWay()
{
    auto backend = MakeBackend();
    QVERIFY(backend);
    QSignalSpy closed(backend.get(), &INotificationBackend::closed);
    QVERIFY(backend->Show(MessageNotice(1)));
    NotificationData other = MessageNotice(2);
    // With the same group this would count as a later notice of the same message and replace
    // notice 1 instead of standing beside it.
    other.group = QStringLiteral("c-other");
    QVERIFY(backend->Show(other));
    QTRY_VERIFY(backend->IsOnDesktop(1) && backend->IsOnDesktop(2));

    // Dismissed on the desktop.
    emit m_server->NotificationClosed(Notices().at(0).id, 2);
    QTRY_COMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 1);
    // Closed by the client: the server is asked to hide it, closed comes once.
    backend->Close(2);
    // Read without waiting: closed is emitted before Close returns and does not depend on an
    // answer from the server.
    QCOMPARE(closed.size(), 2);
    // The whole list is compared, so it also shows that the notice dismissed on the desktop caused
    // no request to close it.
    QTRY_COMPARE(m_server->closeRequests, QList<uint> { Notices().at(1).id });
    backend->Close(2);
    // Closing an id that is already closed emits nothing more.
    QCOMPARE(closed.size(), 2);
}

void TestSystemNotifications::aLaterNoticeOfTheSameMessageReplacesTheEarlier()
{
    auto backend = MakeBackend();
    QVERIFY(backend);
    QSignalSpy closed(backend.get(), &INotificationBackend::closed);
    QVERIFY(backend->Show(MessageNotice(1)));
    QTRY_VERIFY(backend->IsOnDesktop(1));
    NotificationData edited = MessageNotice(2);
    // The group and the message's ids stay as in the first notice, so this is the same message
    // with a new text.
    edited.bodyText = QStringLiteral("edited");
    QVERIFY(backend->Show(edited));
    QTRY_COMPARE(Notices().size(), 2);
    // The first notice got server id 1, so the second is sent with replacesId 1 and the desktop
    // shows one notice instead of two.
    QCOMPARE(Notices().at(1).replaces, Notices().at(0).id);
    // The replaced notice is gone for the caller.
    QTRY_COMPARE(closed.size(), 1);
    // The caller's id 1 is reported, not 2: the newer notice stays open.
    QCOMPARE(closed.at(0).at(0).toInt(), 1);
}

void TestSystemNotifications::withoutAServerNothingIsShown()
{
    // Looks up the existing connection by its name and gives up the service name; the connection
    // itself stays up, so the client still reaches a bus, but one without a notification server.
    QDBusConnection(m_serverConnection)
        .unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    auto backend = MakeBackend();
    QVERIFY(backend);
    QVERIFY(!backend->IsAvailable());
    // The false result lets the caller see that the notice was not shown.
    QVERIFY(!backend->Show(MessageNotice(1)));
}

void TestSystemNotifications::launchTextRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<NotificationAction>("action");
    // The first column is what ActionTypeOf gives: 0 for no action, 1 for a message and 2 for a
    // ticket.
    QTest::newRow("none") << 0 << NotificationAction();
    // These values hold characters with a meaning in encoded text, and non-ASCII letters. Each has
    // to come back unchanged: the %20, for example, must not turn into a space.
    QTest::newRow("message") << 1
                             << NotificationAction(
                                    OpenMessageNotificationAction { QStringLiteral("c-1&x=2"),
                                        QStringLiteral("s/%20?"), QStringLiteral("ünï code") });
    // The plus sign must not come back as a space, and the hash sign must not cut the text short.
    QTest::newRow("ticket") << 2
                            << NotificationAction(OpenBpmTicketNotificationAction {
                                   QStringLiteral("t+1"), QStringLiteral("#42") });
}

void TestSystemNotifications::launchTextRoundTrip()
{
    QFETCH(int, type);
    QFETCH(NotificationAction, action);
    NotificationData notice;
    notice.id = 5;
    notice.action = action;
    const NotificationAction back = SystemNotificationBackend::ActionFromLaunchText(
        SystemNotificationBackend::LaunchText(notice));
    // Comes before the std::get calls because a failed QCOMPARE leaves the function, so they do
    // not run on the wrong alternative. For type 0 there are no fields to compare, and this check
    // is enough.
    QCOMPARE(ActionTypeOf(back), type);
    if (type == 1) {
        const auto &a = std::get<OpenMessageNotificationAction>(action);
        const auto &b = std::get<OpenMessageNotificationAction>(back);
        QCOMPARE(b.conversationAccount, a.conversationAccount);
        QCOMPARE(b.messageSid, a.messageSid);
        QCOMPARE(b.messageLocalId, a.messageLocalId);
    } else if (type == 2) {
        QCOMPARE(std::get<OpenBpmTicketNotificationAction>(back).ticketId,
            std::get<OpenBpmTicketNotificationAction>(action).ticketId);
        QCOMPARE(std::get<OpenBpmTicketNotificationAction>(back).ticketNumber,
            std::get<OpenBpmTicketNotificationAction>(action).ticketNumber);
    }
}

QTEST_GUILESS_MAIN(TestSystemNotifications)
#include "tst_systemnotifications.moc"
