/*
 * Starts the host as a child process with chosen arguments and input, then checks its exit code,
 * its standard output and the record a started client leaves. initTestCase lays out the folders
 * and executables that the later tests use. runHost names the record file in the environment,
 * which passes from the host to its client, so that file is the evidence that a client ran. A
 * client may outlive the host, so tests that expect a record poll for it after the host has
 * exited.
 */
#include <QtTest/QtTest>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

// Runs copies of the real host beside a stand-in client that records how it was
// started, and feeds the host frames as the browser does.

namespace {

const QString Origin = QStringLiteral("chrome-extension://knldjmfmopnpolahpmmgbagdohdnhkik/");
const QString ClientName = QStringLiteral("kavro-solvek");
// Milliseconds. It bounds both the wait for the host to exit and the wait for the client's record.
const int StartTimeout = 30000;

// The four bytes are in the machine's own byte order, which is what the host expects on its input.
QByteArray lengthField(quint32 length)
{
    QByteArray field(sizeof length, Qt::Uninitialized);
    qToUnaligned(length, field.data());
    return field;
}

// The length counts the body without its own four bytes: a body of 2 bytes gives a frame of 6.
QByteArray frame(const QByteArray &body)
{
    return lengthField(quint32(body.size())) + body;
}

// The members go in as raw text, so a row can pass broken values; an empty argument gives an empty
// object.
QByteArray targets(const QByteArray &members)
{
    return "{\"dovor2uzaz\":{" + members + "}}";
}

// An object with a "tel" target, padded to exactly `size` bytes.
QByteArray paddedBody(int size)
{
    // The head is 35 bytes and the tail 2, so size must be at least 37; for 1048576 the padding is
    // 1048539 bytes.
    const QByteArray head = "{\"dovor2uzaz\":{\"tel\":\"123\"},\"pad\":\"";
    const QByteArray tail = "\"}";
    return head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
}

// The system hands a parent the low eight bits of an exit code, so -1 arrives as 255, -4 as 252
// and -100 as 156.
int exitStatus(int code)
{
    return code & 0xff;
}

// QFile::copy does not overwrite: it fails if the destination exists, so callers need a fresh
// folder or must remove the old file first.
bool copyExecutable(const QString &from, const QString &to)
{
    return QFile::copy(from, to) &&
        QFile::setPermissions(to, QFile::permissions(to) | QFile::ExeOwner);
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// table for the test it is named after.
class TestHost : public QObject
{
    Q_OBJECT

private:
    // Everything the tests create lies below this folder, which is deleted together with the
    // object.
    QTemporaryDir m_root;
    QString m_hostDir;
    // The host runs in this folder, not in its own, so a client looked up in the working folder
    // can be told from one found beside the host.
    QString m_workDir;
    // Grows with each record path handed out; clientStartFailure also builds its folder names from
    // it.
    int m_runs = 0;

    // Returns an empty string on failure; a folder that already exists counts as success.
    QString makeDir(const QString &name)
    {
        const QString path = m_root.filePath(name);
        return QDir().mkpath(path) ? path : QString();
    }

    // A new name for each run, so a record found there cannot be left over from an earlier one.
    QString nextRecordPath()
    {
        return m_root.filePath(QStringLiteral("record-%1.json").arg(++m_runs));
    }

    struct Run
    {
        // Stays -1 if the host did not start, hung or crashed. exitStatus gives 0 to 255, so this
        // cannot pass for an expected code.
        int exitCode = -1;
        QByteArray output;
    };

    Run runHost(const QString &hostDir, const QStringList &arguments, const QByteArray &input,
        bool closeInput, const QString &recordPath, const QString &pathPrefix = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KS_STUB_RECORD"), recordPath);
        // The extra folder goes first, so a search of PATH would find its client before one from
        // the real PATH.
        if (!pathPrefix.isEmpty())
            environment.insert(QStringLiteral("PATH"),
                pathPrefix + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));

        // Destroying a QProcess kills a process that is still running, so a host that hangs does
        // not outlive the early return below.
        QProcess host;
        host.setProcessEnvironment(environment);
        host.setWorkingDirectory(m_workDir);
        host.start(QDir(hostDir).filePath(QStringLiteral("kschrome")), arguments);
        Run run;
        if (!host.waitForStarted())
            return run;
        // The write is buffered and goes out during the waits below; closing the channel takes
        // effect once the buffered bytes are written, so a long body is not cut off.
        host.write(input);
        if (closeInput)
            host.closeWriteChannel();
        // A host that waited for more input than the frame needs would hang here.
        if (!host.waitForFinished(StartTimeout) || host.exitStatus() != QProcess::NormalExit)
            return run;
        run.exitCode = host.exitCode();
        run.output = host.readAllStandardOutput();
        return run;
    }

    // An unreadable or malformed record gives an empty object, so the caller's comparison fails on
    // missing values.
    static QJsonObject readRecord(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_hostDir = makeDir(QStringLiteral("host"));
        m_workDir = makeDir(QStringLiteral("work"));
        QVERIFY(!m_hostDir.isEmpty() && !m_workDir.isEmpty());
        // The names matter: runHost starts "kschrome", and the host looks for ClientName in its
        // own folder.
        QVERIFY(copyExecutable(QStringLiteral(KS_HOST_BINARY), m_hostDir + "/kschrome"));
        QVERIFY(
            copyExecutable(QStringLiteral(KS_STUB_CLIENT_BINARY), m_hostDir + "/" + ClientName));
    }

    // The code column holds the host's value before it is cut to eight bits. An empty target means
    // that no client may start.
    void exitCodeAndTarget_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("closeInput");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("target");

        const QStringList origin { Origin };
        const QByteArray call = frame(targets(R"("tel":"123")"));
        const QString none;

        // Rows that keep the input open prove the host reads no more than it needs.
        QTest::newRow("no argument") << QStringList {} << call << false << -100 << none;
        QTest::newRow("origin in other letter case")
            << QStringList { "Chrome-Extension://abc/" } << call << true << -101 << none;
        QTest::newRow("origin of another scheme")
            << QStringList { "moz-extension://abc/" } << call << true << -101 << none;
        QTest::newRow("bare origin prefix")
            << QStringList { "chrome-extension://" } << call << true << 0 << "tel:123";
        QTest::newRow("further arguments ignored")
            << QStringList { Origin, "--parent-window=0" } << call << true << 0 << "tel:123";

        QTest::newRow("empty input") << origin << QByteArray() << true << -1 << none;
        QTest::newRow("input ends inside the length")
            << origin << QByteArray("\x05\x00\x00", 3) << true << -1 << none;
        // The length promises 100 bytes but 26 follow, and the closed input ends the wait for the
        // rest.
        QTest::newRow("length promises more than arrives")
            << origin << lengthField(100) + targets(R"("tel":"1")") << true << -1 << none;
        // With the input open and no body sent, a host that tried to read the body before checking
        // the length would wait until the timeout.
        QTest::newRow("length above the limit, body never sent")
            << origin << lengthField(1048577) << false << -1 << none;
        // Read as a signed 32-bit number this length is negative and would slip under an upper
        // limit.
        QTest::newRow("length with the highest bit, body never sent")
            << origin << lengthField(0x80000001u) << false << -1 << none;
        QTest::newRow("body one byte above the limit")
            << origin << frame(paddedBody(1048577)) << true << -1 << none;
        QTest::newRow("body of exactly the limit")
            << origin << frame(paddedBody(1048576)) << true << 0 << "tel:123";

        // A zero length is a complete frame, so this fails as a message (-2) and not as a read
        // (-1).
        QTest::newRow("empty body") << origin << frame({}) << true << -2 << none;
        QTest::newRow("array") << origin << frame(R"([{"dovor2uzaz":{"tel":"1"}}])") << true << -2
                               << none;
        QTest::newRow("scalar") << origin << frame(R"("tel:1")") << true << -2 << none;
        QTest::newRow("broken JSON")
            << origin << frame(R"({"dovor2uzaz":{"tel":)") << true << -2 << none;
        QTest::newRow("object without members") << origin << frame("{}") << true << -2 << none;
        QTest::newRow("invalid UTF-8")
            << origin << frame(targets("\"tel\":\"12\xff\xfe\"")) << true << -2 << none;

        // From here the body is a valid object, so a refusal comes from the choice of target and
        // gives -3.
        QTest::newRow("no targets member")
            << origin << frame(R"({"tel":"1"})") << true << -3 << none;
        QTest::newRow("targets member is a string")
            << origin << frame(R"({"dovor2uzaz":"tel:1"})") << true << -3 << none;
        QTest::newRow("targets member is empty")
            << origin << frame(targets("")) << true << -3 << none;
        QTest::newRow("only empty and non-string targets")
            << origin
            << frame(targets(R"("tel":"","callto":7,"sip":null,"sms":[],"fax":{},"skype":false)"))
            << true << -3 << none;

        // The raw string sends the escape as six plain characters; U+0000 comes into being when
        // the JSON is parsed.
        QTest::newRow("target with an embedded U+0000")
            << origin << frame(targets(R"("tel":"123\u0000456")")) << true << -3 << none;
        // "sms" comes first both in the text and by alphabet, so taking the first member found
        // would give sms:111.
        QTest::newRow("tel beats sms")
            << origin << frame(targets(R"("sms":"111","tel":"222")")) << true << 0 << "tel:222";
        QTest::newRow("callto beats sip")
            << origin << frame(targets(R"("sip":"a","callto":"b")")) << true << 0 << "callto:b";
        QTest::newRow("empty tel falls to sip")
            << origin << frame(targets(R"("tel":"","sip":"100")")) << true << 0 << "sip:100";
        QTest::newRow("numeric tel falls to fax")
            << origin << frame(targets(R"("tel":123,"fax":"3")")) << true << 0 << "fax:3";
        QTest::newRow("skype alone")
            << origin << frame(targets(R"("skype":"user.name")")) << true << 0 << "skype:user.name";
        // A shell would split or expand this value, and QString::arg would replace the %1; the
        // client must get it as it was sent.
        QTest::newRow("value passed unchanged as one argument")
            << origin << frame(targets("\"sip\":\" юз %1 \\\"q\\\" ;$(x) \"")) << true << 0
            << QString::fromUtf8("sip: юз %1 \"q\" ;$(x) ");
        QTest::newRow("only the first frame")
            << origin << call + frame(targets(R"("tel":"999")")) << true << 0 << "tel:123";
        QTest::newRow("input left open behind the frame")
            << origin << call << false << 0 << "tel:123";
    }

