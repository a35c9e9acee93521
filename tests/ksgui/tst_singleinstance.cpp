// One running instance per application id: later instances forward their message and
// exit, only the same user may deliver messages, a crash leaves nothing that blocks the
// next start, and a program can restart itself.
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include "ksgui/app/application.h"
#include "singleapplication/localpeer.h"
#include "singleapplication/peercredentials.h"
#include "support/environmentoverride.h"
#include "support/temphome.h"

namespace {

const int kProcessTimeoutMs = 30000;
// The id of this test process's own application object, created in main. Helpers started with it
// talk to the test itself instead of to another helper.
const QString kOwnId = QStringLiteral("ksgui-test-own-instance");

// The helper program is expected beside the test binary. The path needs an application object to
// exist, and initTestCase stops the run early when the file is not there.
QString HelperPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ksgui_instance_helper");
}

/// One run of the helper program in a given part.
class Helper : public QProcess
{
public:
    // The helper inherits the environment as it is when the object is constructed, plus two
    // variables that select the id and the part to play. The command line stays free for the
    // arguments under test.
    Helper(const QString &id, const QString &mode, const QStringList &arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KS_HELPER_ID"), id);
        environment.insert(QStringLiteral("KS_HELPER_MODE"), mode);
        setProcessEnvironment(environment);
        setProgram(HelperPath());
        setArguments(arguments);
        // Error output is kept apart, so that log messages cannot end up in the middle of the
        // lines the tests look for.
        setProcessChannelMode(QProcess::SeparateChannels);
        connect(this, &QProcess::readyReadStandardOutput, this, [this]() {
            // A partly received line stays in the buffer until its end arrives, so a word like
            // "ready" is not recorded in two pieces. The slot runs from the event loop or from a
            // blocking wait on this process.
            while (canReadLine())
                m_lines.append(QString::fromUtf8(readLine()).trimmed());
        });
    }
    // A failing QVERIFY leaves its test at once, so a helper may still be running here and holding
    // its id. It is killed and waited for while m_lines still exists, since late output may still
    // be appended to it.
    ~Helper() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished(kProcessTimeoutMs);
        }
    }

    QStringList lines() const { return m_lines; }
    bool hasLine(const QString &line) const { return m_lines.contains(line); }
    // Blocks without running the event loop, so it suits helpers that need nothing from this
    // process. Call it before the end of the process has been noticed: waitForFinished returns
    // false for a process that is no longer running. A crash fails the check whatever its exit
    // code.
    bool finishedWith(int code)
    {
        return waitForFinished(kProcessTimeoutMs) && exitStatus() == QProcess::NormalExit &&
            exitCode() == code;
    }

private:
    QStringList m_lines;
};

/// Starts the running instance of an id and waits until it listens.
bool StartPrimary(Helper &primary)
{
    primary.start();
    if (!primary.waitForStarted(kProcessTimeoutMs))
        return false;
    // Waits with a running event loop so that the helper's output gets read. The wait also ends
    // when the helper exits, which avoids sitting out the full timeout, and the check after it
    // tells the two cases apart.
    return QTest::qWaitFor(
               [&primary]() {
                   return primary.hasLine(QStringLiteral("ready")) ||
                       primary.state() == QProcess::NotRunning;
               },
               kProcessTimeoutMs) &&
        primary.hasLine(QStringLiteral("ready"));
}

// A second helper in the "kill" part ends the primary through the message channel, and the primary
// reports this as "message:stop". Both must exit with 0, so an ending by signal does not count.
bool StopPrimary(const QString &id, Helper &primary)
{
    Helper kill(id, QStringLiteral("kill"));
    kill.start();
    return kill.finishedWith(0) && primary.finishedWith(0);
}

