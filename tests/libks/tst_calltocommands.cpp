/*
 * Follows a callto command from its text to its effect. CallToCommand recognises the quoted
 * wrapper and parses the target into a CallToAction; CallToHandler carries that out through its
 * signals or through the login, or holds the command back until the login has got far enough.
 * Every test and data row starts with a new settings file, fake login and handler from init(). The
 * handler tests set flags on the login, pass in a command and look at signals, the login's
 * records, the settings read again from disk or the captured log.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include "appfakes.h"
#include "libks/app/calltocommand.h"
#include "libks/app/calltohandler.h"
#include "settings/appsettings/appsettings.h"
#include "support/capturinglogger.h"

using namespace apptest;
using ks::app::CallToAction;
using ks::app::CallToCommand;
using ks::app::CallToHandler;

class TestCallToCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void match_data();
    void match();
    void parse_data();
    void parse();
    void actsWhenRegistered_data();
    void actsWhenRegistered();
    void pendingUntilRegistered();
    void pendingExpires();
    void productLinks_data();
    void productLinks();
    void ssoWaitsForLoginReady();
    void logHidesSignOnCodes();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppSettings> m_appSettings;
    std::unique_ptr<FakeLogin> m_login;
    std::unique_ptr<CallToHandler> m_handler;
};

void TestCallToCommands::init()
{
    // Qt Test calls init() before each data row as well, so a product stored by one row cannot be
    // seen by the next.
    m_dir = std::make_unique<QTemporaryDir>();
    m_appSettings = std::make_unique<AppSettings>(
        m_dir->filePath(QStringLiteral("settings.ini")), QString(), QString());
    m_appSettings->loadValues();
    m_login = std::make_unique<FakeLogin>();
    // The handler receives raw pointers, so the login and the settings must outlive it.
    m_handler = std::make_unique<CallToHandler>(m_login.get(), m_appSettings.get());
}

// Releases in the reverse order of init(): the handler goes before the objects it points to, and
// the folder goes last because the settings file lies in it.
void TestCallToCommands::cleanup()
{
    m_handler.reset();
    m_login.reset();
    m_appSettings.reset();
    m_dir.reset();
}

void TestCallToCommands::match_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("command");
    QTest::addColumn<QString>("target");

    QTest::newRow("plain") << "callto:'tel:123'" << true << "tel:123";
    QTest::newRow("case ignored") << "CALLTO:'tel:123'" << true << "tel:123";
    // Only the outermost quotes delimit the target; those around the a are kept as part of it.
    QTest::newRow("quotes inside") << "callto:'sip:'a'@b'" << true << "sip:'a'@b";
    QTest::newRow("no quotes") << "callto:tel:123" << false << QString();
    // Quotes with nothing between them are not a command at all, rather than a command with an
    // invalid number.
    QTest::newRow("empty target") << "callto:''" << false << QString();
    QTest::newRow("activate") << "activate" << false << QString();
}

void TestCallToCommands::match()
{
    QFETCH(QString, text);
    QFETCH(bool, command);
    QFETCH(QString, target);
    // Starts empty and is compared in the refused rows too, so a failed match must not leave a
    // partial target behind.
    QString found;
    QCOMPARE(CallToCommand::Match(text, &found), command);
    QCOMPARE(found, target);
    // Compared with freshly built text and not with the input, because Make writes the prefix in
    // lower case: CALLTO:'tel:123' gives the target tel:123 and comes back as callto:'tel:123'.
    if (command)
        QCOMPARE(CallToCommand::Make(target), QStringLiteral("callto:'%1'").arg(target));
}

void TestCallToCommands::parse_data()
{
    QTest::addColumn<QString>("target");
    // The kind travels as an int, so the enum needs no metatype declaration for the data table.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");

    // Spaces, brackets and dashes survive parsing; the number is not normalised here.
    QTest::newRow("tel as written")
        << "tel:+7 (495) 123-45-67" << int(CallToAction::Call) << "+7 (495) 123-45-67";
    QTest::newRow("no scheme") << "123" << int(CallToAction::Call) << "123";
    QTest::newRow("sip") << "sip:alice@pbx.example" << int(CallToAction::Call)
                         << "alice@pbx.example";
    QTest::newRow("sip authority")
        << "sip://alice@pbx.example" << int(CallToAction::Call) << "alice@pbx.example";
    QTest::newRow("callto authority") << "callto://123" << int(CallToAction::Call) << "123";
    // Angle brackets are removed while the digits between them stay: 12<3> becomes 123. When
    // nothing else is there, as in tel:<> below, the kind turns to InvalidNumber.
    QTest::newRow("brackets dropped") << "tel:12<3>" << int(CallToAction::Call) << "123";
    // Unlike the other call schemes, skype stays in front of the number.
    QTest::newRow("skype") << "skype:555" << int(CallToAction::Call) << "skype:555";
    QTest::newRow("sms") << "sms:555" << int(CallToAction::Sms) << "555";
    QTest::newRow("fax") << "fax:555" << int(CallToAction::Fax) << "555";
    QTest::newRow("nothing left") << "tel:<>" << int(CallToAction::InvalidNumber) << QString();
    // The rest of the target is still reported as the number, so callers have to look at the kind
    // before using it.
    QTest::newRow("unknown scheme") << "mailto:555" << int(CallToAction::UnknownScheme) << "555";
    QTest::newRow("product") << "ksolvek://sso/ABC-DEF" << int(CallToAction::ProductLink)
                             << QString();
}

void TestCallToCommands::parse()
{
    QFETCH(QString, target);
    QFETCH(int, kind);
    QFETCH(QString, number);
    const CallToAction action = CallToCommand::Parse(target);
    QCOMPARE(int(action.kind), kind);
    QCOMPARE(action.number, number);
}

void TestCallToCommands::actsWhenRegistered_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("faxAllowed");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("shown");

    QTest::newRow("call") << "tel:123" << false << QStringList { "call 123" } << true;
    QTest::newRow("sms") << "sms:123" << false << QStringList { "sms 123" } << true;
    QTest::newRow("fax allowed") << "fax:123" << true << QStringList { "fax 123" } << true;
    // A refused fax still brings the application forward, whereas an invalid number or an unknown
    // scheme does not.
    QTest::newRow("fax refused") << "fax:123" << false << QStringList() << true;
    QTest::newRow("invalid") << "tel:<>" << false << QStringList() << false;
    QTest::newRow("unknown") << "news:1" << false << QStringList() << false;
}

void TestCallToCommands::actsWhenRegistered()
{
    QFETCH(QString, target);
    QFETCH(bool, faxAllowed);
    QFETCH(QStringList, actions);
    QFETCH(bool, shown);
    QStringList seen;
    // All three signals write to one list, so an action of the wrong kind or a second action fails
    // the comparison. A video call would add "+v", which no row expects.
    connect(m_handler.get(), &CallToHandler::makeCall,
        [&seen](const QString &n, bool video) { seen << "call " + n + (video ? "+v" : ""); });
    connect(m_handler.get(), &CallToHandler::sendSMS,
        [&seen](const QString &n) { seen << "sms " + n; });
    connect(m_handler.get(), &CallToHandler::sendFAX,
        [&seen](const QString &n) { seen << "fax " + n; });
    QSignalSpy show(m_handler.get(), &CallToHandler::showApplication);
    m_handler->SetFaxAllowed([faxAllowed](const QString &) { return faxAllowed; });
    // With all three services registered the handler acts within the call, so the checks below
    // need no waiting.
    m_login->sip = m_login->chat = m_login->vpbx = true;

    // True means that the text was a callto command, not that anything was done: the rows for
    // tel:<> and news:1 expect it as well.
    QVERIFY(m_handler->OnCallToCommand(CallToCommand::Make(target)));
    QCOMPARE(seen, actions);
    QCOMPARE(show.count(), shown ? 1 : 0);
    QVERIFY(m_handler->PendingCommand().isEmpty());
    QVERIFY(!m_handler->OnCallToCommand(QStringLiteral("callto:tel:1")));
}

void TestCallToCommands::pendingUntilRegistered()
{
    QSignalSpy calls(m_handler.get(), &CallToHandler::makeCall);
    QSignalSpy show(m_handler.get(), &CallToHandler::showApplication);
    // The queued connection delivers the activation on a later pass of the event loop, after
    // Register() has returned, so the call is awaited below.
    connect(m_login.get(), &FakeLogin::registered, m_handler.get(),
        &CallToHandler::ActivatePendingCommand, Qt::QueuedConnection);

    QVERIFY(m_handler->OnCallToCommand(QStringLiteral("callto:'tel:111'")));
    // A later command replaces the waiting one.
    QVERIFY(m_handler->OnCallToCommand(QStringLiteral("callto:'tel:222'")));
    // The command is held in its full quoted form, not as the parsed number.
    QCOMPARE(m_handler->PendingCommand(), QStringLiteral("callto:'tel:222'"));
    QCOMPARE(calls.count(), 0);
    // Each held command brings the application forward at once, the replaced one included,
    // although no call has been made yet.
    QCOMPARE(show.count(), 2);

    m_login->Register();
    QTRY_COMPARE(calls.count(), 1);
    QCOMPARE(calls.at(0).at(0).toString(), QStringLiteral("222"));
    QVERIFY(m_handler->PendingCommand().isEmpty());
}

void TestCallToCommands::pendingExpires()
{
    kstest::CapturingLogger logger;
    QSignalSpy calls(m_handler.get(), &CallToHandler::makeCall);
    // A short timeout keeps the test quick; the command must vanish by itself, with no
    // registration taking place.
    m_handler->SetPendingTimeout(10);
    QVERIFY(m_handler->OnCallToCommand(QStringLiteral("callto:'tel:333'")));
    QTRY_VERIFY(m_handler->PendingCommand().isEmpty());
    QVERIFY(logger.contains(QStringLiteral("Pending command 'callto:'tel:333'' will be cleared!")));

    // Registering and activating after the expiry must not bring the old call back.
    m_login->Register();
    m_handler->ActivatePendingCommand();
    QCOMPARE(calls.count(), 0);
}

void TestCallToCommands::productLinks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("waitingForSso");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("storedProduct");
    QTest::addColumn<QStringList>("ssoLogins");
    QTest::addColumn<int>("redirects");
    QTest::addColumn<QString>("record");

    // The link's last part serves twice: it is stored as the product and passed to the sign-on.
    QTest::newRow("sso while waiting") << "ksolvek://sso/ABC-DEF" << true << QString() << "ABC-DEF"
                                       << QStringList { "ABC-DEF" } << 0 << QString();
    QTest::newRow("sso not asked for")
        << "ksolvek://sso/ABC-DEF" << false << QString() << QString() << QStringList() << 0
        << "Discarding SSO link from browser because we are not waiting for it.";
    // With an account already signed in, the link neither starts a sign-on nor stores the product,
    // even though the login is waiting.
    QTest::newRow("sso signed in") << "ksolvek://sso/ABC-DEF" << true << "alice" << QString()
                                   << QStringList() << 0 << QString();
    QTest::newRow("oidc while waiting") << "ksolvek://oidc?code=1&state=2" << true << QString()
                                        << QString() << QStringList() << 1 << QString();
    QTest::newRow("oidc not asked for")
        << "ksolvek://oidc?code=1" << false << QString() << QString() << QStringList() << 0
        << "Discarding OIDC data from browser because we are not waiting for it.";
    // The command is reported as unknown, yet its x is stored as the product, unlike the code of
    // an sso link nobody asked for.
    QTest::newRow("other command") << "ksolvek://other/x" << false << QString() << "x"
                                   << QStringList() << 0 << "Unknown command 'other'!";
}

void TestCallToCommands::productLinks()
{
    QFETCH(QString, target);
    QFETCH(bool, waitingForSso);
    QFETCH(QString, account);
    QFETCH(QString, storedProduct);
    QFETCH(QStringList, ssoLogins);
    QFETCH(int, redirects);
    QFETCH(QString, record);
    kstest::CapturingLogger logger;
    // Being ready is enough for product links; the registration flags that calls need are not set
    // here.
    m_login->isReady = true;
    m_login->waitingForSso = waitingForSso;
    m_login->account = account;

    QVERIFY(m_handler->OnCallToCommand(CallToCommand::Make(target)));
    QCOMPARE(m_login->ssoLogins, ssoLogins);
    QCOMPARE(m_login->redirects.count(), redirects);
    // The login gets the whole address with its query, not just the extracted code.
    if (redirects)
        QCOMPARE(m_login->redirects.first(), QUrl(target));
    // A second settings object reads the same file, which proves that the value reached the disk
    // and not only the memory of the first one.
    AppSettings reread(m_appSettings->filePath(), QString(), QString());
    reread.loadValues();
    QCOMPARE(reread.ssoProductUuid(), storedProduct);
    // An empty record means that the log is not checked for this row, not that it has to be empty.
    if (!record.isEmpty())
        QVERIFY(logger.contains(record));
    QVERIFY(m_handler->PendingCommand().isEmpty());
}

void TestCallToCommands::ssoWaitsForLoginReady()
{
    m_login->waitingForSso = true;
    QVERIFY(m_handler->OnCallToCommand(QStringLiteral("callto:'ksolvek://sso/P1'")));
    // The link is accepted but held, because the login is waiting for a sign-on without being
    // ready yet.
    QVERIFY(m_login->ssoLogins.isEmpty());
    m_login->isReady = true;
    emit m_login->ready();
    QTRY_COMPARE(m_login->ssoLogins, QStringList { "P1" });
}

void TestCallToCommands::logHidesSignOnCodes()
{
    kstest::CapturingLogger logger;
    // Nothing is registered, so this command is held; its code must stay out of the log on that
    // path too.
    QVERIFY(m_handler->OnCallToCommand(QStringLiteral("callto:'tel:1?code=SECRET1'")));
    m_login->waitingForSso = true;
    QVERIFY(m_handler->OnCallToCommand(
        QStringLiteral("callto:'ksolvek://oidc/x?state=SECRET2&code=SECRET3'")));
    // The common beginning of all three values is searched for, so one check covers the codes and
    // the state.
    QVERIFY(!logger.anyContains(QStringLiteral("SECRET")));
    // Only the value is masked, up to the next ampersand: code=abc&x=1 becomes code=***&x=1, and
    // the log still shows which parameters came.
    QCOMPARE(CallToCommand::ForLog(QStringLiteral("ksolvek://oidc?code=abc&x=1")),
        QStringLiteral("ksolvek://oidc?code=***&x=1"));
}

QTEST_MAIN(TestCallToCommands)
#include "tst_calltocommands.moc"
