#pragma once

#include <QtCore/QSharedPointer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtTest/QtTest>

#include <memory>

#include "common/http/tlstrust.h"
#include "support/capturinglogger.h"
#include "support/fakes/vpbxservice.h"
#include "support/httpserver.h"
#include "vpbx/api/api.h"
#include "vpbx/ivpbx.h"
#include "vpbx/sessionoptions.h"
#include "vpbx/tools/idomaindirectory.h"
#include "vpbx/vpbx.h"

// Helpers shared by the tests of the virtual-PBX session.
namespace vpbxtesting {

using ks::vpbx::IVPBX;
using kstest::HttpServer;
using kstest::fakes::VpbxService;

/// Waits and retries short enough for tests; the machine behaves the same.
inline ks::vpbx::Timings FastTimings()
{
    ks::vpbx::Timings timings;
    // Time-outs stay long enough for a loaded machine; tests of a time-out shorten the one.
    timings.stepTimeoutMs = 5000;
    timings.logoutTimeoutMs = 5000;
    timings.signInStepTimeoutMs = 10000;
    timings.userWaitTimeoutMs = 10000;
    timings.retryIntervalMs = 50;
    timings.ssoPollIntervalMs = 20;
    timings.requestAttemptIntervalSec = 0;
    timings.requestTimeoutSec = 3;
    timings.commandAttemptIntervalSec = 0;
    timings.authWaitTimeoutSec = 3;
    return timings;
}

/// The directory of a test: a fixed domain and GUID, no network.
class FixedDirectory : public ks::vpbx::tools::IDomainDirectory
{
public:
    FixedDirectory(const QString &domain, const QString &guid)
        : m_domain(domain)
        , m_guid(guid)
    {
    }
    QString Domain() const override { return m_domain; }
    bool IsConnectionAvailable(bool) override { return !m_guid.isEmpty(); }
    QString CurrentUserObjectGuid() override { return m_guid; }

private:
    QString m_domain;
    QString m_guid;
};

/// Fast timings and a directory with a fixed domain ("localhost") and user GUID.
inline ks::vpbx::SessionOptions Options(
    QSharedPointer<ks::vpbx::tools::IDomainDirectory> directory = {})
{
    ks::vpbx::SessionOptions options;
    options.timings = FastTimings();
    options.directory = directory
        ? directory
        : QSharedPointer<ks::vpbx::tools::IDomainDirectory>(new FixedDirectory(
              QStringLiteral("localhost"), QStringLiteral("6f1c4a2e-8b3d-4c5e-9f70-1a2b3c4d5e6f")));
    return options;
}

/// A session talking to the fake services on a local HTTPS server, with a logger that keeps
/// what it wrote.
struct Session
{
    explicit Session(const ks::vpbx::SessionOptions &options = Options())
        : vpbx(server)
        , session(ks::vpbx::CreateInstance(&manager, options))
    {
        session->SetAuthApiUrl(vpbx.authApiUrl().toString());
        session->SetClientApiUrl(vpbx.clientApiUrl().toString());
        session->SetAddressBookApiUrl(vpbx.addressBookApiUrl().toString());
        session->SetApp(QStringLiteral("Z.EROROV"));
        session->SetUserAgent(QStringLiteral("Z.EROROV/5.15.1"));
    }

    ks::vpbx::VPBX *impl() const { return static_cast<ks::vpbx::VPBX *>(session.data()); }
    ks::vpbx::api::API *api() const { return impl()->GetApi(); }
    QString state() const { return session->GetState(); }

    /// The states entered since the logger was last cleared, in order.
    QStringList states() const
    {
        QStringList names;
        const QString suffix = QStringLiteral(" entered state.");
        for (const auto &record : logger.records())
            if (record.text.endsWith(suffix))
                names.append(record.text.chopped(suffix.size()));
        return names;
    }

    /// Signs in with a password and waits for the session to rest in SUCCESSED.
    bool signIn()
    {
        if (session->GetState() == QLatin1String("UNKNOWN") &&
            !QTest::qWaitFor([this] { return state() == QLatin1String("UNREGISTERED"); }))
            return false;
        session->Login(QStringLiteral("user@example"), QStringLiteral("secret"));
        return QTest::qWaitFor([this] { return state() == QLatin1String("SUCCESSED"); });
    }

    /// The recorded requests of a path and their parameters.
    QList<QMap<QString, QString>> sent(const QString &path) const
    {
        QList<QMap<QString, QString>> all;
        for (const HttpServer::Request &request : server.requests(path))
            all.append(VpbxService::parameters(request));
        return all;
    }

    kstest::CapturingLogger logger;
    HttpServer server { HttpServer::Tls::Trusted };
    VpbxService vpbx;
    QNetworkAccessManager manager;
    QSharedPointer<IVPBX> session;
};

/// Trust the run's authority for the local HTTPS server.
inline void TrustTestServers()
{
    common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
}

} // namespace vpbxtesting
