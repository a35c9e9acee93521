/*
 * Places real calls between one of our sides and baresip, a separate SIP program, and checks
 * tones, digits, hold and the negotiated descriptions. Connect is the common start: it writes the
 * tone files, starts and registers our side, starts baresip, places the call in either direction
 * and returns once both ends report it established. The sound test then ends the call and measures
 * in both recordings which tone was heard. Without baresip the whole class is skipped.
 */
#include <functional>

#include <QtTest/QtTest>

#include "baresipfarend.h"
#include "networkfixture.h"
#include "real/media/securertp.h"
#include "real/realcall.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_interop_test {

using namespace KavroSIP;
using namespace kstest::network;
using kstest::CallRecorder;
using kstest::fakes::SipRegistrar;

namespace {

// The two directions carry different tones, so a recording shows whose sound it holds. An end that
// heard itself would show the wrong one.
constexpr double OurTone = 1000, TheirTone = 1600;

/// A WAV file's 16-bit samples and rate, whatever chunks come before its data.
QVector<double> ReadWav(const QString &path, int *rate)
{
    QFile file(path);
    QVector<double> samples;
    *rate = 0;
    // A file that cannot be opened gives no samples and a rate of 0, which the caller checks.
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    const QByteArray bytes = file.readAll();
    // WAV numbers have their low byte first. The quint8 casts keep bytes from 0x80 up from being
    // sign-extended into the higher bits.
    auto le32 = [&](int at) {
        return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
            quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
    };
    // The first 12 bytes are "RIFF", a size and "WAVE". After them come chunks with an 8-byte
    // header, a name and a size; the loop needs a whole header to go on.
    for (int at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(at + 4);
        // The rate lies 4 bytes into the chunk's body, hence 8 + 4 = 12 from its start, and
        // reading it needs 16 bytes to be there.
        if (id == "fmt " && at + 16 <= bytes.size())
            *rate = int(le32(at + 12));
        if (id == "data") {
            // A file still being written may say 0; what is there counts.
            const int end = size && at + 8 + qint64(size) <= bytes.size() ? at + 8 + int(size)
                                                                          : int(bytes.size());
            // With a data chunk at 36 that says 0 in a file of 1044 bytes, this reads from 44 to
            // the end: 500 samples. An odd last byte is left out.
            for (int i = at + 8; i + 1 < end; i += 2)
                samples << double(qint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
            break;
        }
        // Chunks are padded to an even length that their size does not count: a size of 5 moves on
        // by 8 + 6 = 14 bytes.
        at += 8 + int(size + (size & 1));
    }
    return samples;
}

/// Goertzel power of one frequency per sample, at any rate.
double PowerAt(const QVector<double> &samples, double frequency, int rate)
{
    // The filter resonates at the given frequency, so the rate must be that of the samples or
    // another tone is measured.
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
    double previous = 0, beforePrevious = 0;
    for (double x : samples) {
        const double current = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // No samples give 0 instead of a division by zero. A steady tone's value still grows with the
    // recording's length, so compare results taken from the same samples, as the tests do with
    // their ratios.
    return samples.isEmpty() ? 0
                             : (previous * previous + beforePrevious * beforePrevious -
                                   coefficient * previous * beforePrevious) /
            samples.size();
}

/// A minute of tone: baresip's file source stops at the end of its file.
bool WriteLongTone(const QString &path, double frequency)
{
    QByteArray data;
    // An amplitude of 8000 stays well within the 16-bit range, so nothing clips.
    for (int i = 0; i < 60 * Rate; ++i) {
        const auto sample = qint16(8000 * std::sin(2 * M_PI * frequency * i / Rate));
        data.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        // Starting from a one-byte QByteArray makes each + append a byte; adding the chars alone
        // would sum them as integers.
        return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24);
    };
    auto le16 = [](quint16 v) { return QByteArray(1, char(v)) + char(v >> 8); };
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data header make 36, plus the data. The format is PCM, one channel, Rate samples and twice
    // as many bytes a second, 2 bytes a sample, 16 bits.
    const QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) +
        le16(1) + le32(Rate) + le32(Rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) +
        data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

} // namespace

class TestInterop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips all tests of the class, and here it does so before the
        // registrar is started.
        if (BaresipFarEnd::Program().isEmpty() || !BaresipFarEnd::HasModules())
            QSKIP("baresip (Debian's baresip-core) is not installed");
        KS_START_SIP_WORLD(m_registrar);
    }

    void callsCarryToneEachWay_data();
    void callsCarryToneEachWay();
    void digitsGoBothWays();
    void holdWorksBothWays();
    void dtmfPayloadAndComfortNoiseFollowTheSwitches();

