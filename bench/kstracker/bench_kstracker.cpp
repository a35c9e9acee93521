// The analytics tracker's own costs: handing it events (100,000 per run, the queue bounded
// at 1,000 and a report in flight, as when the service is slow), and building and
// encrypting reports of 50 events (1,000 per run), with the public-key decoding that the
// encryptor does once shown on its own.
#include <benchmark/benchmark.h>

#include <QtNetwork/QNetworkAccessManager>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

#include "kstracker/appmetrica/appmetricatracker.h"
#include "kstracker/appmetrica/formatting.h"
#include "kstracker/appmetrica/reportbuilder.h"
#include "kstracker/appmetrica/reportencryptor.h"
#include "kstracker/event.h"

using namespace ks::tracker;
using namespace ks::tracker::appmetrica;

namespace {

constexpr int kEventsPerRun = 100000;
constexpr int kReportsPerRun = 1000;
constexpr int kEventsPerReport = 50;

QString PublicKey()
{
    // The key pair is generated once per process and only its public half is kept, as base64 of
    // the DER form. Callers fetch it before their timed loops, so generating it is not measured.
    static const QString key = [] {
        EVP_PKEY *pair = EVP_RSA_gen(1024);
        unsigned char *der = nullptr;
        // With a null pointer passed in, i2d_PUBKEY allocates the buffer itself. The QByteArray
        // below copies the bytes, so the buffer can be freed straight after.
        const int length = i2d_PUBKEY(pair, &der);
        const QByteArray bytes(reinterpret_cast<const char *>(der), length);
        OPENSSL_free(der);
        EVP_PKEY_free(pair);
        return QString::fromLatin1(bytes.toBase64());
    }();
    return key;
}

AppMetricaConfig Config()
{
    AppMetricaConfig config;
    config.apiKey = QStringLiteral("4b1c5a5e-1d0e-4f43-9a53-6bd3f2b7c001");
    config.appId = QStringLiteral("ru.kavro.solvek");
    // Nothing listens there, and the event loop never runs: the first report stays in flight.
    config.startupHost = QStringLiteral("https://127.0.0.1:9");
    config.startupKey = QByteArray(16, 'K');
    config.reportPublicKey = PublicKey();
    return config;
}

// The state as a finished startup would leave it. The hash is computed from the same config and
// the update time is now, so both fit the config the tracker is given.
AppMetricaState StartedState(const AppMetricaConfig &config)
{
    AppMetricaState state;
    state.startupStateKeyHash = StartupStateKeyHash(config);
    state.uuid = QStringLiteral("0123456789abcdef0123456789abcdef");
    state.deviceId = QStringLiteral("device");
    state.reportHost = QStringLiteral("https://127.0.0.1:9/");
    state.startupUpdatedAt = QDateTime::currentSecsSinceEpoch();
    state.globalEventNumber = 1000;
    return state;
}

// The index becomes the event's value, so consecutive events differ; the parameters cover one
// string and one boolean.
Event SampleEvent(int i)
{
    return Event(QStringLiteral("call"), QStringLiteral("outgoing"), QStringLiteral("dialer"), i,
        { { QStringLiteral("codec"), QStringLiteral("opus") },
            { QStringLiteral("video"), false } });
}

// Puts events into their queued form by hand, without a tracker: the name becomes "call_outgoing",
// label, value and parameters are merged by MakeEventValue, and the last field numbers them 0 to
// 49.
QList<QueuedEvent> SampleBatch()
{
    QList<QueuedEvent> batch;
    for (int i = 0; i < kEventsPerReport; ++i) {
        const Event event = SampleEvent(i);
        batch.append({ event.category + QLatin1Char('_') + event.action,
            MakeEventValue(event.label, event.value, event.params), event.time, 4, quint64(i) });
    }
    return batch;
}

void BM_QueueEvents(benchmark::State &state)
{
    // Declared outside the loop because every tracker is given a pointer to it and must be gone
    // before it is.
    QNetworkAccessManager manager;
    const AppMetricaConfig config = Config();
    const AppMetricaState stored = StartedState(config);
    for (auto _ : state) {
        state.PauseTiming();
        // A new tracker each time, so that every iteration starts from an empty queue. Making and
        // destroying it is not timed, while building each SampleEvent is.
        auto tracker = std::make_unique<AppMetricaTracker>(&manager, config, stored, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kEventsPerRun; ++i)
            tracker->SendEvent(SampleEvent(i));
        state.PauseTiming();
        benchmark::DoNotOptimize(tracker->QueuedEventCount());
        tracker.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEventsPerRun);
}
BENCHMARK(BM_QueueEvents)->Unit(benchmark::kMillisecond);

/// A batch of 50 events and what a report says besides them.
struct ReportFixture
{
    // The members are initialised in the order they are declared: stored needs config, context
    // needs both, and encryptor needs the key in config. Reordering them would read members not
    // yet set.
    AppMetricaConfig config = Config();
    AppMetricaState stored = StartedState(config);
    ReportContext context { config, stored, CompleteEnvironment({}), stored.startupUpdatedAt };
    QList<QueuedEvent> batch = SampleBatch();
    ReportEncryptor encryptor { config.reportPublicKey };

