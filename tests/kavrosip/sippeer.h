#pragma once

// A far end written by hand over UDP on 127.0.0.1, for what a well-behaved SIP stack never
// sends: answers and offers that cannot carry a call, requests that lack what a dialog needs.

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QList>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QUdpSocket>
#include <QtTest/QTest>

namespace kstest::network {

/// One SIP message as text: its first line, its header lines as given, its body.
struct SipText
{
    QByteArray firstLine;
    QList<QByteArray> lines; // "Name: value", in order
    QByteArray body;

    static SipText Parse(const QByteArray &datagram)
    {
        SipText message;
        const int end = datagram.indexOf("\r\n\r\n");
        const QByteArray head = end < 0 ? datagram : datagram.left(end);
        message.body = end < 0 ? QByteArray() : datagram.mid(end + 4);
        const QList<QByteArray> lines = head.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (i == 0)
                message.firstLine = line;
            else if (!line.isEmpty())
                message.lines << line;
        }
        return message;
    }

    /// "INVITE", "ACK"... for a request, empty for a response.
    QByteArray Method() const
    {
        return firstLine.startsWith("SIP/") ? QByteArray() : firstLine.left(firstLine.indexOf(' '));
    }
    int Code() const
    {
        return firstLine.startsWith("SIP/") ? firstLine.split(' ').value(1).toInt() : 0;
    }
    /// The values of every line of a header (full or compact name), in order.
    QList<QByteArray> All(const QByteArray &name, const QByteArray &compact = {}) const
    {
        QList<QByteArray> values;
        for (const QByteArray &line : lines) {
            const int colon = line.indexOf(':');
            const QByteArray key = line.left(colon).trimmed().toLower();
            if (colon > 0 && (key == name.toLower() || (!compact.isEmpty() && key == compact)))
                values << line.mid(colon + 1).trimmed();
        }
        return values;
    }
    QByteArray Header(const QByteArray &name, const QByteArray &compact = {}) const
    {
        return All(name, compact).value(0);
    }
};

/// The far end: a UDP socket on 127.0.0.1 that sends what it is told and waits, boundedly,
/// for what comes back.
class SipPeer
{
public:
    SipPeer() { m_socket.bind(QHostAddress::LocalHost, 0); }

    quint16 Port() const { return m_socket.localPort(); }
    QByteArray HostPort() const { return "127.0.0.1:" + QByteArray::number(Port()); }

    void Send(const QByteArray &text, quint16 port)
    {
        m_socket.writeDatagram(text, QHostAddress::LocalHost, port);
    }

