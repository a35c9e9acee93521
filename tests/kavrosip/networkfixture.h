#pragma once

// What the tests of the network back end share: cores and accounts, tone files and the
// analysis of recorded sound.

#include <cmath>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QVector>
#include <QtTest/QTest>

#include "KavroSIP/audioio.h"
#include "KavroSIP/backend.h"
#include "KavroSIP/kavrosip.h"
#include "KavroSIP/test.h"
#include "accountrecorder.h"
#include "callrecorder.h"
#include "support/fakes/sipregistrar.h"

/// The start of a test class over the network back end: skips it without kamailio, else
/// selects the network back end and starts the registrar.
#define KS_START_SIP_WORLD(registrar)                                                              \
    do {                                                                                           \
        if (!kstest::fakes::SipRegistrar::isInstalled())                                           \
            QSKIP("kamailio is not installed");                                                    \
        KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Network);                              \
        QVERIFY2((registrar).start(), qPrintable((registrar).errorString()));                      \
    } while (false)

namespace kstest::network {

using namespace KavroSIP;

// Generous: a loaded machine answers slowly, and nothing here waits for it to run out.
constexpr int Patience = 20000;

inline CSmartReference<ICore> StartCore(
    uint32_t transport, uint16_t port = 0, uint16_t more = 0, int *error = nullptr)
{
    void *out = nullptr;
    if (kvsip_get_interface(Iid::Factory, &out) != 0)
        return {};
    auto factory = CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
    CoreSettings settings {};
    settings.size = sizeof settings;
    settings.sipPort = port;
    settings.sipPortCount = more;
    settings.transport = transport;
    auto core = CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
    if (error)
        *error = settings.errorCode;
    return core;
}

struct AccountSetup
{
    std::string user = "1001";
    std::string password = "secret-1001";
    std::string registrar;
    std::string domain = "demo.invalid";
    uint32_t retrySeconds = 1;
};

inline CSmartReference<IAccount> MakeAccount(
    ICore *core, IAccount::IEventHandlerEx *handler, const AccountSetup &setup)
{
    AccountRecord record {};
    record.size = sizeof record;
    record.handler = handler;
    record.userName = setup.user.c_str();
    record.password = setup.password.c_str();
    record.registrar = setup.registrar.c_str();
    record.domain = setup.domain.c_str();
    record.registrationExpires = 300;
    record.secondTimerValue = setup.retrySeconds;
    return CSmartReference<IAccount>::Adopt(core->CreateAccount(&record));
}

constexpr int Rate = 8000;

/// Samples as an 8 kHz mono 16-bit WAV file.
inline bool WriteWav(const QString &path, const QVector<qint16> &samples)
{
    QByteArray data;
    for (const qint16 sample : samples)
        data.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    auto le32 = [](quint32 v) {
        return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24);
    };
    auto le16 = [](quint16 v) { return QByteArray(1, char(v)) + char(v >> 8); };
    QByteArray wav = "RIFF" + le32(36 + data.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
        le32(Rate) + le32(Rate * 2) + le16(2) + le16(16) + "data" + le32(data.size()) + data;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

/// Seconds of a sine tone of an amplitude as an 8 kHz mono 16-bit WAV file.
inline bool WriteTone(
    const QString &path, double frequency, double amplitude = 8000, int seconds = 1)
{
    QVector<qint16> samples;
    for (int i = 0; i < seconds * Rate; ++i)
        samples << qint16(amplitude * std::sin(2 * M_PI * frequency * i / Rate));
    return WriteWav(path, samples);
}

/// The samples of a WAV file the file device wrote (a plain 44-byte header).
inline QVector<double> ReadSamples(const QString &path)
{
    QFile file(path);
    QVector<double> samples;
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    const QByteArray bytes = file.readAll().mid(44);
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        samples << double(qint16(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
    return samples;
}

/// Power of one frequency in the samples (Goertzel), per sample.
inline double PowerAt(const QVector<double> &samples, double frequency)
{
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / Rate);
    double previous = 0, beforePrevious = 0;
    for (double x : samples) {
        const double current = x + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    const double power = previous * previous + beforePrevious * beforePrevious -
        coefficient * previous * beforePrevious;
    return samples.isEmpty() ? 0 : power / samples.size();
}

/// A core of the network back end whose sound comes from and goes to files.
/// One user agent. Its core stops when it goes, so that no callback reaches a recorder that
/// has gone (a test that fails returns early): declare a test's call recorders before it.
struct Side
{
    Side() = default;
    Side(const Side &) = delete;
    Side &operator=(const Side &) = delete;
    ~Side()
    {
        if (core)
            core->Shutdown();
    }

    QString input, output;
    CSmartReference<ICore> core;
    Recorder accountEvents { 4, true };
    CSmartReference<IAccount> account;
};

/// A core with the account of user registered at the registrar, its sound as audio names,
/// its SIP port sipPort (0: one the system chooses).
inline bool StartSide(kstest::fakes::SipRegistrar &registrar, Side &side, const char *user,
    const QString &audio = QStringLiteral("null"), bool tls = false, uint16_t sipPort = 0)
{
    if (!SetAudioDevice(audio.toUtf8().constData()))
        return false;
    side.core = StartCore(tls ? 2 : 0, sipPort);
    SetAudioDevice("null");
    if (!side.core)
        return false;
    AccountSetup setup;
    setup.user = user;
    setup.password = std::string("secret-") + user;
    setup.registrar = (tls ? registrar.tlsAddress() : registrar.address()).toStdString();
    side.account = MakeAccount(side.core.Get(), &side.accountEvents, setup);
    if (!side.account || side.account->Register() != Result::Ok)
        return false;
    QDeadlineTimer deadline(Patience);
    while (side.account->GetRegState() != RegState::Registered && !deadline.hasExpired())
        QTest::qWait(20);
    if (side.account->GetRegState() == RegState::Registered)
        return true;
    qWarning() << user << "did not register:" << side.accountEvents.Events();
    return false;
}

/// Caller 1001 and callee 1002 registered, each sending its tone from a file in dir and
/// writing what it hears next to it.
inline bool StartTonePair(kstest::fakes::SipRegistrar &registrar, const QString &dir, Side &caller,
    double callerTone, Side &callee, double calleeTone)
{
    const struct
    {
        Side *side;
        const char *user;
        double tone;
    } sides[] = { { &caller, "1001", callerTone }, { &callee, "1002", calleeTone } };
    for (const auto &s : sides) {
        s.side->input = dir + QStringLiteral("/%1-in.wav").arg(s.user);
        s.side->output = dir + QStringLiteral("/%1-out.wav").arg(s.user);
        if (!WriteTone(s.side->input, s.tone) ||
            !StartSide(registrar, *s.side, s.user, "file:" + s.side->input + "," + s.side->output))
            return false;
    }
    return true;
}

/// Waits until each side of a pair has written two seconds of what it hears.
inline bool BothHeardTwoSeconds(const Side &caller, const Side &callee)
{
    QDeadlineTimer deadline(Patience);
    auto heard = [](const Side &side) {
        return QFile(side.output + QStringLiteral(".part")).size() > 44 + 2 * Rate;
    };
    while (!(heard(caller) && heard(callee)) && !deadline.hasExpired())
        QTest::qWait(20);
    return heard(caller) && heard(callee);
}

/// Hangs up, then stops both cores; false when the callee does not see the end or a core
/// does not stop.
inline bool HangUpAndStop(ICall *outgoing, ICall *incoming, Side &caller, Side &callee)
{
    if (outgoing->Drop(0) != Result::Ok)
        return false;
    QDeadlineTimer deadline(Patience);
    while (incoming->GetState() != CallState::Disconnected && !deadline.hasExpired())
        QTest::qWait(20);
    const bool ended = incoming->GetState() == CallState::Disconnected;
    const bool callerStopped = caller.core->Shutdown() == Result::Ok;
    const bool calleeStopped = callee.core->Shutdown() == Result::Ok;
    return ended && callerStopped && calleeStopped;
}

/// Whether each side heard at least a second, the other's tone far above its own.
inline bool EachHeardTheOther(
    const Side &caller, double callerTone, const Side &callee, double calleeTone)
{
    const QVector<double> byCallee = ReadSamples(callee.output);
    const QVector<double> byCaller = ReadSamples(caller.output);
    return byCallee.size() >= Rate && byCaller.size() >= Rate &&
        PowerAt(byCallee, callerTone) > 20 * PowerAt(byCallee, calleeTone) &&
        PowerAt(byCaller, calleeTone) > 20 * PowerAt(byCaller, callerTone);
}

/// caller calls callee, who answers; false when the call does not connect.
inline bool ConnectCall(Side &caller, kstest::CallRecorder &callerEvents, Side &callee,
    kstest::CallRecorder &calleeEvents, const char *target, CSmartReference<ICall> *outgoing,
    CSmartReference<ICall> *incoming)
{
    const size_t before = callee.accountEvents.Calls().size();
    *outgoing = CSmartReference<ICall>::Adopt(
        caller.account->MakeCall(&callerEvents, target, false, false));
    if (!*outgoing)
        return false;
    QDeadlineTimer deadline(Patience);
    while (callee.accountEvents.Calls().size() == before && !deadline.hasExpired())
        QTest::qWait(20);
    if (callee.accountEvents.Calls().size() == before)
        return false;
    *incoming = callee.accountEvents.Calls().back();
    (*incoming)->SetEventHandler(&calleeEvents);
    if ((*incoming)->Answer(false) != Result::Ok)
        return false;
    while ((*outgoing)->GetState() != CallState::Connected && !deadline.hasExpired())
        QTest::qWait(20);
    while ((*incoming)->GetState() != CallState::Connected && !deadline.hasExpired())
        QTest::qWait(20);
    return (*outgoing)->GetState() == CallState::Connected &&
        (*incoming)->GetState() == CallState::Connected;
}

} // namespace kstest::network