// Builds one message as it travels over the socket: the payload size as four big-endian bytes,
// then the payload. "stop" becomes 00 00 00 04 followed by its four letters.
QByteArray Frame(const QByteArray &payload)
{
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TestSingleInstance(common::app::Application &app)
        : m_app(app)
    {
    }

private slots:
    void initTestCase();
    void laterInstanceForwardsItsMessage_data();
    void laterInstanceForwardsItsMessage();
    void crashedInstanceDoesNotBlockTheNextStart();
    void messagesOfAnotherUserAreRefused();
    void oversizedMessageIsDropped();
    void withoutARuntimeFolderTheChannelIsPrivate();
    void aTakenPrivateFolderIsNotUsed();
    void deepRuntimeFolderKeepsOneInstance_data();
    void deepRuntimeFolderKeepsOneInstance();
    void messagesGoOnlyToAHolderOfTheSameUser();
    void waitForCloseUntilTheOtherInstanceEnds();
    void restartStartsTheProgramAgain();

private:
    common::app::Application &m_app;
};

void TestSingleInstance::initTestCase()
{
    QVERIFY2(QFileInfo::exists(HelperPath()), qPrintable(HelperPath()));
}

// Each row gives the arguments of the later start, the message the primary must receive and
// whether its window is shown. Of several arguments just the first is forwarded, so "--autostart"
// appears in no expected message.
void TestSingleInstance::laterInstanceForwardsItsMessage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("shows");

    QTest::newRow("no arguments: activate") << QStringList() << "activate" << true;
    QTest::newRow("first argument verbatim")
        << QStringList { "--callto=tel:+7 (999) 123-45-67", "--autostart" }
        << "--callto=tel:+7 (999) 123-45-67" << false;
    // Matching is case-sensitive: "Activate" arrives as an ordinary message and shows nothing.
    QTest::newRow("other case is not activation")
        << QStringList { "Activate" } << "Activate" << false;
    QTest::newRow("unicode") << QStringList { "звонок" } << "звонок" << false;
}

void TestSingleInstance::laterInstanceForwardsItsMessage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(bool, shows);

    // The row's tag goes into the id, which gives each row a channel of its own and also puts
    // spaces and a colon into it.
    const QString id = QStringLiteral("ksgui-test-forward-") + QTest::currentDataTag();
    Helper primary(id, QStringLiteral("primary"));
    QVERIFY(StartPrimary(primary));

    Helper second(id, QStringLiteral("second"), arguments);
    second.start();
    // Blocking is fine here because the primary that has to answer is another process with its own
    // event loop.
    QVERIFY(second.finishedWith(0));
    QTRY_VERIFY_WITH_TIMEOUT(
        primary.hasLine(QStringLiteral("message:") + expected), kProcessTimeoutMs);
    // The frame handles the message before anybody else sees it, so "shown" comes first.
    QCOMPARE(primary.hasLine(QStringLiteral("shown:1")), shows);
    QCOMPARE(primary.state(), QProcess::Running);

    QVERIFY(StopPrimary(id, primary));
    QVERIFY(primary.hasLine(QStringLiteral("message:stop")));
}

void TestSingleInstance::crashedInstanceDoesNotBlockTheNextStart()
{
    const QString id = QStringLiteral("ksgui-test-crash");
    // The probe is there for its socket path. It is not asked whether it is a client, so it does
    // not compete with the helpers for the id.
    const singleapp::LocalPeer probe(id);
    {
        Helper crashed(id, QStringLiteral("primary"));
        QVERIFY(StartPrimary(crashed));
        crashed.kill();
        // The dead process has to be gone completely before the next start looks at the lock it
        // left.
        QVERIFY(crashed.waitForFinished(kProcessTimeoutMs));
    }
    // What the crash left behind: the lock of a dead process and the socket file.
    QVERIFY(QFileInfo::exists(probe.socketPath() + QStringLiteral(".lock")));
    QVERIFY(QFileInfo::exists(probe.socketPath()));

    Helper next(id, QStringLiteral("primary"));
    QVERIFY(StartPrimary(next));
    Helper second(id, QStringLiteral("second"));
    second.start();
    QVERIFY(second.finishedWith(0));
    // Becoming ready is not enough: a delivered message proves that the new instance really took
    // over the socket path left by the old one.
    QTRY_VERIFY_WITH_TIMEOUT(next.hasLine(QStringLiteral("message:activate")), kProcessTimeoutMs);
    QVERIFY(StopPrimary(id, next));

    // A clean exit removes both.
    QVERIFY(!QFileInfo::exists(probe.socketPath() + QStringLiteral(".lock")));
    QVERIFY(!QFileInfo::exists(probe.socketPath()));
}

