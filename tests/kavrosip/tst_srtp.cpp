/*
 * Checks the keying of SRTP from a single SDP line up to a live call. Two table tests need no
 * call: one reads crypto attributes, the other decides from an SDP whether media is plain, secure
 * or refused. The call tests then set on each account whether SRTP is required and let two sides
 * that send tones from files call each other. That setting has to come after StartPair, which
 * creates the accounts, and before the call.
 */
#include <QtTest/QtTest>

#include "KavroSIP/backend.h"
#include "networkfixture.h"
#include "real/media/securertp.h"
#include "real/realcall.h"
#include "real/sipreading.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_srtp_test {

using namespace KavroSIP;
using namespace kstest::network;
using kstest::CallRecorder;
using kstest::fakes::SipRegistrar;
using Real::SecureRtp;
using Real::SipReading::SrtpSuite;

namespace {

constexpr double CallerTone = 1000, CalleeTone = 1600;
// 30 bytes: "0123456789abcdefghijklmnopqrst" in base64.
const QString Key = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZmdoaWprbG1ub3BxcnN0");

// Takes the getter as a pointer to member, so one helper reads the local and the remote SDP. A
// getter that fails gives an empty string, which then fails the caller's checks on its contents.
QString CallText(ICall *call, int (ICall::*get)(char *, uint32_t))
{
    char text[4096] = "";
    return (call->*get)(text, sizeof text) == 0 ? QString::fromUtf8(text) : QString();
}

// The cast is unchecked and holds because the calls here come from the real stack. The counts are
// looked up by the call's id, so they are read while the call is up.
SecureRtp::Counts CountsOf(ICall *call)
{
    return SecureRtp::CountsOf(static_cast<Real::RealCall *>(call)->Id());
}

bool RequireSrtp(Side &side, bool required)
{
    const auto option = QueryRef<IAccountOption>(side.account.Get());
    return option && option->SetOption(required ? 1 : 0) == Result::Ok;
}

} // namespace

class TestSrtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KS_START_SIP_WORLD(m_registrar); }

    void cryptoLines_data();
    void cryptoLines();
    void mediaSecurityDecisions_data();
    void mediaSecurityDecisions();
    void encryptedCallCarriesToneBothWays();
    void differingMediaSecurityRefusesTheCall_data();
    void differingMediaSecurityRefusesTheCall();

private:
    bool StartPair(const QTemporaryDir &dir, Side &caller, Side &callee);

    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1002"), QStringLiteral("secret-1002") } } };
};

void TestSrtp::cryptoLines_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<uint>("tag");
    // True for the suite with the 32-bit tag. In the rows that are not valid, this column and the
    // tag are fillers that are never compared.
    QTest::addColumn<bool>("shortTag");
    QTest::newRow("80-bit tag") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key << true << 1u << false;
    // A lifetime after the key is allowed, as a power of two here and as a plain count in the next
    // row, and must not end up in the key.
    QTest::newRow("32-bit tag, lifetime")
        << "7 AES_CM_128_HMAC_SHA1_32 inline:" + Key + "|2^31" << true << 7u << true;
    // Also covers loose spacing: two blanks before the suite and a tab after it.
    QTest::newRow("lifetime as a count")
        << "2  AES_CM_128_HMAC_SHA1_80\tinline:" + Key + "|1048576" << true << 2u << false;
    QTest::newRow("key index") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + "|2^20|1:4" << false
                               << 0u << false;
    // Without a lifetime the index stands in its place after the bar; it must not be taken for
    // one.
    QTest::newRow("key index without lifetime")
        << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + "|1:4" << false << 0u << false;
    QTest::newRow("two keys") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + ";inline:" + Key
                              << false << 0u << false;
    QTest::newRow("session parameter")
        << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + " UNENCRYPTED_SRTP" << false << 0u << false;
    QTest::newRow("other suite") << "1 AES_256_CM_HMAC_SHA1_80 inline:" + Key << false << 0u
                                 << false;
    // 40 base64 characters carry the 30 bytes; 39 carry only 29 whole ones.
    QTest::newRow("short key") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key.left(39) << false << 0u
                               << false;
    // The length is right again at 40 characters, so it is the character outside the alphabet that
    // must be noticed.
    QTest::newRow("not base64") << "1 AES_CM_128_HMAC_SHA1_80 inline:" + Key.left(39) + "!" << false
                                << 0u << false;
    QTest::newRow("no inline") << "1 AES_CM_128_HMAC_SHA1_80 " + Key << false << 0u << false;
    QTest::newRow("tag not a number")
        << "x AES_CM_128_HMAC_SHA1_80 inline:" + Key << false << 0u << false;
    // The value would fit 32 bits, so it is the ten digits that are refused, not an overflow.
    QTest::newRow("tag too long") << "1234567890 AES_CM_128_HMAC_SHA1_80 inline:" + Key << false
                                  << 0u << false;
    QTest::newRow("empty") << QString() << false << 0u << false;
}

