#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpSocket>

namespace standin {

/// The exchange's conference bridge: a SIP user agent of its own (Debian's baresip, driven
/// over its JSON control port) registered on the stand-in's registrar, which calls each
/// member added to a conference. Commands given before its control port opens wait for it.
class ConferenceBridge : public QObject
{
    Q_OBJECT

public:
    explicit ConferenceBridge(QObject *parent = nullptr);
    ~ConferenceBridge() override;

    /// Whether baresip and the modules the bridge loads are installed here.
    static bool IsInstalled();

    /// Starts the agent as the account user:password of domain, through the registrar
    /// ("127.0.0.1:port"); false with error when it could not start. What it says goes to
    /// this program's own output.
    bool Start(const QString &user, const QString &password, const QString &domain,
        const QString &registrar, QString &error);
    void Stop();

    /// Calls the member's number (the user part of an address of the domain).
    void Call(const QString &number);

private:
    void Send(const QString &command, const QString &params);
    void Flush();

    QTemporaryDir m_folder;
    QString m_domain;
    quint16 m_controlPort = 0;
    QProcess m_process;
    QTcpSocket m_control;
    QTimer m_connect;
    QList<QByteArray> m_pending;
    int m_token = 0;
};

} // namespace standin
