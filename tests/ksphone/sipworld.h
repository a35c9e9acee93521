#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include "KavroSIP/codes.h"
#include "KavroSIP/kavrosip.h"
#include "kavrosip/accountrecorder.h"
#include "kavrosip/callrecorder.h"
#include "support/fakes/sipregistrar.h"

namespace phonetest {

/// The network of network.h over real SIP: the stand-in's registrar and proxy (kamailio) on
/// loopback, and one user agent of the network back end for each far-end number, driven the
/// way a person at that phone would. Calls are named by ids as in the simulation.
class SipWorld
{
public:
    static constexpr const char *Domain = "pbx.kavro.net";

    static SipWorld &Instance()
    {
        static SipWorld world;
        return world;
    }

    /// A fresh registrar (no binding left from an earlier test, whose un-REGISTER a core
    /// shut down never finished) and the far ends registered with it.
    bool Reset()
    {
        Close();
        m_registrar.stop();
        if (!m_registrar.start()) {
            qWarning() << "SIP registrar:" << m_registrar.errorString();
            return false;
        }
        for (const char *user : { "2002", "2003", "conference" }) {
            auto peer = std::make_unique<Peer>();
            peer->user = QString::fromLatin1(user);
            if (!StartPeer(peer.get()))
                return false;
            m_peers.push_back(std::move(peer));
        }
        return true;
    }

    /// Ends every far-end call and user agent. The handlers go last: a core calls back
    /// until its shutdown returns.
    void Close()
    {
        Collect();
        for (auto &call : m_calls) {
            if (call->call->GetState() != KavroSIP::CallState::Disconnected)
                call->call->Drop(0);
        }
        for (auto &peer : m_peers) {
            if (peer->core)
                peer->core->Shutdown();
        }
        m_calls.clear();
        m_peers.clear();
        m_transferLeg = 0;
    }

    /// The registrar and outbound proxy the phone reaches ("127.0.0.1:port").
    QString Proxy() const { return m_registrar.address(); }

    // ---- Calls ----
    /// The newest call a far end got, waiting for it to arrive.
    quint64 LastCall()
    {
        Until([this] { return Collect() > 0; });
        return m_calls.size();
    }
    QString Target(quint64 id)
    {
        auto *call = Find(id);
        return call ? Text(call->call.Get(), &KavroSIP::ICall::GetLocalUri) : QString();
    }
    bool Accept(quint64 id)
    {
        return Do(id, [](KavroSIP::ICall *c) { return c->Accept(); });
    }
    bool Answer(quint64 id)
    {
        return Do(id, [](KavroSIP::ICall *c) { return c->Answer(false); });
    }
    bool Drop(quint64 id, int code)
    {
        return Do(id, [code](KavroSIP::ICall *c) { return c->Drop(code); });
    }
    bool Hold(quint64 id)
    {
        return Do(id, [](KavroSIP::ICall *c) { return c->Hold(); });
    }
    bool Resume(quint64 id)
    {
        return Do(id, [](KavroSIP::ICall *c) { return c->UnHold(); });
    }
    bool SendDigit(quint64 id, char digit)
    {
        const char text[2] = { digit, 0 };
        return Do(
            id, [&](KavroSIP::ICall *c) { return c->SendDtmf(text, KavroSIP::DtmfMode::Info); });
    }

    /// A far end calls the phone's account.
    quint64 Calls(const QString &user)
    {
        Peer *peer = PeerOf(user);
        if (!peer)
            return 0;
        auto call = std::make_unique<Call>();
        const QByteArray target = QStringLiteral("sip:1001@%1").arg(Domain).toLatin1();
        call->call = KavroSIP::CSmartReference<KavroSIP::ICall>::Adopt(
            peer->account->MakeCall(&call->events, target.constData(), false, false));
        if (!call->call)
            return 0;
        m_calls.push_back(std::move(call));
        return m_calls.size();
    }

    /// A far end sends the phone's account a MESSAGE; from: "sip:user@host".
    bool SendMessage(const QString &from, const QString &text)
    {
        QString user = from.section(QLatin1Char('@'), 0, 0);
        if (user.startsWith(QLatin1String("sip:")))
            user = user.mid(4);
        Peer *peer = PeerOf(user);
        const QByteArray target = QStringLiteral("sip:1001@%1").arg(Domain).toLatin1();
        return peer &&
            peer->account->SendTextMessage(
                target.constData(), text.toUtf8().constData(), nullptr) == KavroSIP::Result::Ok;
    }

    bool Disconnected(quint64 id)
    {
        auto *call = Find(id);
        if (!call)
            return false;
        if (Until([call] { return call->call->GetState() == KavroSIP::CallState::Disconnected; }))
            return true;
        qWarning() << "The far end's call goes on:" << call->events.Events();
        return false;
    }
    /// Whether the phone holds the call, once the far end has taken in what came last.
    bool Held(quint64 id)
    {
        auto *call = Find(id);
        if (!call)
            return false;
        const QStringList events = Quiet(call);
        const int held = int(events.lastIndexOf(QStringLiteral("held")));
        return held >= 0 && held > int(events.lastIndexOf(QStringLiteral("unheld")));
    }
    QString Digits(quint64 id)
    {
        QString digits;
        if (auto *call = Find(id)) {
            for (const QString &event : Quiet(call)) {
                if (event.startsWith(QLatin1String("dtmf ")))
                    digits += event.mid(5);
            }
        }
        return digits;
    }

