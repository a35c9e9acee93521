#include "conferencebridge.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>
#include <QtNetwork/QNetworkDatagram>

#include <algorithm>
#include <array>

namespace standin {

namespace {

const int FrameSamples = 160; // 20 ms at 8 kHz
const size_t PlayFrom = 3 * FrameSamples;
const size_t MaxQueued = 10 * FrameSamples; // what a leg's audio may pile up to
const int PayloadPcmu = 0;
const int PayloadPcma = 8;

QByteArray Random()
{
    return QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

qint16 FromMuLaw(quint8 value)
{
    value = ~value;
    const int exponent = (value >> 4) & 0x07;
    int sample = (((value & 0x0f) << 3) + 0x84) << exponent;
    sample -= 0x84;
    return qint16((value & 0x80) ? -sample : sample);
}

quint8 ToMuLaw(int sample)
{
    const int bias = 0x84;
    const int sign = sample < 0 ? 0x80 : 0;
    int magnitude = std::min(std::abs(sample), 32635) + bias;
    int exponent = 7;
    for (int mask = 0x4000; !(magnitude & mask) && exponent > 0; mask >>= 1)
        --exponent;
    const int mantissa = (magnitude >> (exponent + 3)) & 0x0f;
    return quint8(~(sign | (exponent << 4) | mantissa));
}

qint16 FromALaw(quint8 value)
{
    value ^= 0x55;
    const int exponent = (value >> 4) & 0x07;
    int sample = (value & 0x0f) << 4;
    sample = exponent == 0 ? sample + 8 : (sample + 0x108) << (exponent - 1);
    return qint16((value & 0x80) ? sample : -sample);
}

quint8 ToALaw(int sample)
{
    const int sign = sample >= 0 ? 0x80 : 0;
    int magnitude = std::min(std::abs(sample), 32767) >> 3;
    int exponent = 0;
    if (magnitude >= 0x20) {
        exponent = 1;
        while (magnitude >= 0x40 && exponent < 7) {
            magnitude >>= 1;
            ++exponent;
        }
        magnitude &= 0x1f;
        magnitude >>= 1;
    } else {
        magnitude >>= 1;
    }
    return quint8((sign | (exponent << 4) | (magnitude & 0x0f)) ^ 0x55);
}

QByteArray Md5(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// The value of one parameter of a Digest challenge.
QByteArray ChallengeParameter(const QByteArray &challenge, const char *name)
{
    const QRegularExpression pattern(
        QStringLiteral("%1=(?:\"([^\"]*)\"|([^,\\s]*))").arg(QLatin1String(name)),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromUtf8(challenge));
    if (!match.hasMatch())
        return {};
    return (match.capturedLength(1) ? match.captured(1) : match.captured(2)).toUtf8();
}

// The tag parameter of a From or To value.
QString TagOf(const QByteArray &value)
{
    static const QRegularExpression tag(QStringLiteral(";\\s*tag=([^;>\\s]+)"));
    return tag.match(QString::fromUtf8(value)).captured(1);
}

// The address inside the angle brackets of a Contact value, or the value itself.
QByteArray UriOf(const QByteArray &value)
{
    const int open = value.indexOf('<');
    const int close = value.indexOf('>', open + 1);
    if (open >= 0 && close > open)
        return value.mid(open + 1, close - open - 1);
    return value.split(';').constFirst().trimmed();
}

} // namespace

struct ConferenceBridge::Message
{
    bool request = false;
    QByteArray method; // of a request, or of the CSeq of a response
    QByteArray uri;
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    QByteArray Header(const char *name, const char *compact = nullptr) const
    {
        for (const auto &header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0 ||
                (compact && header.first.compare(compact, Qt::CaseInsensitive) == 0))
                return header.second;
        }
        return {};
    }
    QList<QByteArray> All(const char *name, const char *compact = nullptr) const
    {
        QList<QByteArray> values;
        for (const auto &header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0 ||
                (compact && header.first.compare(compact, Qt::CaseInsensitive) == 0))
                values.append(header.second);
        }
        return values;
    }