private:
    /// Our 1001 (sound from and to files in dir) and baresip as 1003, or 1004 requiring
    /// SRTP; the call placed by us or by baresip and answered by the other.
    /// beforeCall: what to do with our side once it registered.
    bool Connect(const QTemporaryDir &dir, bool weCall, bool srtp, Side &ours,
        BaresipFarEnd &theirs, CallRecorder &events, CSmartReference<ICall> *call,
        const std::function<bool(Side &)> &beforeCall = {});

    SipRegistrar m_registrar { { { QStringLiteral("1001"), QStringLiteral("secret-1001") },
        { QStringLiteral("1003"), QStringLiteral("secret-1003") },
        { QStringLiteral("1004"), QStringLiteral("secret-1004") } } };
};

// Returns false at the first step that fails. The order matters: our side is registered and its
// switches are set before any offer or answer of ours is made, and baresip starts after that. The
// caller owns all objects passed in and must keep them for as long as the call is in use.
bool TestInterop::Connect(const QTemporaryDir &dir, bool weCall, bool srtp, Side &ours,
    BaresipFarEnd &theirs, CallRecorder &events, CSmartReference<ICall> *call,
    const std::function<bool(Side &)> &beforeCall)
{
    // The paths are stored in the side, so that a test can find the recording after the call.
    ours.input = dir.filePath(QStringLiteral("ours-in.wav"));
    ours.output = dir.filePath(QStringLiteral("ours-out.wav"));
    const QString theirInput = dir.filePath(QStringLiteral("theirs-in.wav"));
    if (!WriteTone(ours.input, OurTone) || !WriteLongTone(theirInput, TheirTone))
        return false;
    if (!StartSide(m_registrar, ours, "1001", "file:" + ours.input + "," + ours.output))
        return false;
    // The account is switched before the call is placed, because baresip's 1004 is set to
    // srtp-mand and insists on encrypted sound.
    if (srtp) {
        const auto option = QueryRef<IAccountOption>(ours.account.Get());
        if (!option || option->SetOption(1) != Result::Ok)
            return false;
    }
    if (beforeCall && !beforeCall(ours))
        return false;
    const QByteArray account = srtp
        ? "<sip:1004@demo.invalid>;auth_pass=secret-1004;mediaenc=srtp-mand"
        : "<sip:1003@demo.invalid>;auth_pass=secret-1003";
    if (!theirs.Start(dir.path(), account, m_registrar.address(), theirInput)) {
        qWarning() << theirs.Error();
        return false;
    }
    const char *them = srtp ? "sip:1004@demo.invalid" : "sip:1003@demo.invalid";
    // Both directions get the recorder in place before the call can connect: here it goes in with
    // MakeCall, below it is set before Answer.
    if (weCall) {
        *call = CSmartReference<ICall>::Adopt(ours.account->MakeCall(&events, them, false, false));
        if (!*call || !theirs.AwaitEvent(QStringLiteral("CALL_INCOMING")) ||
            !theirs.Command(QStringLiteral("accept")))
            return false;
    } else {
        if (!theirs.Command(QStringLiteral("dial"), QStringLiteral("sip:1001@demo.invalid")))
            return false;
        QDeadlineTimer deadline(Patience);
        // QTest::qWait keeps the event loop running, without which the incoming call could not be
        // delivered.
        while (ours.accountEvents.Calls().empty() && !deadline.hasExpired())
            QTest::qWait(20);
        if (ours.accountEvents.Calls().empty())
            return false;
        *call = ours.accountEvents.Calls().front();
        (*call)->SetEventHandler(&events);
        if ((*call)->Answer(false) != Result::Ok)
            return false;
    }
    QDeadlineTimer deadline(Patience);
    while ((*call)->GetState() != CallState::Connected && !deadline.hasExpired())
        QTest::qWait(20);
    if ((*call)->GetState() != CallState::Connected) {
        qWarning() << "our call:" << events.Events() << theirs.Log();
        return false;
    }
    // Our end can be connected before baresip has reported the same, so both are awaited before a
    // test acts on the call.
    return theirs.AwaitEvent(QStringLiteral("CALL_ESTABLISHED"));
}

