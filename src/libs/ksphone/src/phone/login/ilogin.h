#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QNetworkRequest>

#include "phone/ksphoneexport.h"

class QNetworkReply;

namespace ks::phone {

/// The SIP login the client's login drives.
class KSPHONE_EXPORT ILogin : public QObject
{
    Q_OBJECT

public:
    ILogin();
    ~ILogin() override;

    /// The user part and the host joined by "@".
    virtual QString UserID() const = 0;
    virtual QString GetPassword() const = 0;
    virtual bool IsRegistered() const = 0;
    virtual bool GetAccountOption() const = 0;
    virtual void EnableAccountOption() = 0;

public slots:
    virtual void Login(const QString &sipId, const QString &password) = 0;
    virtual void Logout() = 0;
    /// Registers again while registered; does nothing otherwise.
    virtual void RefreshRegistration() = 0;

signals:
    void initializing();
    void registering();
    void registered();
    void unregistering();
    void unregistered();
    void authFailed(int error, QString status);
    void registerFailed(int error, QString status);
    void requestStarted(QNetworkRequest request);
    void requestFinished(const QNetworkReply *reply);
};

} // namespace ks::phone