    static bool Parse(const QByteArray &datagram, Message &message)
    {
        const int end = datagram.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QList<QByteArray> lines = datagram.left(end).split('\n');
        const QList<QByteArray> first = lines.constFirst().trimmed().split(' ');
        if (first.size() < 3)
            return false;
        message.request = !first.at(0).startsWith("SIP/");
        if (message.request) {
            message.method = first.at(0);
            message.uri = first.at(1);
        } else {
            message.status = first.at(1).toInt();
        }
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Via and Record-Route may carry several values on one line.
            if (name.compare("Via", Qt::CaseInsensitive) == 0 || name == "v" ||
                name.compare("Record-Route", Qt::CaseInsensitive) == 0) {
                for (const QByteArray &part : value.split(','))
                    message.headers.append({ name, part.trimmed() });
            } else {
                message.headers.append({ name, value });
            }
        }
        message.body = datagram.mid(end + 4);
        if (!message.request)
            message.method = message.Header("CSeq").split(' ').value(1);
        return true;
    }
};

struct ConferenceBridge::Leg
{
    int conference = 0;
    QString number;
    QByteArray callId = Random() + "@bridge";
    QByteArray localTag = Random();
    QByteArray remoteTag;
    QByteArray requestUri;
    QByteArray remoteTarget;
    QList<QByteArray> routeSet;
    QByteArray replaces;
    QByteArray branch;
    int cseq = 1;
    bool authorized = false;
    bool answered = false;
    bool acked = false;
    bool ended = false;
    // Held back until every leg taken over at once has answered: acknowledging one lets
    // that phone end its old dialog with the other, which must have taken its INVITE first.
    bool holdAck = false;
    bool playing = false;
    QUdpSocket rtp;
    QHostAddress rtpHost;
    quint16 rtpPort = 0;
    int payload = PayloadPcmu;
    std::deque<qint16> heard;
    quint16 sequence = quint16(QRandomGenerator::global()->generate());
    quint32 timestamp = QRandomGenerator::global()->generate();
    quint32 ssrc = QRandomGenerator::global()->generate();
    int received = 0;
    int sent = 0;
    int underruns = 0;
    int dropped = 0;
};

ConferenceBridge::ConferenceBridge(
    QString user, QString password, QString domain, const QString &proxy, QObject *parent)
    : QObject(parent)
    , m_user(std::move(user))
    , m_password(std::move(password))
    , m_domain(std::move(domain))
    , m_proxyHost(proxy.section(QLatin1Char(':'), 0, 0))
    , m_proxyPort(quint16(proxy.section(QLatin1Char(':'), 1).toUInt()))
{
    connect(&m_sip, &QUdpSocket::readyRead, this, &ConferenceBridge::ReadSip);
    m_clock.setTimerType(Qt::PreciseTimer);
    m_clock.setInterval(20);
    connect(&m_clock, &QTimer::timeout, this, &ConferenceBridge::Mix);
}

ConferenceBridge::~ConferenceBridge()
{
    for (auto &leg : m_legs) {
        if (leg->answered && !leg->ended)
            SendBye(*leg);
    }
}

bool ConferenceBridge::Start()
{
    return m_sip.bind(QHostAddress::LocalHost, 0);
}

bool ConferenceBridge::Holds(int conference) const
{
    return std::any_of(m_legs.cbegin(), m_legs.cend(),
        [conference](const auto &leg) { return leg->conference == conference && !leg->ended; });
}

ConferenceBridge::Leg &ConferenceBridge::NewLeg(int conference, const QString &number)
{
    auto leg = std::make_unique<Leg>();
    leg->conference = conference;
    leg->number = number;
    leg->requestUri = QStringLiteral("sip:%1@%2").arg(number, m_domain).toUtf8();
    Leg *raw = leg.get();
    leg->rtp.bind(QHostAddress::LocalHost, 0);
    connect(&leg->rtp, &QUdpSocket::readyRead, this, [this, raw] { ReadMedia(*raw); });
    m_legs.push_back(std::move(leg));
    if (!m_clock.isActive()) {
        m_sinceStart.start();
        m_framesMixed = 0;
        m_clock.start();
    }
    return *raw;
}