    void exitCodeAndTarget()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(bool, closeInput);
        QFETCH(int, code);
        QFETCH(QString, target);

        const QString record = nextRecordPath();
        const Run run = runHost(m_hostDir, arguments, input, closeInput, record);
        QCOMPARE(run.exitCode, exitStatus(code));
        // The browser reads the host's standard output as framed messages, so stray text there
        // would break the protocol.
        QVERIFY(run.output.isEmpty());
        if (target.isEmpty()) {
            QVERIFY(!QFile::exists(record));
            return;
        }
        // The host can exit before the client has written its record. The client commits the file
        // in one step, so once it exists it is complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), StartTimeout);
        const QStringList expected { QStringLiteral("--callto"), target };
        QCOMPARE(readRecord(record).value("arguments").toVariant().toStringList(), expected);
    }

    void clientStartedFromTheHostFolder()
    {
        // A client of the same name on PATH must not get the call.
        const QString stranger = makeDir(QStringLiteral("stranger"));
        // The stranger is the same working program, so it would leave a record too; the path
        // recorded as "program" tells which one ran.
        QVERIFY(copyExecutable(QStringLiteral(KS_STUB_CLIENT_BINARY), stranger + "/" + ClientName));

        const QString recordPath = nextRecordPath();
        const Run run = runHost(
            m_hostDir, { Origin }, frame(targets(R"("tel":"5")")), true, recordPath, stranger);
        QCOMPARE(run.exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordPath), StartTimeout);

        const QJsonObject record = readRecord(recordPath);
        // Canonical paths on the expected side, as the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(record.value("program").toString(),
            QFileInfo(m_hostDir + "/" + ClientName).canonicalFilePath());
        QCOMPARE(record.value("cwd").toString(), QFileInfo(m_workDir).canonicalFilePath());
        // The browser's pipes stay with the browser.
        QCOMPARE(record.value("stdin").toString(), QProcess::nullDevice());
        // A client that inherited the pipe would hold it open after the host's exit, and the
        // reader would not see its end.
        QCOMPARE(record.value("stdout").toString(), QProcess::nullDevice());
    }

    void clientStartFailure_data()
    {
        QTest::addColumn<bool>("clientFileExists");
        QTest::newRow("no client beside the host") << false;
        QTest::newRow("client not executable") << true;
    }

    void clientStartFailure()
    {
        QFETCH(bool, clientFileExists);

        // nextRecordPath below raises m_runs, so the next row gets new folders and the copies into
        // them do not meet existing files.
        const QString hostDir = makeDir(QStringLiteral("lonely-%1").arg(m_runs));
        QVERIFY(copyExecutable(QStringLiteral(KS_HOST_BINARY), hostDir + "/kschrome"));
        if (clientFileExists) {
            QFile client(hostDir + "/" + ClientName);
            QVERIFY(client.open(QIODevice::WriteOnly));
            client.write("not a program\n");
            client.close();
            // This replaces the whole permission set, leaving the file without an execute bit.
            QVERIFY(client.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        // Neither PATH nor the working folder may stand in for the missing client.
        const QString stranger = makeDir(QStringLiteral("stranger-%1").arg(m_runs));
        QVERIFY(copyExecutable(QStringLiteral(KS_STUB_CLIENT_BINARY), stranger + "/" + ClientName));
        // A row that stopped early may have left its copy here, and copyExecutable would then
        // fail.
        QFile::remove(m_workDir + "/" + ClientName);
        QVERIFY(
            copyExecutable(QStringLiteral(KS_STUB_CLIENT_BINARY), m_workDir + "/" + ClientName));

        const QString record = nextRecordPath();
        const Run run =
            runHost(hostDir, { Origin }, frame(targets(R"("tel":"5")")), true, record, stranger);
        // Removed before the checks, because a failed check returns from the test at once.
        QFile::remove(m_workDir + "/" + ClientName);
        // The host itself must notice that the client did not start and report it as -4, seen here
        // as 252.
        QCOMPARE(run.exitCode, exitStatus(-4));
        QVERIFY(!QFile::exists(record));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
