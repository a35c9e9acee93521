#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

class NetworkSettings;

namespace QmlApp {

/// The Network page: the HTTP proxy. Edits stay pending until every field is valid; then the
/// Network group is committed and the proxy applies to the network access at once.
class NetworkPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool proxyEnabled READ proxyEnabled WRITE setProxyEnabled NOTIFY proxyEnabledChanged)
    Q_PROPERTY(QString proxyHost READ proxyHost WRITE setProxyHost NOTIFY proxyHostChanged)
    Q_PROPERTY(QString proxyPort READ proxyPort WRITE setProxyPort NOTIFY proxyPortChanged)
    Q_PROPERTY(bool authenticationEnabled READ authenticationEnabled WRITE setAuthenticationEnabled
            NOTIFY authenticationEnabledChanged)
    Q_PROPERTY(QString proxyUser READ proxyUser WRITE setProxyUser NOTIFY proxyUserChanged)
    Q_PROPERTY(
        QString proxyPassword READ proxyPassword WRITE setProxyPassword NOTIFY proxyPasswordChanged)
    Q_PROPERTY(bool checkingConnection READ checkingConnection NOTIFY checkingConnectionChanged)
    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY errorsChanged)
    Q_PROPERTY(bool hostError READ hostError NOTIFY errorsChanged)
    Q_PROPERTY(bool portError READ portError NOTIFY errorsChanged)
    Q_PROPERTY(bool userError READ userError NOTIFY errorsChanged)
    Q_PROPERTY(bool passwordError READ passwordError NOTIFY errorsChanged)

public:
    explicit NetworkPageHandler(QObject *parent = nullptr);
    explicit NetworkPageHandler(const ClientContext *context, QObject *parent = nullptr);

    bool proxyEnabled() const;
    void setProxyEnabled(bool on);
    QString proxyHost() const;
    void setProxyHost(const QString &host);
    /// The port as text: empty while none is set.
    QString proxyPort() const;
    void setProxyPort(const QString &port);
    bool authenticationEnabled() const;
    void setAuthenticationEnabled(bool on);
    QString proxyUser() const;
    void setProxyUser(const QString &user);
    QString proxyPassword() const;
    void setProxyPassword(const QString &password);

    bool checkingConnection() const { return m_checkingConnection; }
    bool hasErrors() const { return !canSave(); }
    bool hostError() const;
    bool portError() const;
    bool userError() const;
    bool passwordError() const;

    /// Tries the entered proxy without storing it; answers with noError() or testError().
    Q_INVOKABLE void checkConnection();
    Q_INVOKABLE bool canSave() const;
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void refreshData();

signals:
    void proxyEnabledChanged();
    void proxyHostChanged();
    void proxyPortChanged();
    void authenticationEnabledChanged();
    void proxyUserChanged();
    void proxyPasswordChanged();
    void noError();
    void testError(const QString &error);
    void checkingConnectionChanged();
    void errorsChanged();
    void hostErrorChanged();
    void portErrorChanged();
    void userErrorChanged();
    void passwordErrorChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    using Signal = void (NetworkPageHandler::*)();

    NetworkSettings *section() const;
    bool readBool(const QString &key) const;
    QString readText(const QString &key) const;
    bool needsAuthentication() const;
    void write(const QString &key, const QVariant &value, Signal changed);
    void reportTest(int status);
    void setChecking(bool on);

    HeldContext m_context;
    bool m_checkingConnection = false;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