void TestSingleInstance::messagesOfAnotherUserAreRefused()
{
    singleapp::LocalPeer peer(QStringLiteral("ksgui-test-peer-user"));
    // isClient is the call that settles the roles. False means that this peer now holds the id,
    // and it is then expected to be listening.
    QVERIFY(!peer.isClient());
    QVERIFY(peer.isListening());
    // Only the owner may even reach the socket.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(peer.socketPath()).permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(singleapp::LocalPeer::RuntimeFolder()).permissions() & others,
        QFile::Permissions());

    QSignalSpy received(&peer, &singleapp::LocalPeer::messageReceived);
    // The peer's credentials say it is someone else: the connection is dropped unread.
    peer.setTrustedUserId(singleapp::PeerCredentials::CurrentUserId() + 1);
    // Both ends run as the same user, so a stranger is simulated from the other side: the peer is
    // told to trust the next user id, which this connection cannot have. The frame itself is well
    // formed, so nothing but the user check can refuse it.
    QLocalSocket stranger;
    stranger.connectToServer(peer.socketPath());
    QVERIFY(stranger.waitForConnected(kProcessTimeoutMs));
    stranger.write(Frame("stop"));
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, kProcessTimeoutMs);
    QCOMPARE(received.count(), 0);

    peer.setTrustedUserId(singleapp::PeerCredentials::CurrentUserId());
    QLocalSocket owner;
    owner.connectToServer(peer.socketPath());
    QVERIFY(owner.waitForConnected(kProcessTimeoutMs));
    // The same frame is accepted once the trusted id matches, which shows that the refusal above
    // came from the user check alone. The holder answers a message it has taken with the three
    // bytes "ack".
    owner.write(Frame("stop"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kProcessTimeoutMs);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("stop"));
    QTRY_VERIFY_WITH_TIMEOUT(owner.bytesAvailable() >= 3, kProcessTimeoutMs);
    QCOMPARE(owner.readAll(), QByteArray("ack"));
}

void TestSingleInstance::oversizedMessageIsDropped()
{
    singleapp::LocalPeer peer(QStringLiteral("ksgui-test-peer-size"));
    QVERIFY(!peer.isClient());
    QSignalSpy received(&peer, &singleapp::LocalPeer::messageReceived);

    QLocalSocket client;
    client.connectToServer(peer.socketPath());
    QVERIFY(client.waitForConnected(kProcessTimeoutMs));
    QByteArray header(4, Qt::Uninitialized);
    // The header announces 4294967280 bytes and no payload follows. The peer has to give up on the
    // announced size alone; if it waited for the data, the connection would stay open and the
    // check below would time out. Read as a signed 32-bit number the size would be -16, so it must
    // be compared as unsigned.
    qToBigEndian<quint32>(0xFFFFFFF0u, header.data());
    client.write(header);
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, kProcessTimeoutMs);
    QCOMPARE(received.count(), 0);

    // The holder itself has nobody to send to.
    QVERIFY(!peer.sendMessage(QStringLiteral("activate"), 100));
}

namespace {

const QFile::Permissions kGroupAndOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

/// No runtime folder at all: XDG_RUNTIME_DIR is unset and the folder Qt falls back to in
/// the temporary folder is blocked by a file.
class NoRuntimeFolder
{
public:
    // Asking Qt for the runtime folder yields its fallback path below the new TMPDIR. That folder
    // is removed and a plain file takes its name, so the second request cannot create it and
    // returns an empty path. m_blocked records that this worked, and tests check isBlocked first.
    NoRuntimeFolder()
    {
        m_environment.set("TMPDIR", QFile::encodeName(m_temp.path()));
        m_environment.unset("XDG_RUNTIME_DIR");
        const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // The order matters: QDir takes an empty path for the current directory, and
        // removeRecursively would then delete that.
        if (fallback.isEmpty() || !QDir(fallback).removeRecursively())
            return;
        QFile blocker(fallback);
        m_blocked = blocker.open(QIODevice::WriteOnly) &&
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty();
    }

