/*
 * Drives the SIP library's network back end against a real kamailio process, and checks the
 * parsers for SIP text on their own beside it. One registrar is started before the cases and
 * shared by them; the TLS peering cases start one of their own. A case usually starts one core per
 * user, registers it, acts on one end and then waits, up to Patience, for the other end's recorded
 * events or state. The chosen back end, the extra authorities and the TLS identity are set through
 * free functions and outlast a case, so they are set around the start of the cores and put back
 * afterwards. Recorders receive callbacks from running cores, so the order in which they are
 * declared and shut down matters.
 */
#include <QtCore/QScopeGuard>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QtTest>

#include "KavroSIP/audioio.h"
#include "KavroSIP/backend.h"
#include "KavroSIP/kavrosip.h"
#include "KavroSIP/test.h"
#include "accountrecorder.h"
#include "callrecorder.h"
#include "networkfixture.h"
#include "real/sipreading.h"
#include "support/clientcertificate.h"
#include "support/fakes/sipregistrar.h"
#include "support/httpcertificates.h"

// Lets an Identity travel through QVariant, which a QTest data column of that type needs. The
// macro specialises a template in the global namespace, so it has to stay outside the namespace
// below.
Q_DECLARE_METATYPE(kstest::HttpCertificates::Identity)
// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_network_test {

using namespace KavroSIP;
using kstest::CallRecorder;
using kstest::Recorder;
using kstest::fakes::SipRegistrar;

using namespace kstest::network;

// Qt Test runs the private slots in the order they are declared and calls each one once per row of
// its _data slot. The cases share m_registrar, and later ones count on finding it running, so a
// case that stops it starts it again.
class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the cases. A skip or a failure here keeps all of them from running, the pure
    // parser checks included.
    void initTestCase()
    {
        if (!SipRegistrar::isInstalled())
            QSKIP("kamailio is not installed");
        // Has to come before the first StartCore, because the choice applies to cores started
        // after it.
        Test::SetBackend(Test::Backend::Network);
        // TLS is optional: it has to be set before start(), and the TLS cases skip themselves when
        // tlsAddress() turns out empty.
        if (SipRegistrar::isInstalled(true)) {
            const auto &server = kstest::HttpCertificates::instance().signedServer();
            m_registrar.setTls(server.certificate, server.key);
        }
        QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    }

    void dtmfRelayBodies_data();
    void dtmfRelayBodies();
    void referTargets_data();
    void referTargets();
    void replacedDialogsAndReports();
    void backendSetting_data();
    void backendSetting();
    void registersAndUnregisters_data();
    void registersAndUnregisters();
    void refusedCredentialsFailForGood();
    void tlsVerifiesTheServerAndCarriesCalls();
    void tlsIdentityIsCheckedWhenSet_data();
    void tlsIdentityIsCheckedWhenSet();
    void tlsPeersConnectToTheListener_data();
    void tlsPeersConnectToTheListener();
    void tlsListenerRefusesUnprovenPeers_data();
    void tlsListenerRefusesUnprovenPeers();
    void registrarOutageIsRetriedUntilItReturns();
    void busyPortRangeIsReported();
    void callCarriesToneBothWays();
    void messagesAreDeliveredWithStatus();
    void shutdownEndsCallsUnderWay();
    void blindTransferHandsTheCallOver();
    void attendedTransferReplacesTheConsultation();

private:
    /// caller calls callee, who answers; false when the call does not connect.
    bool Connect(Side &caller, CallRecorder &callerEvents, Side &callee, CallRecorder &calleeEvents,
        const char *target, CSmartReference<ICall> *outgoing, CSmartReference<ICall> *incoming);
    // The far end's address of a call as text, which the transfer cases use to see whom a call is
    // now talking to.
    static QString RemoteUri(ICall *call);

    /// A core with the account of user registered at the registrar.
    bool StartSide(Side &side, const char *user, const QString &audio = QStringLiteral("null"),
        bool tls = false);

    // Static because it also builds the initializer of m_registrar. The peering cases give their
    // own registrars the same users. 1999 is left out on purpose of this list: the message and
    // transfer cases use it as a number that nobody has.
    static QList<SipRegistrar::Account> Accounts()
    {
        return { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
            { QStringLiteral("1002"), QStringLiteral("secret-1002") },
            { QStringLiteral("1003"), QStringLiteral("secret-1003") } };
    }
    /// A registrar that opens TLS connections of its own to its clients' Contacts, verifying
    /// them against the run's authority and presenting the peer's certificate if it has one,
    /// with 1001 and 1002 registered over TLS; the clients trust the run's authority and
    /// peerAuthority. False when that fails.
    bool StartPeering(SipRegistrar &registrar, const kstest::HttpCertificates::Identity &peer,
        const QSslCertificate &peerAuthority, Side &caller, Side &callee);

    // Built with the accounts but not running until initTestCase has settled TLS and called
    // start().
    SipRegistrar m_registrar { Accounts() };
};

// A digit of '\0' stands for a body in which no key was found.
void TestNetwork::dtmfRelayBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<char>("digit");
    QTest::newRow("digit") << QByteArray("Signal=5\r\nDuration=160\r\n") << '5';
    // Blanks between the equals sign and the key are skipped.
    QTest::newRow("star, spaced") << QByteArray("Signal= *\r\n") << '*';
    // The signal need not be on the first line, and a letter key is returned in upper case: b
    // gives 'B'.
    QTest::newRow("lower-case letter") << QByteArray("Duration=100\r\nSignal=b\r\n") << 'B';
    QTest::newRow("not a key") << QByteArray("Signal=!\r\n") << '\0';
    QTest::newRow("control character") << QByteArray("Signal=\x01") << '\0';
    // The text ends right after the equals sign, so the reader must not look for a character
    // beyond it.
    QTest::newRow("cut short") << QByteArray("Signal=") << '\0';
    QTest::newRow("no signal") << QByteArray("Duration=160") << '\0';
}

