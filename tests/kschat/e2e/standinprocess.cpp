/*
 * Runs the ks-standin program as a child process and learns from the JSON file it writes how to
 * reach it. Start launches it and waits for that file, then keeps the chat address, accounts and
 * certificates for the accessors. The state file stays in the test's folder and the port is taken
 * from the last known address, so a restarted program resumes where its clients expect it.
 */
#include "standinprocess.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <csignal>

#include <sys/prctl.h>

StandInProcess::StandInProcess(const QString &folder, const QStringList &extraArguments)
    : m_folder(folder)
    , m_extraArguments(extraArguments)
{
    QDir().mkpath(folder);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Appending keeps the output of earlier runs in the log when the program is restarted.
    m_process.setStandardOutputFile(
        QDir(folder).filePath(QStringLiteral("standin.log")), QIODevice::Append);
    // Its scratch files (served files, a kill's leftovers) stay in the test's folder.
    const QString scratch = QDir(folder).filePath(QStringLiteral("tmp"));
    QDir().mkpath(scratch);
    // A process environment replaces the inherited one as a whole, so it starts as a copy and
    // changes just TMPDIR.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    m_process.setProcessEnvironment(environment);
    // It ends with the test, even one killed (its SIP proxy then goes with it).
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

StandInProcess::~StandInProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asked to end, it stops its SIP proxy and removes what it made.
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        Kill();
}

bool StandInProcess::Start()
{
    const QString config = QDir(m_folder).filePath(QStringLiteral("config.json"));
    // The file's existence is the sign that the program is ready. One left by an earlier run would
    // end the wait below at once, with old values.
    QFile::remove(config);
    const QString program =
        qEnvironmentVariable("KS_BINARY_DIR") + QStringLiteral("/bin/ks-standin");
    // The first start passes port 0; later ones pass the port from the configuration read before,
    // so addresses that clients hold stay valid.
    const QString port = m_chat.isValid() ? QString::number(m_chat.port()) : QStringLiteral("0");
    const QStringList arguments { QStringLiteral("--tls"), QStringLiteral("--port"), port,
        QStringLiteral("--state"), QDir(m_folder).filePath(QStringLiteral("state.json")),
        QStringLiteral("--config-out"), config, QStringLiteral("--certificates"),
        QDir(m_folder).filePath(QStringLiteral("tls")) };
    m_process.start(program, arguments + m_extraArguments);
    if (!m_process.waitForStarted(10000))
        return false;
    // The wait also ends when the program exits early; without a configuration file, opening it
    // then fails and Start returns false.
    if (!QTest::qWaitFor(
            [&] { return QFile::exists(config) || m_process.state() != QProcess::Running; }, 30000))
        return false;
    QFile file(config);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    m_chat = QUrl(object.value(QStringLiteral("chat")).toString());
    m_accounts = object.value(QStringLiteral("accounts")).toArray();
    m_operator = object.value(QStringLiteral("operator")).toObject();
    m_authorities =
        QSslCertificate::fromPath(object.value(QStringLiteral("ca")).toString(), QSsl::Pem);
    // Text that is not valid JSON gives an empty object, hence an invalid address and empty lists,
    // and is caught here.
    return m_chat.isValid() && !m_authorities.isEmpty() && !m_accounts.isEmpty();
}

void StandInProcess::Kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Waiting lets the process be reaped, so that a following Start finds it not running.
    m_process.waitForFinished(10000);
}

// After Kill there is nothing to end, and this is a plain Start on the same port and state file.
bool StandInProcess::Restart()
{
    // Ended as the harness ends it: it writes what it has not written yet on its way out.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            Kill();
    }
    return Start();
}

// Like the accessors below, it gives an empty string for an index out of range or before a
// successful Start, because QJsonArray::at then returns an undefined value.
QString StandInProcess::SipId(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("sipId")).toString();
}

QString StandInProcess::Password(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("password")).toString();
}

QString StandInProcess::Account(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("account")).toString();
}

QString StandInProcess::Person(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("person")).toString();
}

QString StandInProcess::Login(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("login")).toString();
}

QString StandInProcess::LoginPassword(int index) const
{
    return m_accounts.at(index).toObject().value(QStringLiteral("loginPassword")).toString();
}