void TestInterop::callsCarryToneEachWay_data()
{
    QTest::addColumn<bool>("weCall");
    QTest::addColumn<bool>("srtp");
    QTest::newRow("we call") << true << false;
    QTest::newRow("baresip calls") << false << false;
    QTest::newRow("SRTP, we call") << true << true;
}

void TestInterop::callsCarryToneEachWay()
{
    QFETCH(bool, weCall);
    QFETCH(bool, srtp);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CallRecorder events;
    Side ours;
    BaresipFarEnd theirs;
    CSmartReference<ICall> call;
    QVERIFY(Connect(dir, weCall, srtp, ours, theirs, events, &call));

    // Two seconds of sound each way, as the files being written show.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(ours.output + ".part").size() > 44 + 4 * Rate, Patience);
    // Two seconds of 16-bit mono are 2 * 2 * Rate bytes. Our file adds a header of 44 bytes; 100
    // leaves room for a longer one in baresip's.
    QTRY_VERIFY_WITH_TIMEOUT(
        !theirs.HeardFile().isEmpty() && QFileInfo(theirs.HeardFile()).size() > 100 + 4 * Rate,
        Patience);
    if (srtp) {
        const auto counts =
            Real::SecureRtp::CountsOf(static_cast<Real::RealCall *>(call.Get())->Id());
        // Under one packet in twenty may be refused: with 100 accepted, 4 pass (80 < 100) and 5 do
        // not.
        QVERIFY(counts.secure);
        // baresip sends from its 200 on: what arrives before that answer (and its keys)
        // reached us cannot be checked and is dropped, a packet or two.
        QVERIFY2(counts.accepted > 50 && counts.refused * 20 < counts.accepted,
            qPrintable(QStringLiteral("%1 accepted, %2 refused")
                           .arg(counts.accepted)
                           .arg(counts.refused)));
    }
    // The recordings are read after both ends have closed the call, our core has shut down and
    // baresip has stopped. During the call our sound was found under the name with ".part"; below
    // it is read under the plain name.
    QCOMPARE(call->Drop(0), Result::Ok);
    QVERIFY(theirs.AwaitEvent(QStringLiteral("CALL_CLOSED")));
    QTRY_COMPARE_WITH_TIMEOUT(call->GetState(), CallState::Disconnected, Patience);
    QCOMPARE(ours.core->Shutdown(), Result::Ok);
    theirs.Stop();

    const QVector<double> heardByUs = ReadSamples(ours.output);
    QVERIFY(heardByUs.size() >= Rate);
    // The other end's tone must be 20 times as strong as our own in the same recording, a ratio
    // that does not depend on its length or loudness.
    QVERIFY(PowerAt(heardByUs, TheirTone, Rate) > 20 * PowerAt(heardByUs, OurTone, Rate));
    int rate = 0;
    // baresip chooses the format of its own recording, so the rate is taken from the file and used
    // for the measurement.
    const QVector<double> heardByThem = ReadWav(theirs.HeardFile(), &rate);
    QVERIFY2(rate > 0 && heardByThem.size() >= rate, qPrintable(theirs.HeardFile()));
    QVERIFY(PowerAt(heardByThem, OurTone, rate) > 20 * PowerAt(heardByThem, TheirTone, rate));
}

void TestInterop::digitsGoBothWays()
{
    QTemporaryDir dir;
    CallRecorder events;
    Side ours;
    BaresipFarEnd theirs;
    CSmartReference<ICall> call;
    QVERIFY(Connect(dir, true, false, ours, theirs, events, &call));

    // Ours as RTP telephone events and as SIP INFO; theirs as telephone events.
    QCOMPARE(call->SendDtmf("5", DtmfMode::Rfc2833), Result::Ok);
    QVERIFY2(theirs.AwaitEvent(QStringLiteral("CALL_DTMF_START"), QStringLiteral("5")),
        qPrintable(theirs.Log()));
    // A different digit from the first, so the event of the 5 cannot be taken for this one.
    QCOMPARE(call->SendDtmf("9", DtmfMode::Info), Result::Ok);
    QVERIFY2(theirs.AwaitEvent(QStringLiteral("CALL_DTMF_START"), QStringLiteral("9")),
        qPrintable(theirs.Log()));
    QVERIFY(theirs.Command(QStringLiteral("sndcode"), QStringLiteral("7")));
    QTRY_VERIFY_WITH_TIMEOUT(events.Saw(QStringLiteral("dtmf 7")), Patience);
    QCOMPARE(call->Drop(0), Result::Ok);
    QVERIFY(theirs.AwaitEvent(QStringLiteral("CALL_CLOSED")));
}

