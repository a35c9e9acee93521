#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"

#include <kschat/types.h>

class QTimer;

namespace ks::phone {
class ILogin;
}

namespace ks::login {

class ILoginHost;

/// Keeps the SRTP setting in step with the service while the user is signed in: asks the chat
/// session 1 s after creation and then every ten minutes whether SIP media must be encrypted.
class LIBKS_EXPORT SRTPSettingsMonitor : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFirstCheckMs = 1000;
    static constexpr int kPeriodMs = 600000;

    SRTPSettingsMonitor(const ks::chat::ISessionPtr &session,
        const QSharedPointer<ks::phone::ILogin> &engineLogin, ILoginHost *host);
    ~SRTPSettingsMonitor() override;

private slots:
    void onTimeout();

private:
    void apply(bool enabled);

    QTimer *m_timer = nullptr;
    QSharedPointer<ks::phone::ILogin> m_engineLogin;
    ks::chat::ISessionPtr m_session;
    ILoginHost *m_host = nullptr;
};

} // namespace ks::login
