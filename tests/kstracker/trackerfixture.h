#pragma once

#include <QtCore/QDateTime>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QSslConfiguration>

#include <memory>

#include "common/http/tlstrust.h"
#include "kstracker/appmetrica/appmetricatracker.h"
#include "kstracker/appmetrica/formatting.h"
#include "support/capturinglogger.h"
#include "support/fakes/analyticsservice.h"
#include "support/httpserver.h"

namespace kstracker_test {

/// How long a test waits for what the tracker does: each wait ends with the event, so the
/// limit is only there to end a test that would otherwise hang on a loaded machine.
constexpr int kWaitMs = 60000;

using ks::tracker::AppMetricaConfig;
using ks::tracker::AppMetricaState;
using ks::tracker::appmetrica::AppMetricaTracker;
using kstest::AnalyticsService;
using kstest::HttpServer;

/// Counts the requests made through it at the moment they are made.
class CountingManager : public QNetworkAccessManager
{
public:
    int created = 0;

protected:
    QNetworkReply *createRequest(
        Operation operation, const QNetworkRequest &request, QIODevice *data) override
    {
        ++created;
        return QNetworkAccessManager::createRequest(operation, request, data);
    }
};

/// A tracker's surroundings: the fake analytics service on a trusted HTTPS server, a
/// network manager, a capturing logger and the states the tracker hands out.
struct TrackerFixture
{
    static constexpr int kManualIntervalMs = 3600000; // sends happen on Flush only

    explicit TrackerFixture(HttpServer::Tls tls = HttpServer::Tls::Trusted)
        : server(tls)
        , service(server)
    {
        common::http::TlsTrust::SetExtraCaCertificates({ HttpServer::authority() });
        // Setting the authority starts reading the system's certificate store on a thread of
        // its own. Waiting for it here keeps that thread from running alongside the test's
        // own TLS work and past the fixture's logger: a test that sends nothing would
        // otherwise end while it still reads, and the program could leak OpenSSL's state of
        // that thread or crash on exit when a warning of it reaches a logger already gone.
        QSslConfiguration trust;
        common::http::TlsTrust::Apply(trust, {});
        config.apiKey = QStringLiteral("4b1c5a5e-1d0e-4f43-9a53-6bd3f2b7c001");
        config.appId = QStringLiteral("ru.kavro.solvek");
        config.startupHost = service.startupHost();
        config.startupKey = service.startupKey();
        config.reportPublicKey = service.publicKey();
    }

    ~TrackerFixture() { common::http::TlsTrust::SetExtraCaCertificates({}); }

    std::unique_ptr<AppMetricaTracker> makeTracker(
        const AppMetricaState &state = {}, int intervalMs = kManualIntervalMs)
    {
        auto tracker = std::make_unique<AppMetricaTracker>(&manager, config, state,
            [this](const AppMetricaState &stored) { states.append(stored); });
        tracker->SetSendInterval(intervalMs);
        return tracker;
    }

    /// A stored state with fresh start-up data for this service, so the tracker reports
    /// without a start-up exchange.
    AppMetricaState startedState() const
    {
        AppMetricaState state;
        state.startupStateKeyHash = ks::tracker::appmetrica::StartupStateKeyHash(config);
        state.uuid = QStringLiteral("0123456789abcdef0123456789abcdef");
        state.deviceId = QStringLiteral("stored-device");
        state.reportHost = service.reportHost();
        state.startupUpdatedAt = QDateTime::currentSecsSinceEpoch();
        return state;
    }

    kstest::CapturingLogger log;
    HttpServer server;
    AnalyticsService service;
    CountingManager manager;
    AppMetricaConfig config;
    QList<AppMetricaState> states;
};

} // namespace kstracker_test