    bool isBlocked() const { return m_temp.isValid() && m_blocked; }
    QString tempPath() const { return m_temp.path(); }

private:
    // Declared before the environment override, so the folder is still there when the override is
    // destroyed.
    QTemporaryDir m_temp;
    kstest::EnvironmentOverride m_environment;
    bool m_blocked = false;
};

} // namespace

void TestSingleInstance::withoutARuntimeFolderTheChannelIsPrivate()
{
    NoRuntimeFolder none;
    QVERIFY(none.isBlocked());
    const QString folder = singleapp::LocalPeer::RuntimeFolder();
    QVERIFY(!folder.isEmpty());
    // Not the shared temporary folder, where anybody could take the socket's name first.
    QVERIFY(
        QFileInfo(folder).canonicalFilePath() != QFileInfo(none.tempPath()).canonicalFilePath());
    const QFileInfo info(folder);
    QVERIFY(info.isDir() && !info.isSymLink());
    // Ownership and permissions are both needed: a folder of another user could be changed by that
    // user at will, whatever its mode says now.
    QCOMPARE(info.ownerId(), singleapp::PeerCredentials::CurrentUserId());
    QCOMPARE(info.permissions() & kGroupAndOthers, QFile::Permissions());

    // Loosened permissions are tightened again.
    QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | kGroupAndOthers));
    // Asking for the folder again is what repairs it. The path has to stay the same, or instances
    // started before and after would not find each other.
    QCOMPARE(singleapp::LocalPeer::RuntimeFolder(), folder);
    QCOMPARE(QFileInfo(folder).permissions() & kGroupAndOthers, QFile::Permissions());

    singleapp::LocalPeer peer(QStringLiteral("ksgui-test-private-folder"));
    QVERIFY(!peer.isClient());
    QVERIFY(peer.isListening());
    QCOMPARE(QFileInfo(peer.socketPath()).path(), folder);
}