    bool build(quint64 firstNumber, QByteArray &serialized, QString &error) const
    {
        // 1000 is the same global event number that StartedState stores.
        EventNumbering numbering { 1000, firstNumber, true };
        return ReportBuilder::BuildReportMessage(batch, context, numbering, serialized, error);
    }
};

void BM_BuildAndEncryptReports(benchmark::State &state)
{
    const ReportFixture fixture;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kReportsPerRun; ++i) {
            QByteArray serialized;
            QByteArray body;
            QString error;
            // Report i starts at event number i * 50: 0, 50, 100, up to 49950 for the last, so
            // numbers do not overlap within an iteration. A report that could not be built is
            // never encrypted, and error holds the message of whichever step failed.
            if (!fixture.build(quint64(i) * kEventsPerReport, serialized, error) ||
                !fixture.encryptor.EncryptReport(serialized, body, error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            bytes += body.size();
        }
    }
    state.SetItemsProcessed(state.iterations() * kReportsPerRun);
    // The mean size of one encrypted body: the bytes of all iterations divided by all the reports
    // made.
    state.counters["body_bytes"] =
        benchmark::Counter(double(bytes) / double(state.iterations() * kReportsPerRun));
}
BENCHMARK(BM_BuildAndEncryptReports)->Unit(benchmark::kMillisecond);

// The two halves of the above on their own.
void BM_BuildReports(benchmark::State &state)
{
    // Made before the loop, so neither the sample batch nor the encryptor's key decoding is timed.
    const ReportFixture fixture;
    for (auto _ : state) {
        for (int i = 0; i < kReportsPerRun; ++i) {
            QByteArray serialized;
            QString error;
            fixture.build(quint64(i) * kEventsPerReport, serialized, error);
            benchmark::DoNotOptimize(serialized.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kReportsPerRun);
}
BENCHMARK(BM_BuildReports)->Unit(benchmark::kMillisecond);

void BM_EncryptReports(benchmark::State &state)
{
    const ReportFixture fixture;
    QByteArray serialized;
    QString error;
    // One report is serialized ahead of the loop and encrypted again and again, so only encryption
    // is timed, on input of constant size.
    fixture.build(0, serialized, error);
    for (auto _ : state) {
        for (int i = 0; i < kReportsPerRun; ++i) {
            QByteArray body;
            fixture.encryptor.EncryptReport(serialized, body, error);
            benchmark::DoNotOptimize(body.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kReportsPerRun);
}
BENCHMARK(BM_EncryptReports)->Unit(benchmark::kMillisecond);

// What decoding the public key for every report would add to each one.
void BM_DecodePublicKey(benchmark::State &state)
{
    const QString key = PublicKey();
    for (auto _ : state) {
        // The encryptor is constructed anew in each iteration, since it is the construction from
        // the key text that is being measured.
        const ReportEncryptor encryptor(key);
        benchmark::DoNotOptimize(encryptor.HasKey());
    }
}
// Microseconds per key compare directly with the milliseconds above, which are for 1,000 reports:
// 12 ms there is 12 us a report.
BENCHMARK(BM_DecodePublicKey)->Unit(benchmark::kMicrosecond);

} // namespace