void TestSrtp::cryptoLines()
{
    QFETCH(QString, value);
    Real::SipReading::CryptoLine line;
    QTEST(Real::SipReading::ReadCryptoLine(value.toStdString(), &line), "valid");
    QFETCH(bool, valid);
    // A refused line promises nothing about the contents of line, so they are compared for valid
    // rows only.
    if (!valid)
        return;
    QTEST(uint(line.tag), "tag");
    QTEST(line.suite == SrtpSuite::Sha1_32, "shortTag");
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(line.key.data()), int(line.key.size())),
        QByteArray("0123456789abcdefghijklmnopqrst"));
}

void TestSrtp::mediaSecurityDecisions_data()
{
    QTest::addColumn<QString>("sdp");
    QTest::addColumn<bool>("required");
    // True when the SDP is the far end's offer, false when it answers ours. Only an answer is held
    // against the lines we offered.
    QTest::addColumn<bool>("farOffers");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<uint>("tag"); // of the far end's line taken, when secure
    const QString head = QStringLiteral("v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=-\r\nt=0 0\r\n");
    const QString avp = head + "m=audio 4000 RTP/AVP 0\r\n";
    const QString savp = head + "m=audio 4000 RTP/SAVP 0\r\n";
    const QString line80 = "a=crypto:%1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + "\r\n";
    const QString line32 = "a=crypto:%1 AES_CM_128_HMAC_SHA1_32 inline:" + Key + "\r\n";
    const int plain = int(SecureRtp::Verdict::Plain), secure = int(SecureRtp::Verdict::Secure),
              refused = int(SecureRtp::Verdict::Refused);

    QTest::newRow("plain account, plain offer") << avp << false << true << plain << 0u;
    // An account without SRTP refuses the secure profile outright instead of answering it in
    // plain. Keys under the plain profile, in the next row, are ignored and the call stays plain.
    QTest::newRow("plain account, SRTP offer")
        << savp + line80.arg(1) << false << true << refused << 0u;
    QTest::newRow("plain account, keys offered as an option")
        << avp + line80.arg(1) << false << true << plain << 0u;
    QTest::newRow("plain account, plain answer") << avp << false << false << plain << 0u;
    // The far end's order decides among usable lines: tag 1 has an unsupported suite and is
    // skipped, and 5 is taken before 6 although 6 has the longer tag.
    QTest::newRow("SRTP offer, far end's first usable line") << savp +
            "a=crypto:1 AES_256_CM_HMAC_SHA1_80 inline:" + Key + "\r\n" + line32.arg(5) +
            line80.arg(6) << true << true << secure << 5u;
    // The same kind of offer that leaves a plain account plain is taken as secure by one that
    // requires SRTP.
    QTest::newRow("keys offered as an option")
        << avp + line80.arg(3) << true << true << secure << 3u;
    QTest::newRow("plain offer") << avp << true << true << refused << 0u;
    QTest::newRow("only unusable lines")
        << savp + "a=crypto:1 AES_CM_128_HMAC_SHA1_80 inline:" + Key + "|1:4\r\n"
        << true << true << refused << 0u;
    QTest::newRow("other profile")
        << head + "m=audio 4000 RTP/SAVPF 0\r\n" + line80.arg(1) << true << true << refused << 0u;
    // An attribute belongs to the media line above it, so this key is the video's and the audio is
    // left without one.
    QTest::newRow("keys only for video")
        << savp + "m=video 4002 RTP/SAVP 96\r\n" + line80.arg(1) << true << true << refused << 0u;
    QTest::newRow("no SDP") << QString() << true << true << refused << 0u;
    // We offer tag 1 with the 80-bit suite and tag 2 with the 32-bit one.
    QTest::newRow("answer takes our second line")
        << savp + line32.arg(2) << true << false << secure << 2u;
    QTest::newRow("answer names a tag we did not offer")
        << savp + line80.arg(3) << true << false << refused << 0u;
    // Tag 2 was offered with the 32-bit suite, so a matching number is not enough: the suite must
    // match as well.
    QTest::newRow("answer changes the suite of a tag")
        << savp + line80.arg(2) << true << false << refused << 0u;
    QTest::newRow("plain answer") << avp << true << false << refused << 0u;
}