void TestNetwork::dtmfRelayBodies()
{
    // What a far end sends in an INFO body is only believed when it is a key.
    QFETCH(QByteArray, body);
    QFETCH(char, digit);
    QCOMPARE(Real::SipReading::DtmfRelayDigit(body.toStdString()), digit);
}

// Rows with valid set to false leave uri and replaces empty, as the test stops before comparing
// them.
void TestNetwork::referTargets_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("uri");
    QTest::addColumn<QByteArray>("replaces");
    QTest::newRow("blind") << QByteArray("<sip:1003@demo.invalid>") << true
                           << QByteArray("sip:1003@demo.invalid") << QByteArray();
    // The angle brackets may be absent, and the blanks around the address are not part of it.
    QTest::newRow("bare") << QByteArray(" sip:1003@demo.invalid ") << true
                          << QByteArray("sip:1003@demo.invalid") << QByteArray();
    // The header part is split off the address and its escapes are undone: %40 becomes @, %3B
    // becomes a semicolon and %3D an equals sign, so a%40h%3Bto-tag%3D1 reads a@h;to-tag=1.
    QTest::newRow("attended")
        << QByteArray("<sip:1003@demo.invalid?Replaces=a%40h%3Bto-tag%3D1%3Bfrom-tag%3D2>") << true
        << QByteArray("sip:1003@demo.invalid") << QByteArray("a@h;to-tag=1;from-tag=2");
    // X is passed over, and the header name matches in lower case too.
    QTest::newRow("other headers too")
        << QByteArray("<sip:1003@demo.invalid?X=1&replaces=c%3Bto-tag%3D1%3Bfrom-tag%3D2>") << true
        << QByteArray("sip:1003@demo.invalid") << QByteArray("c;to-tag=1;from-tag=2");
    // A header line smuggled into the INVITE we would send.
    QTest::newRow("line break in replaces")
        << QByteArray("<sip:1003@demo.invalid?Replaces=a%0D%0AX-Evil%3A%201>") << false
        << QByteArray() << QByteArray();
    QTest::newRow("broken escape") << QByteArray("<sip:1003@demo.invalid?Replaces=a%2") << false
                                   << QByteArray() << QByteArray();
    // There is a user and a host here, so the scheme alone is the reason to refuse.
    QTest::newRow("not sip") << QByteArray("<http://host@x/>") << false << QByteArray()
                             << QByteArray();
    // A host by itself names nobody to call.
    QTest::newRow("no user") << QByteArray("<sip:demo.invalid>") << false << QByteArray()
                             << QByteArray();
    QTest::newRow("unclosed") << QByteArray("<sip:1003@demo.invalid") << false << QByteArray()
                              << QByteArray();
}

void TestNetwork::referTargets()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, valid);
    Real::SipReading::ReferTarget target;
    QCOMPARE(Real::SipReading::ReadReferTo(value.toStdString(), &target), valid);
    // A refused value promises nothing about the contents of target, so there is nothing further
    // to compare.
    if (!valid)
        return;
    QTEST(QByteArray::fromStdString(target.uri), "uri");
    QTEST(QByteArray::fromStdString(target.replaces), "replaces");
}

void TestNetwork::replacedDialogsAndReports()
{
    using namespace Real::SipReading;
    DialogIds ids;
    // Blanks around the parts, the tags in either order and a parameter without a value are all
    // accepted.
    QVERIFY(ReadReplaces(" a@h ; from-tag = 2;to-tag=1;early-only", &ids));
    QCOMPARE(QByteArray::fromStdString(ids.callId), QByteArray("a@h"));
    QCOMPARE(QByteArray::fromStdString(ids.toTag), QByteArray("1"));
    QCOMPARE(QByteArray::fromStdString(ids.fromTag), QByteArray("2"));
    // A dialog is named by its call id and both tags together: first the from-tag is absent, then
    // the call id is empty, and each is refused.
    QVERIFY(!ReadReplaces("a@h;to-tag=1", &ids));
    QVERIFY(!ReadReplaces(";to-tag=1;from-tag=2", &ids));
    // What we send round-trips through what we read.
    QCOMPARE(UriEscaped("a@h;to-tag=1"), std::string("a%40h%3Bto-tag%3D1"));

    // A status line gives its code, and 0 means that no code could be read. The reason phrase may
    // be absent, as in the bare 486 below.
    QCOMPARE(SipFragCode("SIP/2.0 200 OK\r\n"), 200);
    QCOMPARE(SipFragCode("SIP/2.0 100 Trying"), 100);
    QCOMPARE(SipFragCode("SIP/2.0 486"), 486);
    // The code must have exactly three digits: 20 is too short and 2000 is not cut down to 200.
    QCOMPARE(SipFragCode("SIP/2.0 20"), 0);
    QCOMPARE(SipFragCode("SIP/2.0 2000 OK"), 0);
    // Three digits are not enough: 999 lies outside the SIP status classes, which run from 1xx to
    // 6xx.
    QCOMPARE(SipFragCode("SIP/2.0 999 Odd"), 0);
    QCOMPARE(SipFragCode("HTTP/1.1 200 OK"), 0);
    QCOMPARE(SipFragCode(""), 0);
}

// The backend column is compared for valid rows only; the 0 in the others is a filler.
void TestNetwork::backendSetting_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("backend");
    QTest::newRow("network") << QByteArray("network") << true << int(Test::Backend::Network);
    QTest::newRow("simulation") << QByteArray("simulation") << true
                                << int(Test::Backend::Simulation);
    // The names are matched with their case, so a capital letter is enough to be refused.
    QTest::newRow("other") << QByteArray("Network") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
}

