#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <QtPromise/QtPromise>

#include <settings/kssettings_export.h>

class QNetworkAccessManager;
class QNetworkReply;

/// Tells whether the internet can be reached through a given HTTP proxy: sends a GET to each
/// test address in turn through its own manager and stops at the first that answers.
/// The proxy of the rest of the program is never touched.
class KSSETTINGS_EXPORT ProxyTester : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QStringList testAddresses READ testAddresses WRITE setTestAddresses NOTIFY
            testAddressesChanged)
    Q_PROPERTY(QString hostName READ hostName WRITE setHostName NOTIFY hostNameChanged)
    Q_PROPERTY(quint16 port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(QString user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout NOTIFY timeoutChanged)

public:
    enum State {
        Idle = 0,
        Checking = 1,
    };
    Q_ENUM(State)

    enum Status {
        Ok = 0,
        AuthenticationRequired = 1,
        ProxyError = 2,
        Timeout = 3,
        OtherError = 4,
    };
    Q_ENUM(Status)

    static constexpr int DefaultTimeoutMs = 10000;

    explicit ProxyTester(QObject *parent = nullptr);
    explicit ProxyTester(const QStringList &testAddresses, QObject *parent = nullptr);
    ~ProxyTester() override;

    /// The public addresses tried when nothing else is configured.
    static QStringList defaultTestAddresses();

    /// One check with a tester of its own; resolves with the tester (never rejects), which
    /// stays alive until the continuations attached before the check ended have run.
    static QtPromise::QPromise<ProxyTester *> checkProxy(const QString &hostName, quint16 port,
        const QString &user, const QString &password,
        const QStringList &testAddresses = defaultTestAddresses());

    Status status() const { return m_status; }
    State state() const { return m_state; }
    QStringList testAddresses() const { return m_testAddresses; }
    QString hostName() const { return m_hostName; }
    quint16 port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    /// Milliseconds after which a request that has not finished is aborted.
    int timeout() const { return m_timeoutMs; }

    /// Maps a network error code to the status it stands for.
    static Status statusFor(int networkError);

public slots:
    void check();
    void check(const QString &hostName, quint16 port, const QString &user, const QString &password);
    void setTestAddresses(const QStringList &testAddresses);
    void setHostName(const QString &hostName);
    void setPort(quint16 port);
    void setUser(const QString &user);
    void setPassword(const QString &password);
    void setTimeout(int milliseconds);

signals:
    void finished(ProxyTester::Status status);
    void statusChanged(ProxyTester::Status status);
    void stateChanged(ProxyTester::State state);
    void testAddressesChanged(const QStringList &testAddresses);
    void hostNameChanged(const QString &hostName);
    void portChanged(quint16 port);
    void userChanged(const QString &user);
    void passwordChanged(const QString &password);
    void timeoutChanged(int timeout);

private slots:
    void requestFinished(QNetworkReply *reply);

private:
    void completeStep(Status status);
    void finishCheck(Status status);

    QNetworkAccessManager *m_manager;
    State m_state = Idle;
    Status m_status = Ok;
    QStringList m_testAddresses;
    QStringList m_pending;
    QString m_hostName;
    quint16 m_port = 0;
    QString m_user;
    QString m_password;
    int m_timeoutMs = DefaultTimeoutMs;
    // Replies of an earlier check carry an older number and are ignored.
    quint64 m_checkNumber = 0;
    int m_inFlight = 0;
};