void TestInterop::holdWorksBothWays()
{
    QTemporaryDir dir;
    CallRecorder events;
    Side ours;
    BaresipFarEnd theirs;
    CSmartReference<ICall> call;
    QVERIFY(Connect(dir, true, false, ours, theirs, events, &call));
    // Used for each description in turn; a result of 0 means that the getter filled it.
    char sdp[4096] = "";

    // We hold: baresip answers our sendonly with recvonly; then we resume.
    QCOMPARE(call->Hold(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(call->GetState(), CallState::Hold, Patience);
    // Polled, as baresip's answer may come later than our change of state. A getter that fails
    // counts as not yet.
    QTRY_VERIFY_WITH_TIMEOUT(
        call->GetRemoteSdp(sdp, sizeof sdp) == 0 && QByteArray(sdp).contains("a=recvonly"),
        Patience);
    QCOMPARE(call->UnHold(), Result::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(call->GetState(), CallState::Connected, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(
        call->GetRemoteSdp(sdp, sizeof sdp) == 0 && !QByteArray(sdp).contains("a=recvonly"),
        Patience);

    // baresip holds: we are told, then told it resumed.
    QVERIFY(theirs.Command(QStringLiteral("hold")));
    QTRY_VERIFY_WITH_TIMEOUT(events.Saw(QStringLiteral("held")), Patience);
    // Hold is the state when we hold, OnHold when the other end does. It is compared once, without
    // waiting, because the "held" event has already come.
    QCOMPARE(call->GetState(), CallState::OnHold);
    QVERIFY(theirs.Command(QStringLiteral("resume")));
    QTRY_VERIFY_WITH_TIMEOUT(events.Saw(QStringLiteral("unheld")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(call->GetState(), CallState::Connected, Patience);
    QCOMPARE(call->Drop(0), Result::Ok);
    QVERIFY(theirs.AwaitEvent(QStringLiteral("CALL_CLOSED")));
}

// The engine's switches as the settings set them reach the call: our offer names the chosen
// DTMF payload type and comfort noise, baresip answers with that payload type, and a digit
// sent as a telephone event arrives.
void TestInterop::dtmfPayloadAndComfortNoiseFollowTheSwitches()
{
    QTemporaryDir dir;
    CallRecorder events;
    Side ours;
    BaresipFarEnd theirs;
    CSmartReference<ICall> call;
    // Runs after registration and before the call, so the offer is built with both switches set.
    // 110 is in the range left for dynamic payload types and needs an rtpmap line to give it a
    // meaning.
    QVERIFY(Connect(dir, true, false, ours, theirs, events, &call, [](Side &side) {
        const auto engine = CSmartReference<IReference>::Adopt(side.core->GetMediaEngine());
        const auto settings = QueryRef<IMediaSettings2>(engine.Get());
        return settings && settings->SetDtmfPayloadType(110) == Result::Ok &&
            settings->SetComfortNoise(1) == Result::Ok;
    }));
    char sdp[4096] = "";
    // We place the call, so the local description is our offer and the remote one below is
    // baresip's answer.
    QCOMPARE(call->GetLocalSdp(sdp, sizeof sdp), 0);
    QVERIFY2(QByteArray(sdp).contains("a=rtpmap:110 telephone-event/8000"), sdp);
    QVERIFY2(QByteArray(sdp).contains("a=rtpmap:13 CN/8000"), sdp);
    QCOMPARE(call->GetRemoteSdp(sdp, sizeof sdp), 0);
    QVERIFY2(QByteArray(sdp).contains("a=rtpmap:110 telephone-event/8000"), sdp);
    // The descriptions show what was agreed; this digit shows that events really travel under it.
    QCOMPARE(call->SendDtmf("5", DtmfMode::Rfc2833), Result::Ok);
    QVERIFY2(theirs.AwaitEvent(QStringLiteral("CALL_DTMF_START"), QStringLiteral("5")),
        qPrintable(theirs.Log()));
    QCOMPARE(call->Drop(0), Result::Ok);
    QVERIFY(theirs.AwaitEvent(QStringLiteral("CALL_CLOSED")));
}

} // namespace kavrosip_interop_test

// Runs the tests with an event loop but no GUI, so no display is needed.
QTEST_GUILESS_MAIN(kavrosip_interop_test::TestInterop)
#include "tst_interop.moc"