void ConferenceBridge::TakeOver(int conference, const Dialog &dialog)
{
    // Each side is told the dialog as it knows it: its own tag is the To tag.
    Leg &caller = NewLeg(conference, dialog.caller);
    caller.replaces = dialog.callId.toUtf8() + ";to-tag=" + dialog.callerTag.toUtf8() +
        ";from-tag=" + dialog.calleeTag.toUtf8();
    Leg &callee = NewLeg(conference, dialog.callee);
    callee.replaces = dialog.callId.toUtf8() + ";to-tag=" + dialog.calleeTag.toUtf8() +
        ";from-tag=" + dialog.callerTag.toUtf8();
    for (Leg *leg : { &caller, &callee }) {
        leg->holdAck = true;
        SendInvite(*leg);
    }
}

void ConferenceBridge::Call(int conference, const QString &number)
{
    SendInvite(NewLeg(conference, number));
}

QJsonArray ConferenceBridge::Legs(int conference) const
{
    QJsonArray legs;
    for (const auto &leg : m_legs) {
        if (leg->conference == conference)
            legs.append(QJsonObject { { QStringLiteral("number"), leg->number },
                { QStringLiteral("answered"), leg->answered },
                { QStringLiteral("ended"), leg->ended },
                { QStringLiteral("received"), leg->received },
                { QStringLiteral("sent"), leg->sent },
                { QStringLiteral("underruns"), leg->underruns },
                { QStringLiteral("dropped"), leg->dropped } });
    }
    return legs;
}

QByteArray ConferenceBridge::Sdp(const Leg &leg, const QByteArray &direction) const
{
    const QByteArray port = QByteArray::number(leg.rtp.localPort());
    return "v=0\r\no=- " + leg.localTag +
        " 1 IN IP4 127.0.0.1\r\ns=-\r\nc=IN IP4 127.0.0.1\r\n"
        "t=0 0\r\nm=audio " +
        port +
        " RTP/AVP 0 8 101\r\na=rtpmap:0 PCMU/8000\r\na=rtpmap:8 PCMA/8000\r\n"
        "a=rtpmap:101 telephone-event/8000\r\na=fmtp:101 0-15\r\na=ptime:20\r\na=" +
        direction + "\r\n";
}

void ConferenceBridge::SendInvite(Leg &leg, const QByteArray &authorization)
{
    leg.branch = "z9hG4bK" + Random();
    const QByteArray local = QByteArray::number(m_sip.localPort());
    const QByteArray body = Sdp(leg, "sendrecv");
    QByteArray message = "INVITE " + leg.requestUri +
        " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + local + ";branch=" + leg.branch +
        ";rport\r\nMax-Forwards: 70\r\n"
        "From: \"Конференция\" <sip:" +
        m_user.toUtf8() + '@' + m_domain.toUtf8() + ">;tag=" + leg.localTag + "\r\nTo: <" +
        leg.requestUri + ">\r\nCall-ID: " + leg.callId +
        "\r\nCSeq: " + QByteArray::number(leg.cseq) +
        " INVITE\r\nContact: <sip:" + m_user.toUtf8() + "@127.0.0.1:" + local +
        ">\r\nAllow: INVITE, ACK, BYE, CANCEL, OPTIONS, INFO, NOTIFY\r\n";
    if (!leg.replaces.isEmpty())
        message += "Replaces: " + leg.replaces + "\r\nRequire: replaces\r\n";
    message += authorization;
    message +=
        "Content-Type: application/sdp\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\n\r\n" + body;
    Send(message);
}

QByteArray ConferenceBridge::InDialogHeaders(Leg &leg, const char *method, int cseq) const
{
    QByteArray headers = QByteArray(method) + ' ' + leg.remoteTarget +
        " SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:" + QByteArray::number(m_sip.localPort()) +
        ";branch=z9hG4bK" + Random() + ";rport\r\nMax-Forwards: 70\r\n";
    for (const QByteArray &route : leg.routeSet)
        headers += "Route: " + route + "\r\n";
    headers += "From: \"Конференция\" <sip:" + m_user.toUtf8() + '@' + m_domain.toUtf8() +
        ">;tag=" + leg.localTag + "\r\nTo: <" + leg.requestUri + ">;tag=" + leg.remoteTag +
        "\r\nCall-ID: " + leg.callId + "\r\nCSeq: " + QByteArray::number(cseq) + ' ' + method +
        "\r\nContent-Length: 0\r\n\r\n";
    return headers;
}

