#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "kschat/ibalance.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::vpbx {
class IPersonalAccountUrlResolver;
}

namespace ks::login {
class Login;
}

namespace QmlApp {

/// The customer account's balance with its currency sign, and the top-up page, both as the
/// user's access rights allow. The balance comes from the chat session's profile. Pages make
/// their own ("BalanceManager {}").
class BalanceManager : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        bool balanceViewAvailable READ balanceViewAvailable NOTIFY balanceViewAvailableChanged)
    Q_PROPERTY(bool balanceReplenishAvailable READ balanceReplenishAvailable NOTIFY
            balanceReplenishAvailableChanged)
    Q_PROPERTY(QString balance READ balance NOTIFY balanceChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY currencyChanged)

public:
    explicit BalanceManager(QObject *parent = nullptr);
    BalanceManager(const ClientContext *context, QObject *parent);
    ~BalanceManager() override;

    void attachContext(const ClientContext *context) override;

    bool balanceViewAvailable() const { return m_viewAvailable; }
    bool balanceReplenishAvailable() const { return m_replenishAvailable; }
    QString balance() const { return m_balance; }
    QString currency() const { return m_currency; }

    Q_INVOKABLE void refreshBalance();
    Q_INVOKABLE virtual void replenishAccount();

    /// Two decimals after a point, a no-break space before each group of three digits.
    static QString FormatBalanceAmount(const QString &number);
    /// The sign of a currency code; an empty code is roubles, an unknown one stays.
    static QString GetCurrencySymbol(const QString &code);

signals:
    void balanceViewAvailableChanged();
    void balanceReplenishAvailableChanged();
    void balanceChanged();
    void currencyChanged();

protected:
    /// What the balance shows, for a stand-in with a fixed account.
    void Show(bool view, bool replenish, const QString &balance, const QString &currency);

private slots:
    void init();
    void setBalanceData(ks::chat::IBalance *balance);
    void onBalanceChanged();
    void onUserChanged();
    void onBalanceDataChanged();
    void onRegistered();
    void onUnregistered();
    void initUrlResolver();
    void onPersonalAccountUrlResolved(const QUrl &url);

private:
    void Attach();
    void SetFlags(bool view, bool replenish);
    void Open(const QUrl &url);

    HeldContext m_context;
    // Taken once when attached; the sign-in object lives as long as the client.
    QPointer<ks::login::Login> m_login;
    bool m_attached = false;
    bool m_viewAvailable = false;
    bool m_replenishAvailable = false;
    QString m_balance;
    QString m_currency;
    QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> m_resolver;
    QPointer<ks::chat::IBalance> m_balanceObject;
};

} // namespace QmlApp