void TestSingleInstance::aTakenPrivateFolderIsNotUsed()
{
    NoRuntimeFolder none;
    QVERIFY(none.isBlocked());
    // The first call tells which path would be used. It is then freed so that a link can take its
    // place.
    const QString folder = singleapp::LocalPeer::RuntimeFolder();
    QVERIFY(QDir(folder).removeRecursively());
    // Someone else put a link where the private folder goes.
    QTemporaryDir elsewhere;
    // The link leads to a folder this same user owns, so a check that follows links would accept
    // it. The path itself has to be examined.
    QVERIFY(QFile::link(elsewhere.path(), folder));

    QVERIFY(singleapp::LocalPeer::RuntimeFolder().isEmpty());
    singleapp::LocalPeer peer(QStringLiteral("ksgui-test-taken-folder"));
    // The program runs alone rather than talk through a folder it does not own.
    QVERIFY(!peer.isClient());
    QVERIFY(!peer.isListening());
    QVERIFY(!peer.sendMessage(QStringLiteral("activate"), 100));
    // The link's target must stay empty: neither a lock nor a socket may have been created through
    // it.
    QCOMPARE(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

namespace {

/// An owner-only folder below `base` whose path is `length` characters long.
QString DeepFolder(const QString &base, int length)
{
    // Adds parts of at most 40 letters until the length is reached, well below the limit for one
    // file name. From 20 characters to 75, room is first 54, cut to 40, giving 61; then room is
    // 13, giving exactly 75. With one character missing, room is 0 and is raised to 1, so the
    // result is one longer than asked. A base that is already long enough is used unchanged.
    QString folder = base;
    while (folder.size() < length) {
        const int room = length - int(folder.size()) - 1;
        folder += QLatin1Char('/') + QString(qBound(1, room, 40), QLatin1Char('d'));
    }
    return QDir().mkpath(folder) &&
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
        ? folder
        : QString();
}

} // namespace

void TestSingleInstance::deepRuntimeFolderKeepsOneInstance_data()
{
    // Bytes of the socket path in the runtime folder: an address holds 108 with the
    // terminating zero, of which Qt keeps one more for itself.
    QTest::addColumn<int>("length");
    QTest::newRow("short") << 80;
    // 107 bytes and the terminating zero would just fill the 108 of an address, but with the one
    // Qt keeps, 106 is the most that fits.
    QTest::newRow("one byte too long") << 107;
    QTest::newRow("deep") << 150;
    QTest::newRow("very deep") << 450;
}

void TestSingleInstance::deepRuntimeFolderKeepsOneInstance()
{
    QFETCH(int, length);
    const QString id = QStringLiteral("ksgui-test-deep-folder");
    // The folder is sized so that folder, slash and socket name add up to the row's length. If the
    // name had 30 characters, the 107 row would need a folder of 107 - 1 - 30 = 76.
    const int name = int(
        QFileInfo(singleapp::LocalPeer::SocketPathFor(id, QStringLiteral("/x"))).fileName().size());
    // The base is short and fixed, whatever TMPDIR says, to leave room for the padding in the 80
    // row.
    QTemporaryDir base(QStringLiteral("/tmp/ks-deep-XXXXXX"));
    QVERIFY(base.isValid());
    const QString first = DeepFolder(base.filePath(QStringLiteral("a")), length - 1 - name);
    const QString second = DeepFolder(base.filePath(QStringLiteral("b")), length - 1 - name);
    QVERIFY(!first.isEmpty() && !second.isEmpty());

    kstest::EnvironmentOverride environment;
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(first));
    QCOMPARE(singleapp::LocalPeer::RuntimeFolder(), first);
    singleapp::LocalPeer holder(id);
    // The limit applies to the encoded bytes and holds in each row, so for the longer rows the
    // socket cannot lie directly in the deep folder.
    QVERIFY(
        QFile::encodeName(holder.socketPath()).size() <= singleapp::LocalPeer::MaxSocketPathSize);
    QVERIFY(!holder.isClient());
    QVERIFY(holder.isListening());

    // A later start of the same installation finds the holder.
    singleapp::LocalPeer later(id);
    // Two peers that work out their paths independently must reach the same one, because the path
    // is how a later start finds the holder.
    QCOMPARE(later.socketPath(), holder.socketPath());
    QVERIFY(later.isClient());
    QSignalSpy received(&holder, &singleapp::LocalPeer::messageReceived);
    QLocalSocket client;
    client.connectToServer(holder.socketPath());
    QVERIFY(client.waitForConnected(kProcessTimeoutMs));
    client.write(Frame("activate"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kProcessTimeoutMs);

    // Another installation's runtime folder, as deep, is a channel of its own.
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(second));
    singleapp::LocalPeer other(id);
    // Both folders are equally long and differ in the part below the base. A shortened socket path
    // must still depend on that difference, or two installations would share one instance.
    QVERIFY(other.socketPath() != holder.socketPath());
    QVERIFY(
        QFile::encodeName(other.socketPath()).size() <= singleapp::LocalPeer::MaxSocketPathSize);
    QVERIFY(!other.isClient());
    QVERIFY(other.isListening());
}

void TestSingleInstance::messagesGoOnlyToAHolderOfTheSameUser()
{
    const QString id = QStringLiteral("ksgui-test-holder-user");
    singleapp::LocalPeer holder(id);
    QVERIFY(!holder.isClient());
    QSignalSpy received(&holder, &singleapp::LocalPeer::messageReceived);

    // The holder's credentials say it is someone else: nothing is handed to it.
    singleapp::LocalPeer sender(id);
    // The holder is real and listening. Only the id the sender trusts is changed, so it has to
    // check who is at the other end before handing over the message.
    sender.setTrustedUserId(singleapp::PeerCredentials::CurrentUserId() + 1);
    QVERIFY(!sender.sendMessage(QStringLiteral("for someone else"), 2000));

    QLocalSocket owner;
    owner.connectToServer(holder.socketPath());
    QVERIFY(owner.waitForConnected(kProcessTimeoutMs));
    owner.write(Frame("for the owner"));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, kProcessTimeoutMs);
    // Had the refused text reached the holder after all, it would be the first message here, so
    // this also checks the refusal above.
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("for the owner"));
}