void ConferenceBridge::SendAck(Leg &leg)
{
    leg.acked = true;
    Send(InDialogHeaders(leg, "ACK", leg.cseq));
}

void ConferenceBridge::SendBye(Leg &leg)
{
    leg.ended = true;
    Send(InDialogHeaders(leg, "BYE", ++leg.cseq));
}

void ConferenceBridge::Send(const QByteArray &message)
{
    m_sip.writeDatagram(message, m_proxyHost, m_proxyPort);
}

void ConferenceBridge::ReadSip()
{
    while (m_sip.hasPendingDatagrams()) {
        const QByteArray datagram = m_sip.receiveDatagram().data();
        Message message;
        if (!Message::Parse(datagram, message))
            continue;
        if (message.request)
            OnRequest(message);
        else
            OnResponse(message);
    }
}

ConferenceBridge::Leg *ConferenceBridge::Find(const QString &callId)
{
    const auto found = std::find_if(m_legs.begin(), m_legs.end(),
        [&callId](const auto &leg) { return leg->callId == callId.toUtf8(); });
    return found == m_legs.end() ? nullptr : found->get();
}

void ConferenceBridge::OnResponse(const Message &response)
{
    Leg *leg = Find(QString::fromUtf8(response.Header("Call-ID", "i")));
    if (!leg || response.method != "INVITE" || response.status < 200)
        return;
    if (response.status >= 300) {
        // A refusal is acknowledged in its own transaction.
        const QByteArray via = response.Header("Via", "v");
        Send("ACK " + leg->requestUri + " SIP/2.0\r\nVia: " + via +
            "\r\nMax-Forwards: 70\r\nFrom: " + response.Header("From", "f") +
            "\r\nTo: " + response.Header("To", "t") + "\r\nCall-ID: " + leg->callId +
            "\r\nCSeq: " + QByteArray::number(leg->cseq) + " ACK\r\nContent-Length: 0\r\n\r\n");
        const bool challenge = response.status == 401 || response.status == 407;
        if (!challenge || leg->authorized || leg->answered) {
            if (!leg->answered)
                Ended(*leg);
            return;
        }
        leg->authorized = true;
        const QByteArray authorization = Authorization(response, *leg);
        ++leg->cseq;
        SendInvite(*leg, authorization);
        return;
    }
    if (leg->answered) {
        // The phone did not hear the acknowledgement: it says so again.
        if (leg->acked)
            SendAck(*leg);
        return;
    }
    leg->answered = true;
    leg->remoteTag = TagOf(response.Header("To", "t")).toUtf8();
    leg->remoteTarget = UriOf(response.Header("Contact", "m"));
    QList<QByteArray> routes = response.All("Record-Route");
    std::reverse(routes.begin(), routes.end());
    leg->routeSet = routes;
    static const QRegularExpression media(QStringLiteral("m=audio (\\d+) [^ ]+ (\\d+)"));
    static const QRegularExpression address(QStringLiteral("c=IN IP4 ([0-9.]+)"));
    const QString sdp = QString::fromUtf8(response.body);
    const auto found = media.match(sdp);
    leg->rtpPort = quint16(found.captured(1).toUInt());
    leg->payload = found.captured(2).toInt() == PayloadPcma ? PayloadPcma : PayloadPcmu;
    leg->rtpHost = QHostAddress(address.match(sdp).captured(1));
    if (leg->holdAck)
        AckHeld(leg->conference);
    else
        SendAck(*leg);
}