    /// The next message that pred accepts, within timeout; others are dropped (retransmissions
    /// of what was already seen among them). An empty message when none came.
    template<class Pred>
    SipText Await(Pred pred, int timeout = 20000)
    {
        QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired()) {
            while (m_socket.hasPendingDatagrams()) {
                QByteArray datagram(int(m_socket.pendingDatagramSize()), '\0');
                m_socket.readDatagram(datagram.data(), datagram.size());
                const SipText message = SipText::Parse(datagram);
                if (pred(message))
                    return message;
            }
            QTest::qWait(10);
        }
        return {};
    }
    SipText AwaitRequest(const QByteArray &method, int timeout = 20000)
    {
        return Await([&](const SipText &m) { return m.Method() == method; }, timeout);
    }
    /// The first final answer.
    SipText AwaitFinal(int timeout = 20000)
    {
        return Await([](const SipText &m) { return m.Code() >= 200; }, timeout);
    }

    /// A request to uri with the lines given (From, Call-ID, CSeq, Contact... as a test wants).
    QByteArray Request(const QByteArray &method, const QByteArray &uri,
        const QByteArray &extraLines, const QByteArray &contentType = {},
        const QByteArray &body = {}) const
    {
        QByteArray text = method + ' ' + uri + " SIP/2.0\r\n";
        text += "Via: SIP/2.0/UDP " + HostPort() + ";rport;branch=z9hG4bK" + Token() + "\r\n";
        text += "Max-Forwards: 70\r\n";
        text += "To: <" + uri + ">\r\n";
        text += extraLines;
        if (!contentType.isEmpty())
            text += "Content-Type: " + contentType + "\r\n";
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        return text;
    }

    /// The usual lines a new INVITE carries; tests leave one out.
    QByteArray FromLine(const QByteArray &user) const
    {
        return "From: <sip:" + user + "@" + HostPort() + ">;tag=" + Token() + "\r\n";
    }
    QByteArray ContactLine(const QByteArray &user) const
    {
        return "Contact: <sip:" + user + "@" + HostPort() + ">\r\n";
    }
    static QByteArray CallIdLine() { return "Call-ID: " + Token() + "@peer\r\n"; }

    /// An answer to request, with a tag of ours in To and our Contact.
    QByteArray Answer(const SipText &request, int code, const QByteArray &user,
        const QByteArray &contentType = {}, const QByteArray &body = {})
    {
        QByteArray text = "SIP/2.0 " + QByteArray::number(code) + " Whatever\r\n";
        for (const QByteArray &via : request.All("via", "v"))
            text += "Via: " + via + "\r\n";
        for (const QByteArray &route : request.All("record-route"))
            text += "Record-Route: " + route + "\r\n";
        text += "From: " + request.Header("from", "f") + "\r\n";
        QByteArray to = request.Header("to", "t");
        if (!to.contains(";tag="))
            to += ";tag=" + m_tag;
        text += "To: " + to + "\r\n";
        text += "Call-ID: " + request.Header("call-id", "i") + "\r\n";
        text += "CSeq: " + request.Header("cseq") + "\r\n";
        if (request.Method() == "INVITE")
            text += "Contact: <sip:" + user + "@" + HostPort() + ">\r\n";
        if (!contentType.isEmpty())
            text += "Content-Type: " + contentType + "\r\n";
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        return text;
    }
    /// Answers request back to where it came from (its top Via).
    void Reply(const SipText &request, int code, const QByteArray &user,
        const QByteArray &contentType = {}, const QByteArray &body = {})
    {
        const QByteArray via = request.Header("via", "v");
        const QByteArray sentBy = via.mid(via.indexOf(' ') + 1).split(';').value(0).trimmed();
        Send(Answer(request, code, user, contentType, body),
            quint16(sentBy.split(':').value(1).toUInt()));
    }

    /// Registers user at the registrar's port with digest credentials; false when that fails.
    bool Register(quint16 registrar, const QByteArray &user, const QByteArray &password,
        const QByteArray &domain)
    {
        const QByteArray uri = "sip:" + domain;
        const QByteArray callId = CallIdLine();
        auto request = [&](int cseq, const QByteArray &authorization) {
            QByteArray text = "REGISTER " + uri + " SIP/2.0\r\n";
            text += "Via: SIP/2.0/UDP " + HostPort() + ";rport;branch=z9hG4bK" + Token() + "\r\n";
            text += "Max-Forwards: 70\r\nFrom: <sip:" + user + "@" + domain + ">;tag=" + m_tag +
                "\r\nTo: <sip:" + user + "@" + domain + ">\r\n" + callId +
                "CSeq: " + QByteArray::number(cseq) + " REGISTER\r\n" + ContactLine(user) +
                "Expires: 300\r\n" + authorization + "Content-Length: 0\r\n\r\n";
            return text;
        };
        Send(request(1, {}), registrar);
        SipText challenge = AwaitFinal();
        if (challenge.Code() == 200)
            return true;
        const QByteArray header = challenge.Header("www-authenticate");
        if (challenge.Code() != 401 || header.isEmpty())
            return false;
        auto param = [&](const QByteArray &name) {
            const int at = header.indexOf(name + "=\"");
            if (at < 0)
                return QByteArray();
            const int start = at + name.size() + 2;
            return header.mid(start, header.indexOf('"', start) - start);
        };
        const QByteArray realm = param("realm"), nonce = param("nonce");
        auto md5 = [](const QByteArray &text) {
            return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
        };
        const QByteArray ha1 = md5(user + ':' + realm + ':' + password);
        const QByteArray ha2 = md5("REGISTER:" + uri);
        QByteArray authorization = "Authorization: Digest username=\"" + user + "\", realm=\"" +
            realm + "\", nonce=\"" + nonce + "\", uri=\"" + uri + "\", algorithm=MD5, response=\"";
        if (header.contains("qop=")) {
            const QByteArray cnonce = Token();
            authorization += md5(ha1 + ':' + nonce + ":00000001:" + cnonce + ":auth:" + ha2) +
                "\", qop=auth, nc=00000001, cnonce=\"" + cnonce + "\"\r\n";
        } else {
            authorization += md5(ha1 + ':' + nonce + ':' + ha2) + "\"\r\n";
        }
        Send(request(2, authorization), registrar);
        return AwaitFinal().Code() == 200;
    }

    static QByteArray Token()
    {
        return QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    }

private:
    QUdpSocket m_socket;
    QByteArray m_tag = Token();
};

} // namespace kstest::network