void TestSrtp::mediaSecurityDecisions()
{
    QFETCH(QString, sdp);
    QFETCH(bool, required);
    QFETCH(bool, farOffers);
    // Stands for our own offer. The first line keeps its default suite, which the rows take to be
    // the 80-bit one.
    std::vector<Real::SipReading::CryptoLine> ours(2);
    ours[0].tag = 1;
    ours[1].tag = 2;
    ours[1].suite = SrtpSuite::Sha1_32;
    const SecureRtp::Decision decision = SecureRtp::Decide(
        Real::SipReading::ReadAudioSecurity(sdp.toStdString()), required, farOffers, ours);
    QTEST(int(decision.verdict), "verdict");
    if (decision.verdict == SecureRtp::Verdict::Secure)
        QTEST(uint(decision.remote.tag), "tag");
}

void TestSrtp::encryptedCallCarriesToneBothWays()
{
    QTemporaryDir dir;
    CallRecorder callerEvents, calleeEvents;
    Side caller, callee;
    QVERIFY(StartPair(dir, caller, callee));
    QVERIFY(RequireSrtp(caller, true));
    QVERIFY(RequireSrtp(callee, true));
    CSmartReference<ICall> outgoing, incoming;
    QVERIFY(ConnectCall(
        caller, callerEvents, callee, calleeEvents, "sip:1002@demo.invalid", &outgoing, &incoming));

    // The exchange as each side sees it: SRTP with keys, one line taken in the answer.
    for (ICall *call : { outgoing.Get(), incoming.Get() }) {
        const QString local = CallText(call, &ICall::GetLocalSdp);
        const QString remote = CallText(call, &ICall::GetRemoteSdp);
        QVERIFY2(local.contains("RTP/SAVP") && local.contains("a=crypto:"), qPrintable(local));
        QVERIFY2(remote.contains("RTP/SAVP") && remote.contains("a=crypto:"), qPrintable(remote));
    }
    // The incoming call's local SDP is the answer, which must settle on a single line; the offer
    // may list several.
    QCOMPARE(CallText(incoming.Get(), &ICall::GetLocalSdp).count("a=crypto:"), 1);

    // Sound must have flowed both ways before the counts are read, or sent and accepted could
    // still be 0.
    QVERIFY(BothHeardTwoSeconds(caller, callee));
    // Every packet each side took in passed the check of its key: nothing plain crossed.
    for (ICall *call : { outgoing.Get(), incoming.Get() }) {
        const SecureRtp::Counts counts = CountsOf(call);
        QVERIFY(counts.secure);
        QVERIFY(counts.sent > 0);
        QVERIFY(counts.accepted > 0);
        QCOMPARE(counts.refused, uint64_t(0));
    }
    QVERIFY(HangUpAndStop(outgoing.Get(), incoming.Get(), caller, callee));
    QVERIFY(EachHeardTheOther(caller, CallerTone, callee, CalleeTone));
}

void TestSrtp::differingMediaSecurityRefusesTheCall_data()
{
    QTest::addColumn<bool>("callerRequires");
    // The refusal has to work in both directions: a secure offer to a plain account, and a plain
    // offer to one that requires SRTP.
    QTest::newRow("caller requires SRTP, callee plain") << true;
    QTest::newRow("caller plain, callee requires SRTP") << false;
}

void TestSrtp::differingMediaSecurityRefusesTheCall()
{
    QFETCH(bool, callerRequires);
    QTemporaryDir dir;
    CallRecorder callerEvents;
    Side caller, callee;
    QVERIFY(StartPair(dir, caller, callee));
    QVERIFY(RequireSrtp(caller, callerRequires));
    // Always the opposite of the caller, so the two never agree.
    QVERIFY(RequireSrtp(callee, !callerRequires));
    auto outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&callerEvents, "sip:1002@demo.invalid", false, false));
    QVERIFY(outgoing);
    // The callee answers the offer "488 Not Acceptable Here" and never rings.
    QTRY_COMPARE_WITH_TIMEOUT(outgoing->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(outgoing->GetDisconnectCode(), 488);
    // The refusal is made from the offer alone, before the account is told of a call.
    QVERIFY(callee.accountEvents.Calls().empty());
    for (const Side *side : { &caller, &callee })
        QCOMPARE(side->core->Shutdown(), Result::Ok);
}

bool TestSrtp::StartPair(const QTemporaryDir &dir, Side &caller, Side &callee)
{
    return StartTonePair(m_registrar, dir.path(), caller, CallerTone, callee, CalleeTone);
}

} // namespace kavrosip_srtp_test

QTEST_GUILESS_MAIN(kavrosip_srtp_test::TestSrtp)
#include "tst_srtp.moc"