QByteArray ConferenceBridge::Authorization(const Message &response, const Leg &leg) const
{
    const QByteArray header =
        response.Header(response.status == 407 ? "Proxy-Authenticate" : "WWW-Authenticate");
    const QByteArray realm = ChallengeParameter(header, "realm");
    const QByteArray nonce = ChallengeParameter(header, "nonce");
    const QByteArray opaque = ChallengeParameter(header, "opaque");
    const bool qop = ChallengeParameter(header, "qop").contains("auth");
    const QByteArray user = m_user.toUtf8();
    const QByteArray ha1 = Md5(user + ':' + realm + ':' + m_password.toUtf8());
    const QByteArray ha2 = Md5("INVITE:" + leg.requestUri);
    const QByteArray cnonce = Random();
    const QByteArray digest = qop ? Md5(ha1 + ':' + nonce + ":00000001:" + cnonce + ":auth:" + ha2)
                                  : Md5(ha1 + ':' + nonce + ':' + ha2);
    QByteArray authorization = (response.status == 407 ? "Proxy-Authorization" : "Authorization") +
        QByteArray(": Digest username=\"") + user + "\", realm=\"" + realm + "\", nonce=\"" +
        nonce + "\", uri=\"" + leg.requestUri + "\", response=\"" + digest + "\", algorithm=MD5";
    if (qop)
        authorization += ", qop=auth, nc=00000001, cnonce=\"" + cnonce + '"';
    if (!opaque.isEmpty())
        authorization += ", opaque=\"" + opaque + '"';
    return authorization + "\r\n";
}

void ConferenceBridge::AckHeld(int conference)
{
    bool waiting = false;
    for (const auto &leg : m_legs) {
        if (leg->conference == conference && leg->holdAck && !leg->answered && !leg->ended)
            waiting = true;
    }
    if (waiting)
        return;
    for (auto &leg : m_legs) {
        if (leg->conference == conference && leg->holdAck && leg->answered && !leg->acked) {
            leg->holdAck = false;
            SendAck(*leg);
        }
    }
}

void ConferenceBridge::OnRequest(const Message &request)
{
    if (request.method == "ACK")
        return;
    Leg *leg = Find(QString::fromUtf8(request.Header("Call-ID", "i")));
    if (!leg) {
        Reply(request, 481, "Call/Transaction Does Not Exist");
        return;
    }
    if (request.method == "BYE") {
        Reply(request, 200, "OK");
        leg->ended = true;
        Ended(*leg);
        return;
    }
    if (request.method == "INVITE") {
        // Hold and resume: the phone's new offer, answered in kind.
        static const QRegularExpression media(QStringLiteral("m=audio (\\d+)"));
        const QString sdp = QString::fromUtf8(request.body);
        if (const auto found = media.match(sdp); found.hasMatch())
            leg->rtpPort = quint16(found.captured(1).toUInt());
        QByteArray direction = "sendrecv";
        if (sdp.contains(QLatin1String("a=sendonly")))
            direction = "recvonly";
        else if (sdp.contains(QLatin1String("a=inactive")))
            direction = "inactive";
        Reply(request, 200, "OK", Sdp(*leg, direction),
            "Contact: <sip:" + m_user.toUtf8() + "@127.0.0.1:" +
                QByteArray::number(m_sip.localPort()) + ">\r\nContent-Type: application/sdp\r\n");
        return;
    }
    Reply(request, 200, "OK");
}

void ConferenceBridge::Reply(const Message &request, int status, const char *phrase,
    const QByteArray &body, const QByteArray &extra)
{
    QByteArray reply = "SIP/2.0 " + QByteArray::number(status) + ' ' + phrase + "\r\n";
    for (const QByteArray &via : request.All("Via", "v"))
        reply += "Via: " + via + "\r\n";
    if (request.method == "INVITE" && status < 300) {
        for (const QByteArray &route : request.All("Record-Route"))
            reply += "Record-Route: " + route + "\r\n";
    }
    reply += "From: " + request.Header("From", "f") + "\r\nTo: " + request.Header("To", "t") +
        "\r\nCall-ID: " + request.Header("Call-ID", "i") + "\r\nCSeq: " + request.Header("CSeq") +
        "\r\n" + extra + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    Send(reply);
}

