#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QUdpSocket>

#include <deque>
#include <memory>
#include <vector>

namespace standin {

/// The exchange's conference bridge: a SIP user agent of its own on the stand-in's registrar
/// and proxy. It takes a call into a conference by calling both its sides with an INVITE that
/// replaces their dialog with each other (their phones answer it without ringing), calls each
/// member added, and mixes G.711 audio so that every leg hears all the others. When one leg
/// is left, the bridge ends it.
class ConferenceBridge : public QObject
{
    Q_OBJECT

public:
    /// The call to take over: its SIP dialog as the proxy relayed it.
    struct Dialog
    {
        QString callId;
        QString caller;
        QString callerTag;
        QString callee;
        QString calleeTag;
    };

    /// Sends as user:password of domain through proxy ("127.0.0.1:port").
    ConferenceBridge(QString user, QString password, QString domain, const QString &proxy,
        QObject *parent = nullptr);
    ~ConferenceBridge() override;

    /// False when no local port could be bound.
    bool Start();
    bool Holds(int conference) const;
    /// Both sides of dialog become legs of conference.
    void TakeOver(int conference, const Dialog &dialog);
    /// Calls number (a user of the domain) into conference.
    void Call(int conference, const QString &number);
    /// For the scenarios: the legs of conference (see the stand-in's route).
    QJsonArray Legs(int conference) const;

private:
    struct Leg;
    struct Message;

    Leg &NewLeg(int conference, const QString &number);
    void SendInvite(Leg &leg, const QByteArray &authorization = {});
    /// The credentials header line answering the proxy's challenge to leg's INVITE.
    QByteArray Authorization(const Message &response, const Leg &leg) const;
    void SendAck(Leg &leg);
    void SendBye(Leg &leg);
    void Send(const QByteArray &message);
    void ReadSip();
    void OnResponse(const Message &message);
    void OnRequest(const Message &message);
    void Reply(const Message &request, int status, const char *phrase, const QByteArray &body = {},
        const QByteArray &extra = {});
    void ReadMedia(Leg &leg);
    void Mix();
    void MixFrame(const std::vector<Leg *> &live);
    void Ended(Leg &leg);
    QByteArray Sdp(const Leg &leg, const QByteArray &direction) const;
    QByteArray InDialogHeaders(Leg &leg, const char *method, int cseq) const;
    Leg *Find(const QString &callId);
    void AckHeld(int conference);

    QString m_user;
    QString m_password;
    QString m_domain;
    QHostAddress m_proxyHost;
    quint16 m_proxyPort = 0;
    QUdpSocket m_sip;
    QTimer m_clock;
    QElapsedTimer m_sinceStart;
    qint64 m_framesMixed = 0;
    std::vector<std::unique_ptr<Leg>> m_legs;
};

} // namespace standin
