#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

/// The stand-in program run as a separate process over TLS, its state, certificates and
/// configuration in a folder of the test.
class StandInProcess
{
public:
    /// extraArguments go to the program after the ones every start passes (e.g. "--sip").
    explicit StandInProcess(const QString &folder, const QStringList &extraArguments = {});
    ~StandInProcess();

    /// Starts it (on the port it had before, if any) and reads its configuration.
    bool Start();
    /// Ends it at once, as a crash would.
    void Kill();
    bool Restart();

    QUrl ChatUrl() const { return m_chat; }
    QList<QSslCertificate> Authorities() const { return m_authorities; }
    /// The demo account at index: its SIP id and password.
    QString SipId(int index) const;
    QString Password(int index) const;
    QString Account(int index) const;
    /// The demo person at index: name ("alice"), virtual-PBX login and password.
    QString Person(int index) const;
    QString Login(int index) const;
    QString LoginPassword(int index) const;
    int PeopleCount() const { return int(m_accounts.size()); }
    /// The operator's web services it hosts (addresses, authority file, demo login).
    QJsonObject Operator() const { return m_operator; }

private:
    QString m_folder;
    QStringList m_extraArguments;
    QProcess m_process;
    QUrl m_chat;
    QList<QSslCertificate> m_authorities;
    QJsonArray m_accounts;
    QJsonObject m_operator;
};