void ConferenceBridge::ReadMedia(Leg &leg)
{
    while (leg.rtp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = leg.rtp.receiveDatagram();
        const QByteArray packet = datagram.data();
        if (packet.size() < 12 || (quint8(packet[0]) >> 6) != 2 || leg.ended)
            continue;
        // Symmetric media: answer where the phone sends from.
        leg.rtpHost = datagram.senderAddress();
        leg.rtpPort = quint16(datagram.senderPort());
        const int payload = quint8(packet[1]) & 0x7f;
        if (payload != PayloadPcmu && payload != PayloadPcma)
            continue;
        int offset = 12 + 4 * (quint8(packet[0]) & 0x0f);
        if ((quint8(packet[0]) & 0x10) && packet.size() >= offset + 4)
            offset += 4 + 4 * ((quint8(packet[offset + 2]) << 8) | quint8(packet[offset + 3]));
        int end = int(packet.size());
        if (quint8(packet[0]) & 0x20)
            end -= quint8(packet[end - 1]);
        ++leg.received;
        for (int i = offset; i < end; ++i) {
            const quint8 value = quint8(packet[i]);
            leg.heard.push_back(payload == PayloadPcmu ? FromMuLaw(value) : FromALaw(value));
        }
        while (leg.heard.size() > MaxQueued) {
            leg.heard.pop_front();
            ++leg.dropped;
        }
    }
}

void ConferenceBridge::Mix()
{
    std::vector<Leg *> live;
    for (auto &leg : m_legs) {
        if (leg->answered && !leg->ended && leg->rtpPort != 0)
            live.push_back(leg.get());
    }
    if (live.empty())
        return;
    // Frames go out at the wall clock's pace, whatever the timer's lateness.
    const qint64 due = m_sinceStart.elapsed() / 20;
    if (due - m_framesMixed > 10)
        m_framesMixed = due - 1;
    for (; m_framesMixed < due; ++m_framesMixed)
        MixFrame(live);
}

void ConferenceBridge::MixFrame(const std::vector<Leg *> &live)
{
    std::vector<std::array<int, FrameSamples>> frames(live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        Leg &leg = *live[i];
        // A leg plays from a little store of its audio, so that packets arriving unevenly
        // come out evenly; it waits again when the store runs dry.
        if (leg.heard.size() >= PlayFrom)
            leg.playing = true;
        for (int s = 0; s < FrameSamples; ++s) {
            if (!leg.playing || leg.heard.empty()) {
                if (leg.playing)
                    ++leg.underruns;
                leg.playing = false;
                frames[i][s] = 0;
                continue;
            }
            frames[i][s] = leg.heard.front();
            leg.heard.pop_front();
        }
    }
    for (size_t i = 0; i < live.size(); ++i) {
        Leg &leg = *live[i];
        QByteArray packet(12 + FrameSamples, '\0');
        packet[0] = char(0x80);
        packet[1] = char(leg.payload);
        qToBigEndian(leg.sequence++, packet.data() + 2);
        qToBigEndian(leg.timestamp, packet.data() + 4);
        qToBigEndian(leg.ssrc, packet.data() + 8);
        leg.timestamp += FrameSamples;
        // Each leg hears the others of its conference, not itself.
        for (int s = 0; s < FrameSamples; ++s) {
            int sum = 0;
            for (size_t j = 0; j < live.size(); ++j) {
                if (j != i && live[j]->conference == leg.conference)
                    sum += frames[j][s];
            }
            sum = std::clamp(sum, -32768, 32767);
            packet[12 + s] = char(leg.payload == PayloadPcmu ? ToMuLaw(sum) : ToALaw(sum));
        }
        leg.rtp.writeDatagram(packet, leg.rtpHost, leg.rtpPort);
        ++leg.sent;
    }
}

void ConferenceBridge::Ended(Leg &leg)
{
    leg.ended = true;
    leg.rtp.close();
    // A side refused while the call was taken over: the other may be acknowledged now.
    AckHeld(leg.conference);
    std::vector<Leg *> rest;
    for (auto &other : m_legs) {
        if (other->conference == leg.conference && !other->ended)
            rest.push_back(other.get());
    }
    // One member alone is no conference: the bridge lets them go.
    if (rest.size() == 1 && rest.front()->answered) {
        SendBye(*rest.front());
        rest.front()->rtp.close();
    }
}

} // namespace standin