void TestNetwork::backendSetting()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(int, backend);
    // Given a value up front so that it is defined even when parsing refuses the text.
    Test::Backend parsed = Test::Backend::Simulation;
    QCOMPARE(Test::ParseBackend(text.constData(), &parsed), valid);
    if (valid)
        QCOMPARE(int(parsed), backend);

    // The choice decides which world the next core lives in; the simulation records its
    // cores, the network back end does not.
    for (Test::Backend chosen : { Test::Backend::Simulation, Test::Backend::Network }) {
        Test::SetBackend(chosen);
        const uint64_t before = Test::LastCore();
        auto core = StartCore(0);
        QVERIFY(core);
        // Starting a core must change LastCore() for the simulation and leave it alone for the
        // network back end; each pass checks the one that applies.
        QCOMPARE(Test::LastCore() != before, chosen == Test::Backend::Simulation);
        QCOMPARE(core->Shutdown(), Result::Ok);
        // A second shutdown is harmless but is reported, which tells a caller that the core had
        // already stopped.
        QCOMPARE(core->Shutdown(), Result::NotRunning);
    }
    // The cases after this one need the back end that initTestCase chose.
    Test::SetBackend(Test::Backend::Network);
}

void TestNetwork::registersAndUnregisters_data()
{
    // These are StartCore's own transport numbers; 2, which is TLS, has cases of its own further
    // down.
    QTest::addColumn<uint32_t>("transport");
    QTest::newRow("udp") << 0u;
    QTest::newRow("tcp") << 1u;
}