void TestSingleInstance::waitForCloseUntilTheOtherInstanceEnds()
{
    // Our own application object has not asked yet, so a helper can take the id first.
    Helper primary(kOwnId, QStringLiteral("primary"));
    QVERIFY(StartPrimary(primary));
    // True means that another instance holds the id, here the helper. While it lives, WaitForClose
    // has to give up for any of the timeouts tried, zero included.
    QVERIFY(m_app.isRunning());
    QVERIFY(!m_app.WaitForClose(0));
    QVERIFY(!m_app.WaitForClose(19));
    QVERIFY(!m_app.WaitForClose(100));

    QVERIFY(m_app.sendMessage(QStringLiteral("stop"), kProcessTimeoutMs));
    QVERIFY(m_app.WaitForClose(kProcessTimeoutMs));
    QVERIFY(primary.finishedWith(0));

    // Now this process is the running instance: "activate" brings its window back.
    QVERIFY(!m_app.isRunning());
    QWidget window;
    window.resize(200, 100);
    window.showMaximized();
    // Maximised and then minimised, the window has two states to lose. Activation must bring it
    // back visible and in its normal size.
    window.showMinimized();
    m_app.setActivationWindow(&window);
    Helper second(kOwnId, QStringLiteral("second"));
    second.start();
    // The helper needs an answer from this process, so the wait has to keep the event loop
    // running. A blocking finishedWith would keep the message from being handled.
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kProcessTimeoutMs);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY(window.isVisible() && !window.isMinimized());
    QVERIFY(!window.isMaximized());
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    // Other messages leave the window alone unless it asked to be raised on every message.
    QSignalSpy received(&m_app, &singleapp::SingleApplication::messageReceived);
    // The spy lives through both passes, so its count is 1 after the first and 2 after the second.
    // The first pass must leave the window minimised, the second must raise it.
    for (const bool activateOnMessage : { false, true }) {
        window.showMinimized();
        // The state has to settle before the message is sent, or the comparison after it could see
        // the old one.
        QTRY_VERIFY(window.isMinimized());
        m_app.setActivationWindow(&window, activateOnMessage);
        Helper other(kOwnId, QStringLiteral("second"), { QStringLiteral("other") });
        other.start();
        QTRY_VERIFY_WITH_TIMEOUT(
            received.count() == (activateOnMessage ? 2 : 1), kProcessTimeoutMs);
        QCOMPARE(received.last().at(0).toString(), QStringLiteral("other"));
        QCOMPARE(window.isMinimized(), !activateOnMessage);
        QTRY_VERIFY_WITH_TIMEOUT(other.state() == QProcess::NotRunning, kProcessTimeoutMs);
    }
    // The window is a local variable, so the application object, which outlives it, must let go of
    // it first.
    m_app.setActivationWindow(nullptr);
}

void TestSingleInstance::restartStartsTheProgramAgain()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("restarted"));

    Helper restart(QStringLiteral("ksgui-test-restart"), QStringLiteral("restart"));
    // Starts from the environment the constructor prepared, which keeps the id and the part, and
    // adds the marker path.
    QProcessEnvironment environment = restart.processEnvironment();
    environment.insert(QStringLiteral("KS_HELPER_MARKER"), marker);
    restart.setProcessEnvironment(environment);
    restart.start();
    // It quits its event loop once the new copy has been started.
    QVERIFY(restart.finishedWith(0));
    // The new copy is not a child this test can wait for. The file at the marker path is the sign
    // that it ran.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), kProcessTimeoutMs);
    QFile file(marker);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("restarted"));
}

// Replaces the usual test main because the tests need an application object with a known id. The
// temporary home is made first and so outlives it.
int main(int argc, char **argv)
{
    kstest::TempHome home;
    common::app::Application app(kOwnId, argc, argv);
    TestSingleInstance test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