    // ---- A transfer the phone makes: the far end follows it by itself ----
    /// Where the far end of the call went: the number its new call reached.
    QString TransferTarget(quint64 id)
    {
        const quint64 before = m_calls.size();
        if (!Find(id) || !Until([&] { return Collect() > 0 || m_calls.size() > before; }))
            return QString();
        m_transferLeg = m_calls.size();
        return Target(m_transferLeg);
    }
    /// The transfer target answers; the far end's call goes on with it.
    bool CompleteTransfer(quint64 id)
    {
        auto *call = Find(id);
        return call && Accept(m_transferLeg) && Answer(m_transferLeg) &&
            Until([call] { return call->events.Saw(QStringLiteral("replaced")); });
    }
    bool TransferUnderWay(quint64 id) { return Find(id) && m_transferLeg != 0; }

private:
    struct Peer
    {
        QString user;
        KavroSIP::CSmartReference<KavroSIP::ICore> core;
        kstest::Recorder events { 4, true };
        KavroSIP::CSmartReference<KavroSIP::IAccount> account;
        size_t seenCalls = 0;
    };
    struct Call
    {
        kstest::CallRecorder events;
        KavroSIP::CSmartReference<KavroSIP::ICall> call;
    };

    SipWorld()
        : m_registrar({ { QStringLiteral("1001"), QStringLiteral("secret") },
                          { QStringLiteral("2002"), QStringLiteral("secret") },
                          { QStringLiteral("2003"), QStringLiteral("secret") },
                          { QStringLiteral("conference"), QStringLiteral("secret") } },
              QString::fromLatin1(Domain))
    {
    }
    ~SipWorld() { Close(); }

    static constexpr int Patience = 30000;

    static bool Until(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(Patience);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    /// The call's events once nothing new has come for a moment (the phone has its answer
    /// before the far end's stack thread has told us everything).
    static QStringList Quiet(Call *call)
    {
        QStringList events = call->events.Events();
        QDeadlineTimer deadline(Patience);
        for (int still = 0; still < 20 && !deadline.hasExpired(); ++still) {
            QTest::qWait(10);
            const QStringList now = call->events.Events();
            if (now != events) {
                events = now;
                still = 0;
            }
        }
        return events;
    }

    bool StartPeer(Peer *peer)
    {
        void *out = nullptr;
        if (kvsip_get_interface(KavroSIP::Iid::Factory, &out) != 0)
            return false;
        auto factory = KavroSIP::CSmartReference<KavroSIP::IFactory>::Adopt(
            static_cast<KavroSIP::IFactory *>(out));
        KavroSIP::CoreSettings settings {};
        settings.size = sizeof settings;
        peer->core =
            KavroSIP::CSmartReference<KavroSIP::ICore>::Adopt(factory->CreateCore(&settings));
        if (!peer->core)
            return false;
        const QByteArray user = peer->user.toLatin1();
        const QByteArray registrar = m_registrar.address().toLatin1();
        KavroSIP::AccountRecord record {};
        record.size = sizeof record;
        record.handler = &peer->events;
        record.userName = user.constData();
        record.password = "secret";
        record.registrar = registrar.constData();
        record.domain = Domain;
        record.registrationExpires = 300;
        record.secondTimerValue = 1;
        peer->account = KavroSIP::CSmartReference<KavroSIP::IAccount>::Adopt(
            peer->core->CreateAccount(&record));
        return peer->account && peer->account->Register() == 0 && Until([peer] {
            return peer->account->GetRegState() == KavroSIP::RegState::Registered;
        });
    }

    Peer *PeerOf(const QString &user)
    {
        for (auto &peer : m_peers) {
            if (peer->user == user)
                return peer.get();
        }
        return nullptr;
    }

    /// Takes in the calls the far ends were offered since; answers how many.
    int Collect()
    {
        int added = 0;
        for (auto &peer : m_peers) {
            const auto offered = peer->events.Calls();
            for (; peer->seenCalls < offered.size(); ++peer->seenCalls) {
                auto call = std::make_unique<Call>();
                call->call = offered[peer->seenCalls];
                call->call->SetEventHandler(&call->events);
                m_calls.push_back(std::move(call));
                ++added;
            }
        }
        return added;
    }

    Call *Find(quint64 id)
    {
        Collect();
        return id >= 1 && id <= m_calls.size() ? m_calls[id - 1].get() : nullptr;
    }

    bool Do(quint64 id, const std::function<int(KavroSIP::ICall *)> &action)
    {
        auto *call = Find(id);
        return call && action(call->call.Get()) == KavroSIP::Result::Ok;
    }

    static QString Text(KavroSIP::ICall *call, int (KavroSIP::ICall::*get)(char *, uint32_t))
    {
        char buffer[512] = {};
        return (call->*get)(buffer, sizeof buffer) == 0 ? QString::fromLatin1(buffer) : QString();
    }

    kstest::fakes::SipRegistrar m_registrar;
    std::vector<std::unique_ptr<Peer>> m_peers;
    std::vector<std::unique_ptr<Call>> m_calls;
    quint64 m_transferLeg = 0;
};

} // namespace phonetest