void TestNetwork::registersAndUnregisters()
{
    QFETCH(uint32_t, transport);
    auto core = StartCore(transport);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    auto account = MakeAccount(core.Get(), &recorder, setup);
    QVERIFY(account);

    QCOMPARE(account->Register(), Result::Ok);
    // One registration gives exactly two events, Registering as state 2 and then Registered as
    // state 1. The checks below build on that count: 2 events after the first, 4 after the refresh
    // and 6 after unregistering, with mid() cutting off those already checked.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events(), QStringList({ "state 2", "state 1" }), Patience);
    QCOMPARE(account->GetRegState(), RegState::Registered);
    QCOMPARE(account->GetLastStatusCode(), 200);

    // A fresh REGISTER (as after a network change) goes through Registering again.
    QCOMPARE(account->RefreshRegistration(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 4, Patience);
    QCOMPARE(recorder.Events().mid(2), QStringList({ "state 2", "state 1" }));

    QCOMPARE(account->UnRegister(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 6, Patience);
    // Leaving takes two steps as well, state 3 while the request is under way and state 0 once it
    // is done.
    QCOMPARE(recorder.Events().mid(4), QStringList({ "state 3", "state 0" }));
    // With no registration left there is nothing to take back, so the call is refused instead of
    // sending another request.
    QCOMPARE(account->UnRegister(), Result::InvalidState);
    QCOMPARE(core->Shutdown(), Result::Ok);
    // The account object outlives its core and may still be called; it answers NotRunning.
    QCOMPARE(account->Register(), Result::NotRunning);
}

// A refusal of the password is final: the account falls back to state 0 by itself. Compare
// registrarOutageIsRetriedUntilItReturns, where a 408 leaves it in Registering and trying again.
void TestNetwork::refusedCredentialsFailForGood()
{
    auto core = StartCore(0);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    setup.password = "wrong";
    auto account = MakeAccount(core.Get(), &recorder, setup);
    QCOMPARE(account->Register(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 3, Patience);
    // The whole list is compared, so an extra attempt before the failure would show as further
    // events.
    QCOMPARE(recorder.Events(), QStringList({ "state 2", "failed 401", "state 0" }));
    QCOMPARE(account->GetLastStatusCode(), 401);
    core->Shutdown();
}

// Two passes over the same TLS address: first with no authority set, where registration must fail,
// then with the run's authority, where registration, a call and a message must work.
void TestNetwork::tlsVerifiesTheServerAndCarriesCalls()
{
    if (m_registrar.tlsAddress().isEmpty())
        QSKIP("kamailio's TLS module is not installed");
    {
        // Without the operator's authority the server's certificate proves nothing.
        SetExtraCaCertificates(nullptr);
        auto core = StartCore(2);
        QVERIFY(core);
        Recorder events;
        AccountSetup setup;
        setup.registrar = m_registrar.tlsAddress().toStdString();
        // Puts the next attempt an hour away, so that a single refused connection is what this
        // block observes.
        setup.retrySeconds = 3600;
        auto account = MakeAccount(core.Get(), &events, setup);
        QCOMPARE(account->Register(), Result::Ok);
        // The kind of failure is left open; what counts is that an error is reported and that the
        // account does not end up registered.
        QTRY_VERIFY_WITH_TIMEOUT(!events.Events().filter("error").isEmpty(), Patience);
        QVERIFY(account->GetRegState() != RegState::Registered);
        core->Shutdown();
    }

    // Trusting it, two clients register, call, hang up and send a message over TLS.
    SetExtraCaCertificates(kstest::HttpCertificates::instance().authority().toPem().constData());
    // Declared before the sides, and so destroyed after them: the cores that report to these
    // recorders go first.
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    // Kept in a variable instead of checked at once, because a failing QVERIFY returns from the
    // function and would leave the extra authority set for the cases that follow. The authority is
    // needed only while the cores start; the call and the message below work with it cleared.
    const bool started =
        StartSide(caller, "1001", "null", true) && StartSide(callee, "1002", "null", true);
    SetExtraCaCertificates(nullptr);
    QVERIFY(started);
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(Connect(caller, callerEvents, callee, calleeEvents, "1002", &outgoing, &incoming));
    QTRY_VERIFY_WITH_TIMEOUT(callerEvents.Saw("audio rxtx"), Patience);
    QCOMPARE(outgoing->Drop(0), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(caller.account->SendTextMessage("1002", "over TLS", nullptr), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(callee.accountEvents.Events().contains("message over TLS"), Patience);
    // The delivery report comes back to the sender separately from the message's arrival, so both
    // are awaited.
    QTRY_VERIFY_WITH_TIMEOUT(caller.accountEvents.Events().contains("status 200"), Patience);
    QCOMPARE(caller.account->UnRegister(), Result::Ok);
    // Waits for the registrar's answer before the core stops, so that unregistering is seen to
    // complete over TLS too.
    QTRY_COMPARE_WITH_TIMEOUT(caller.account->GetRegState(), RegState::Unregistered, Patience);
    caller.core->Shutdown();
    callee.core->Shutdown();
}

// The taken column is what SetTlsIdentity must return. Mistakes in the pair are to be caught when
// it is set, not at the first handshake.
void TestNetwork::tlsIdentityIsCheckedWhenSet_data()
{
    const auto &certificates = kstest::HttpCertificates::instance();
    const QByteArray certificate = certificates.signedServer().certificate.toPem();
    const QByteArray key = certificates.signedServer().key.toPem();
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("certificate with its key") << certificate << key << true;
    // Further certificates may follow in the same text; the one the key belongs to comes first.
    QTest::newRow("certificate with its chain")
        << certificate + certificates.authority().toPem() << key << true;
    // Leaving both out is accepted, while a certificate without its key, two rows down, is not.
    QTest::newRow("none") << QByteArray() << QByteArray() << true;
    // Both texts are well-formed PEM here; only the check that they belong together can refuse
    // them.
    QTest::newRow("another certificate's key")
        << certificate << certificates.selfSignedServer().key.toPem() << false;
    QTest::newRow("no key") << certificate << QByteArray() << false;
    QTest::newRow("not PEM") << QByteArray("certificate") << key << false;
}

void TestNetwork::tlsIdentityIsCheckedWhenSet()
{
    QFETCH(QByteArray, certificate);
    QFETCH(QByteArray, key);
    QFETCH(bool, taken);
    QCOMPARE(SetTlsIdentity(certificate.constData(), key.constData()), taken);
    // Clears what an accepted row has set, so that cores started later do not serve this
    // certificate.
    SetTlsIdentity(nullptr, nullptr);
}

bool TestNetwork::StartPeering(SipRegistrar &registrar,
    const kstest::HttpCertificates::Identity &peer, const QSslCertificate &peerAuthority,
    Side &caller, Side &callee)
{
    const auto &certificates = kstest::HttpCertificates::instance();
    // Both TLS settings have to be in place before start().
    registrar.setTls(certificates.signedServer().certificate, certificates.signedServer().key);
    registrar.setTlsPeering(certificates.authority(), peer.certificate, peer.key);
    if (!registrar.start()) {
        qWarning() << registrar.errorString();
        return false;
    }
    // Two PEM texts in a row form one list of authorities. A null peerAuthority yields an empty
    // text and so adds nothing, which is how a case leaves the peer's certificate untrusted.
    SetExtraCaCertificates((certificates.authority().toPem() + peerAuthority.toPem()).constData());
    // The namespace is spelled out because the member of the same name always registers at
    // m_registrar, while these sides belong to the registrar passed in.
    const bool started = kstest::network::StartSide(registrar, caller, "1001", "null", true) &&
        kstest::network::StartSide(registrar, callee, "1002", "null", true);
    // Reached whether or not both sides started, so callers need not clean up the authorities.
    SetExtraCaCertificates(nullptr);
    return started;
}

void TestNetwork::tlsPeersConnectToTheListener_data()
{
    QTest::addColumn<bool>("peerCertificate");
    // A peer that shows no certificate is let in, and so is one with a trusted certificate. One
    // with an untrusted certificate is refused, as tlsListenerRefusesUnprovenPeers shows: a
    // certificate is optional, but it is checked when given.
    QTest::newRow("peer without certificate") << false;
    QTest::newRow("peer with a trusted client certificate") << true;
}

void TestNetwork::tlsPeersConnectToTheListener()
{
    if (m_registrar.tlsAddress().isEmpty())
        QSKIP("kamailio's TLS module is not installed");
    QFETCH(bool, peerCertificate);
    // A client certificate of another authority, naming no address: only its chain counts.
    QTemporaryDir dir;
    // Stays empty in the row without a certificate, and the registrar then has none to present.
    kstest::HttpCertificates::Identity peer;
    QSslCertificate peerAuthority;
    if (peerCertificate) {
        const auto client = kstest::ClientCertificate::create(dir.path(), QStringLiteral("pass"));
        QVERIFY(client.isValid());
        // The private key is read from the file that creating the certificate left in dir, and it
        // is an elliptic curve key, hence QSsl::Ec.
        QFile key(dir.filePath(QStringLiteral("client.key")));
        QVERIFY(key.open(QIODevice::ReadOnly));
        peer = { client.certificate, QSslKey(key.readAll(), QSsl::Ec) };
        QVERIFY(!peer.key.isNull());
        // Handed to StartPeering so that the clients trust the issuer of this certificate besides
        // the run's own authority.
        peerAuthority = client.authority;
    }
    // The registrar keeps to no connection of ours: it reaches each client at the TLS
    // listener its Contact names, and checks the client's certificate there.
    const auto &identity = kstest::HttpCertificates::instance().signedServer();
    // Set before the sides start, as their listeners take the certificate at that point; it is
    // cleared again right after, before started is checked.
    QVERIFY(
        SetTlsIdentity(identity.certificate.toPem().constData(), identity.key.toPem().constData()));
    // A registrar of its own, since peering is set up before the start and m_registrar is already
    // running without it.
    SipRegistrar registrar(Accounts());
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    const bool started = StartPeering(registrar, peer, peerAuthority, caller, callee);
    SetTlsIdentity(nullptr, nullptr);
    QVERIFY(started);

    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(Connect(caller, callerEvents, callee, calleeEvents, "1002", &outgoing, &incoming));
    // Sent from the callee to the caller: the call above came in at the callee's listener, so with
    // this message the caller's listener is reached as well.
    QCOMPARE(callee.account->SendTextMessage("1001", "to your listener", nullptr), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(
        caller.accountEvents.Events().contains("message to your listener"), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(callee.accountEvents.Events().contains("status 200"), Patience);
    // The BYE reaches the callee the same way.
    QVERIFY(HangUpAndStop(outgoing.Get(), incoming.Get(), caller, callee));
}

// Each row breaks one half of the mutual proof: in the first our listener has no certificate to
// show, in the second the registrar presents a self-signed one that the clients do not trust.
void TestNetwork::tlsListenerRefusesUnprovenPeers_data()
{
    const auto &certificates = kstest::HttpCertificates::instance();
    QTest::addColumn<bool>("ourCertificate");
    QTest::addColumn<kstest::HttpCertificates::Identity>("peer");
    QTest::newRow("no certificate of ours") << false << kstest::HttpCertificates::Identity();
    QTest::newRow("peer's certificate untrusted") << true << certificates.selfSignedServer();
}

void TestNetwork::tlsListenerRefusesUnprovenPeers()
{
    if (m_registrar.tlsAddress().isEmpty())
        QSKIP("kamailio's TLS module is not installed");
    QFETCH(bool, ourCertificate);
    QFETCH(kstest::HttpCertificates::Identity, peer);
    const auto &identity = kstest::HttpCertificates::instance().signedServer();
    if (ourCertificate)
        QVERIFY(SetTlsIdentity(
            identity.certificate.toPem().constData(), identity.key.toPem().constData()));
    // Both still register: they reach out over TLS whatever they serve.
    SipRegistrar registrar(Accounts());
    CallRecorder callerEvents;
    Side caller, callee;
    // The null authority keeps the peer's certificate out of what the clients trust.
    const bool started = StartPeering(registrar, peer, QSslCertificate(), caller, callee);
    SetTlsIdentity(nullptr, nullptr);
    QVERIFY(started);

    auto outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&callerEvents, "1002", false, false));
    QVERIFY(outgoing);
    // The registrar cannot hand the INVITE on, so the call ends at the caller without being
    // dropped there.
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Disconnected, Patience);
    // The callee must not have been offered a call at all; a call that was offered and then ended
    // would also leave the caller disconnected.
    QVERIFY(callee.accountEvents.Calls().empty());
    caller.core->Shutdown();
    callee.core->Shutdown();
}

void TestNetwork::registrarOutageIsRetriedUntilItReturns()
{
    // Over TCP a registrar that is down refuses the connection at once.
    auto core = StartCore(1);
    QVERIFY(core);
    Recorder recorder;
    AccountSetup setup;
    setup.registrar = m_registrar.address().toStdString();
    auto account = MakeAccount(core.Get(), &recorder, setup);
    // The stack stops before the recorder goes, also when a check fails half-way.
    const auto shutdown = qScopeGuard([&core] { core->Shutdown(); });
    QCOMPARE(account->Register(), Result::Ok);
    // Waits until the first registration is complete, so that the stop below hits an account that
    // was registered.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Events().size(), 2, Patience);

    m_registrar.stop();
    QCOMPARE(account->RefreshRegistration(), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.Events().contains("error 408"), Patience);
    // A registrar that does not answer is a passing condition: the account stays in Registering
    // and keeps trying, with no further call from the application.
    QCOMPARE(account->GetRegState(), RegState::Registering);

    // Marks where the events of the return begin. The first registration already left a state 1 in
    // the list, which would otherwise satisfy the last check.
    const qsizetype before = recorder.Events().size();
    QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    QTRY_COMPARE_WITH_TIMEOUT(account->GetRegState(), RegState::Registered, Patience);
    // A retry that timed out while the registrar came back may report its 408 after that.
    QTRY_VERIFY_WITH_TIMEOUT(
        recorder.Events().mid(before).contains(QStringLiteral("state 1")), Patience);
}

void TestNetwork::busyPortRangeIsReported()
{
    // Hold the UDP port of a two-port range, then the other one too.
    QUdpSocket first, second;
    // Port 0 lets the system pick a free one, which then becomes the first port of the range.
    QVERIFY(first.bind(QHostAddress::Any, 0));
    const quint16 port = first.localPort();
    int error = 0;
    // The neighbouring port may belong to some other program; the check with both ports held is
    // made only when it could be bound here.
    if (second.bind(QHostAddress::Any, port + 1)) {
        // The arguments port and 1 span port and port + 1. With both held there is no core, and
        // the reason comes back through error.
        QVERIFY(!StartCore(0, port, 1, &error));
        QCOMPARE(error, Result::PortInUse);
        second.close();
    }
    // The first port is still held by its socket, so the core can only start by moving on to the
    // second one.
    auto core = StartCore(0, port, 1, &error);
    QVERIFY(core);
    core->Shutdown();
}

// One call from start to end with sound read from and written to WAV files. Progress is judged by
// the size of the growing .part file: 44 bytes of header, then 2 bytes per sample, so one second
// is 44 + 2 * Rate bytes. At a Rate of 8000, for example, that would be 16044 bytes.
void TestNetwork::callCarriesToneBothWays()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    // Each side sends a tone of its own. With 1000 and 1600 Hz apart, a recording shows whether it
    // holds the other side's sound or the side's own.
    const struct
    {
        Side *side;
        const char *user;
        double tone;
    } sides[] = { { &caller, "1001", 1000 }, { &callee, "1002", 1600 } };
    for (const auto &s : sides) {
        s.side->input = dir.filePath(QString("%1-in.wav").arg(s.user));
        s.side->output = dir.filePath(QString("%1-out.wav").arg(s.user));
        // The input file must exist before the side starts, as its path is part of the audio
        // setting given to StartSide.
        QVERIFY(WriteTone(s.side->input, s.tone));
        QVERIFY(StartSide(*s.side, s.user, "file:" + s.side->input + "," + s.side->output));
    }

    auto outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&callerEvents, "sip:1002@demo.invalid", false, false));
    QVERIFY(outgoing);
    QTRY_COMPARE_WITH_TIMEOUT(callee.accountEvents.Calls().size(), size_t(1), Patience);
    CSmartReference<ICall> incoming = callee.accountEvents.Calls().front();
    QCOMPARE(incoming->GetDirection(), CallDirection::Incoming);
    QCOMPARE(incoming->GetState(), CallState::Offered);
    // Attached before Accept, so that the recorder sees what follows from the first step on.
    incoming->SetEventHandler(&calleeEvents);
    // Accept only makes the caller see ringing; the call connects with Answer below.
    QCOMPARE(incoming->Accept(), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(callerEvents.Saw("alerting"), Patience);
    QCOMPARE(incoming->Answer(false), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Connected, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Connected, Patience);
    QVERIFY(callerEvents.Saw("audio rxtx"));
    char codec[64] = "";
    auto call5 = QueryRef<ICall5>(outgoing.Get());
    QVERIFY(call5);
    QCOMPARE(call5->GetCodecName(codec, sizeof codec), 0);
    QCOMPARE(QByteArray(codec), QByteArray("PCMU/8000/1"));

    // A second of sound each way, as the files being written show.
    for (const Side *side : { &caller, &callee })
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo(side->output + ".part").size() > 44 + 2 * Rate, Patience);

    // Digits both ways: as SIP INFO, and as RTP telephone events.
    QCOMPARE(outgoing->SendDtmf("5", DtmfMode::Info), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(calleeEvents.Saw("dtmf 5"), Patience);
    QCOMPARE(incoming->SendDtmf("#", DtmfMode::Rfc2833), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(callerEvents.Saw("dtmf #"), Patience);
    // Not a key, so it is refused at the call itself and nothing goes out.
    QCOMPARE(incoming->SendDtmf("x", DtmfMode::Rfc2833), Result::InvalidArgument);
    // Only the 5 sent by the caller counts here; the callee's own # is not reported back to it.
    QCOMPARE(calleeEvents.Events().filter("dtmf").size(), 1);

    // The registrar restarts mid-call: its bindings are gone, but the dialog's requests
    // still pass through it (it record-routed the call), so hold and resume work on.
    m_registrar.stop();
    QVERIFY2(m_registrar.start(), qPrintable(m_registrar.errorString()));
    QCOMPARE(outgoing->Hold(), Result::Ok);
    // The two ends name a hold differently: the one that asked for it is in Hold, the one that was
    // put on hold is in OnHold.
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::OnHold, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Hold, Patience);
    QCOMPARE(outgoing->UnHold(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Connected, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Connected, Patience);
    QVERIFY(calleeEvents.Saw("held") && calleeEvents.Saw("unheld"));

    // Muted, the caller sends silence: half a second of it ends what the callee heard.
    QCOMPARE(outgoing->Mute(true), Result::Ok);
    QVERIFY(outgoing->IsMuted());
    // The file has to grow by Rate bytes from here. At 2 bytes per sample that is Rate / 2
    // samples, or half a second.
    const qint64 mutedAt = QFileInfo(callee.output + ".part").size();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(callee.output + ".part").size() > mutedAt + Rate, Patience);

    QCOMPARE(outgoing->Drop(0), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    // The caller's own end is posted to its stack thread after the BYE: the callee can be
    // told first.
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Disconnected, Patience);
    QVERIFY(calleeEvents.Saw("disconnected"));

    // Shut down before the recordings are read: up to here the output was watched under its .part
    // name, and ReadSamples below opens the final one.
    for (const Side *side : { &caller, &callee })
        QCOMPARE(side->core->Shutdown(), Result::Ok);
    // Each side hears the other's tone, far above the one it sent itself.
    const QVector<double> heardByCallee = ReadSamples(callee.output);
    const QVector<double> heardByCaller = ReadSamples(caller.output);
    // At least a second from each side, so that the comparisons of power have enough sound to work
    // on.
    QVERIFY(heardByCallee.size() >= Rate && heardByCaller.size() >= Rate);
    QVERIFY(PowerAt(heardByCallee, 1000) > 20 * PowerAt(heardByCallee, 1600));
    QVERIFY(PowerAt(heardByCaller, 1600) > 20 * PowerAt(heardByCaller, 1000));
    // The last quarter of a second. It is half as long as the muted stretch waited for above,
    // which leaves room for sound that was still on its way when the mute took effect.
    const QVector<double> mutedTail = heardByCallee.mid(heardByCallee.size() - Rate / 4);
    QVERIFY(PowerAt(mutedTail, 1000) * 100 < PowerAt(heardByCallee, 1000));
}

void TestNetwork::messagesAreDeliveredWithStatus()
{
    Side sender, receiver;
    QVERIFY(StartSide(sender, "1001"));
    QVERIFY(StartSide(receiver, "1002"));
    int first = 1, second = 2;
    QCOMPARE(sender.account->SendTextMessage("1002", "Grüße, 1002", &first), Result::Ok);
    // Ok only says that the message was handed over for sending; that nobody has this number shows
    // later, in the report.
    QCOMPARE(
        sender.account->SendTextMessage("sip:1999@demo.invalid", "nobody", &second), Result::Ok);
    // Refused on the spot and so without a report, which is why three calls lead to two statuses
    // below.
    QCOMPARE(sender.account->SendTextMessage("sip:", "bad", nullptr), Result::InvalidUri);
    QTRY_VERIFY_WITH_TIMEOUT(
        receiver.accountEvents.Events().contains("message Grüße, 1002"), Patience);
    // The registrar knows no 1999; the delivery report says so.
    QTRY_COMPARE_WITH_TIMEOUT(sender.accountEvents.Events().filter("status").size(), 2, Patience);
    // The two reports may come in either order, so each is looked for instead of comparing the
    // list.
    const QStringList statuses = sender.accountEvents.Events().filter("status");
    QVERIFY(statuses.contains("status 200"));
    QVERIFY(statuses.contains("status 404"));
    // The sender as an address, as the engine expects of an incoming SMS.
    QCOMPARE(receiver.accountEvents.Senders(),
        QStringList({ QStringLiteral("sip:1001@") + m_registrar.domain() }));
    sender.core->Shutdown();
    receiver.core->Shutdown();
}

void TestNetwork::shutdownEndsCallsUnderWay()
{
    // The caller's core stops while its call still rings: the callee hears the CANCEL, and
    // every object the caller's side still holds answers NotRunning without a callback.
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    QVERIFY(StartSide(caller, "1001"));
    QVERIFY(StartSide(callee, "1002"));
    auto outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&callerEvents, "1002", false, false));
    QVERIFY(outgoing);
    QTRY_COMPARE_WITH_TIMEOUT(callee.accountEvents.Calls().size(), size_t(1), Patience);
    CSmartReference<ICall> incoming = callee.accountEvents.Calls().front();
    // Set while the call is only offered, before Accept lets it ring.
    incoming->SetEventHandler(&calleeEvents);
    QCOMPARE(incoming->Accept(), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(callerEvents.Saw("alerting"), Patience);

    QCOMPARE(caller.core->Shutdown(), Result::Ok);
    // Counted after Shutdown has returned, so events of the shutdown itself are included. The
    // refused calls below must not add to it.
    const int seen = callerEvents.Events().size();
    QTRY_COMPARE_WITH_TIMEOUT(incoming->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(outgoing->Drop(0), Result::NotRunning);
    QCOMPARE(outgoing->Hold(), Result::NotRunning);
    QCOMPARE(caller.account->Register(), Result::NotRunning);
    QCOMPARE(caller.account->SendTextMessage("1002", "late", nullptr), Result::NotRunning);
    QCOMPARE(callerEvents.Events().size(), seen);
    callee.core->Shutdown();
}

void TestNetwork::blindTransferHandsTheCallOver()
{
    // 1001 calls 1002 and hands 1002 over to 1003 with a REFER: first to a number the
    // registrar does not know, which fails and leaves the call as it was, then to 1003.
    CallRecorder aEvents, bEvents, cEvents;
    Side a, b, c;
    QVERIFY(StartSide(a, "1001"));
    QVERIFY(StartSide(b, "1002"));
    QVERIFY(StartSide(c, "1003"));
    CSmartReference<ICall> aCall, bCall;
    QVERIFY(Connect(a, aEvents, b, bEvents, "1002", &aCall, &bCall));

    // Arguments that cannot work are refused at once and leave the state alone, so the real
    // transfer can follow on the same call.
    QCOMPARE(aCall->BlindTransfer("sip:"), Result::InvalidUri);
    QCOMPARE(bCall->CompleteTransfer(nullptr), Result::InvalidArgument);
    QCOMPARE(aCall->BlindTransfer("1999"), Result::Ok);
    // The state changes before BlindTransfer returns, and so a second transfer is refused while
    // the first is still undecided.
    QCOMPARE(aCall->GetState(), CallState::Transferring);
    QCOMPARE(aCall->BlindTransfer("1003"), Result::InvalidState);
    QTRY_VERIFY_WITH_TIMEOUT(aEvents.Saw("transfer fail"), Patience);
    QVERIFY(aEvents.Saw("transferring") && aEvents.Saw("transfer accepted"));
    QCOMPARE(aCall->GetState(), CallState::Connected);
    QCOMPARE(bCall->GetState(), CallState::Connected);
    // The failed attempt must not have touched 1002's call: it has not been replaced and still
    // names 1001 as its far end.
    QVERIFY(!bEvents.Saw("replaced"));
    QCOMPARE(RemoteUri(bCall.Get()), QString("sip:1001@demo.invalid"));

    QCOMPARE(aCall->BlindTransfer("1003"), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(c.accountEvents.Calls().size(), size_t(1), Patience);
    CSmartReference<ICall> cCall = c.accountEvents.Calls().front();
    cCall->SetEventHandler(&cEvents);
    // The new call comes from 1002 itself, not from 1001, who asked for the transfer.
    QCOMPARE(RemoteUri(cCall.Get()), QString("sip:1002@demo.invalid"));
    QCOMPARE(cCall->Accept(), Result::Ok);
    QCOMPARE(cCall->Answer(false), Result::Ok);
    // 1001's call ends by itself once 1003 has answered; nobody drops it here.
    QTRY_COMPARE_WITH_TIMEOUT(aCall->GetState(), CallState::Disconnected, Patience);
    // Keeps the transfer steps and state changes and drops the rest, such as audio events, whose
    // place in between is not fixed.
    const QStringList transfer = aEvents.Events().filter(QRegularExpression("^(transfer|state)"));
    // The first, failed transfer left a transferring event too, so the last one is looked for.
    // Going back one more takes in the state 12 just before it, and the list then runs from there
    // to the end of the call.
    QCOMPARE(transfer.mid(transfer.lastIndexOf("transferring") - 1),
        QStringList({ "state 12", "transferring", "transfer accepted", "transfer complete",
            "state 13", "transferred", "state 1" }));

    // 1002's call goes on, now with 1003, and carries sound both ways.
    QTRY_VERIFY_WITH_TIMEOUT(bEvents.Saw("replaced"), Patience);
    QCOMPARE(bCall->GetState(), CallState::Connected);
    QCOMPARE(RemoteUri(bCall.Get()), QString("sip:1003@demo.invalid"));
    QTRY_COMPARE_WITH_TIMEOUT(cCall->GetState(), CallState::Connected, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(bCall->IsAudioRxActive() && bCall->IsAudioTxActive(), Patience);
    // The same call object goes on with a new far end; to its owner the call never ended.
    QVERIFY(!bEvents.Saw("disconnected"));
    // A digit that arrives at 1003 shows that requests in this call go to the new far end as well.
    QCOMPARE(bCall->SendDtmf("7", DtmfMode::Info), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(cEvents.Saw("dtmf 7"), Patience);

    QCOMPARE(bCall->Drop(0), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(cCall->GetState(), CallState::Disconnected, Patience);
    for (Side *side : { &a, &b, &c })
        side->core->Shutdown();
}

void TestNetwork::attendedTransferReplacesTheConsultation()
{
    // 1001 talks to 1002, holds it, consults 1003, then joins 1002 and 1003: 1002 calls
    // 1003 with Replaces, and 1003's call goes on with 1002 in place of 1001.
    CallRecorder aEvents, bEvents, consultEvents, cEvents;
    Side a, b, c;
    QVERIFY(StartSide(a, "1001"));
    QVERIFY(StartSide(b, "1002"));
    QVERIFY(StartSide(c, "1003"));
    CSmartReference<ICall> aCall, bCall;
    QVERIFY(Connect(a, aEvents, b, bEvents, "1002", &aCall, &bCall));
    QCOMPARE(aCall->Hold(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(bCall->GetState(), CallState::OnHold, Patience);

    // Made from the held call, which CompleteTransfer later joins with it.
    auto consultation = CSmartReference<ICall>::Adopt(aCall->MakeChildCall("1003", &consultEvents));
    QVERIFY(consultation);
    QTRY_COMPARE_WITH_TIMEOUT(c.accountEvents.Calls().size(), size_t(1), Patience);
    CSmartReference<ICall> cCall = c.accountEvents.Calls().front();
    cCall->SetEventHandler(&cEvents);
    // Answered without a preceding Accept, which is allowed.
    QCOMPARE(cCall->Answer(false), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(consultation->GetState(), CallState::Connected, Patience);

    // A call cannot be its own consultation; the refusal leaves it ready for the valid transfer on
    // the next line.
    QCOMPARE(aCall->CompleteTransfer(aCall.Get()), Result::InvalidArgument);
    QCOMPARE(aCall->CompleteTransfer(consultation.Get()), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(aEvents.Saw("transferred"), Patience);
    QVERIFY(aEvents.Saw("transfer accepted") && aEvents.Saw("transfer complete"));
    QTRY_COMPARE_WITH_TIMEOUT(aCall->GetState(), CallState::Disconnected, Patience);
    // Both of 1001's calls end, the held one and the consultation, without a Drop from here.
    QTRY_COMPARE_WITH_TIMEOUT(consultation->GetState(), CallState::Disconnected, Patience);

    // Both remaining calls go on with each other: no new call reached 1003, and 1002 is
    // no longer held.
    QTRY_VERIFY_WITH_TIMEOUT(cEvents.Saw("replaced"), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(bEvents.Saw("replaced"), Patience);
    QCOMPARE(c.accountEvents.Calls().size(), size_t(1));
    QCOMPARE(RemoteUri(cCall.Get()), QString("sip:1002@demo.invalid"));
    QCOMPARE(RemoteUri(bCall.Get()), QString("sip:1003@demo.invalid"));
    QTRY_COMPARE_WITH_TIMEOUT(bCall->GetState(), CallState::Connected, Patience);
    QCOMPARE(cCall->GetState(), CallState::Connected);
    // The hold came from 1001, who has left, so joining 1003 has to lift it.
    QVERIFY(bEvents.Saw("unheld"));
    // Checked before the Drop below, which ends both calls for real.
    QVERIFY(!cEvents.Saw("disconnected") && !bEvents.Saw("disconnected"));
    QCOMPARE(cCall->SendDtmf("3", DtmfMode::Info), Result::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(bEvents.Saw("dtmf 3"), Patience);

    QCOMPARE(cCall->Drop(0), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(bCall->GetState(), CallState::Disconnected, Patience);
    for (Side *side : { &a, &b, &c })
        side->core->Shutdown();
}

bool TestNetwork::Connect(Side &caller, CallRecorder &callerEvents, Side &callee,
    CallRecorder &calleeEvents, const char *target, CSmartReference<ICall> *outgoing,
    CSmartReference<ICall> *incoming)
{
    // The cases leave out the Accept and Answer steps where only a connected call matters;
    // ConnectCall carries them out.
    return ConnectCall(caller, callerEvents, callee, calleeEvents, target, outgoing, incoming);
}

QString TestNetwork::RemoteUri(ICall *call)
{
    // Starts as an empty string, so if no address is written the comparison fails against empty
    // text instead of reading undefined memory.
    char uri[TextBufferSize] = "";
    call->GetRemoteUri(uri, sizeof uri);
    return QString::fromUtf8(uri);
}

bool TestNetwork::StartSide(Side &side, const char *user, const QString &audio, bool tls)
{
    // Fills in the shared registrar. The qualified name is needed, since the plain one would find
    // this member, which takes no registrar.
    return kstest::network::StartSide(m_registrar, side, user, audio, tls);
}

} // namespace kavrosip_network_test

// Gives the test an event loop without a display, which the sockets and the timed waits need. The
// moc file is included below because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_GUILESS_MAIN(kavrosip_network_test::TestNetwork)
#include "tst_network.moc"
