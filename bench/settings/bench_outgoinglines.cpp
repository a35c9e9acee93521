// The telephony settings' outgoing lines at 1,000 lines: one keystroke of the combo box's
// search, beside a plain proxy's case-insensitive fixed-string filter over the rows' texts.

#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>
#include <QtCore/QTimer>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "qmlapp/settings/outgoinglinesmodel.h"

using QmlApp::OutgoingLinesModel;

namespace {

constexpr int kBenchLines = 1000;

/// The client as the settings see it: the session's lines, which the user may change.
class BenchLinesContext final : public QmlApp::ClientContext
{
public:
    explicit BenchLinesContext(const ks::chat::ISessionPtr *session)
        : QmlApp::ClientContext(Parts())
        , m_session(session)
    {
    }

    ks::chat::ISessionPtr chatSession() const override { return *m_session; }
    bool outgoingNumberChangeAllowed() const override { return true; }

private:
    const ks::chat::ISessionPtr *m_session;
};

/// A signed-in session of the simulated service whose user has 1,000 lines: mostly phone
/// numbers, every tenth a SIP account.
struct BenchLinesSession
{
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;
    BenchLinesContext context { &session };

    BenchLinesSession()
    {
        service.Reset();
        ks::chat::test::AccountRecord account;
        account.sipId = QStringLiteral("alice@sip.invalid");
        account.password = QStringLiteral("secret");
        account.user.account = QStringLiteral("u-alice");
        account.user.userId = 1;
        for (int i = 0; i < kBenchLines; ++i) {
            const bool sip = i % 10 == 9;
            account.user.lines.append({ i + 1,
                sip ? QStringLiteral("sip:line%1@pbx.invalid").arg(i)
                    : QStringLiteral("7495%1").arg(i * 7919 % 10000000, 7, 10, QLatin1Char('0')),
                sip ? QStringLiteral("sip") : QStringLiteral("tel") });
        }
        account.user.outgoingLine = account.user.lines.first().number;
        service.AddAccount(account);
        session = ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
        session->SetAccount(account.user.account);
        bool online = false;
        QEventLoop loop;
        QObject::connect(session.data(), &ks::chat::ISession::online, &loop, [&] {
            online = true;
            loop.quit();
        });
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        session->Login(account.sipId, account.password);
        if (!online)
            loop.exec();
    }
};

// A number's digits, a SIP account's name, a section's word.
const char *const kBenchLineFilters[] = { "0012", "line12", "sip" };

void BM_OutgoingLinesFilter(benchmark::State &state)
{
    BenchLinesSession lines;
    OutgoingLinesModel model(&lines.context);
    model.populate();
    if (model.rowCount() != kBenchLines + 2)
        state.SkipWithError("the lines were not listed");
    const QString filter = QString::fromUtf8(kBenchLineFilters[state.range(0)]);
    for (auto _ : state) {
        model.SetFilter(filter);
        benchmark::DoNotOptimize(model.rowCount());
        state.PauseTiming();
        model.SetFilter(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutgoingLinesFilter)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The reference: the same rows' shown texts behind a plain proxy's fixed-string filter.
void BM_OutgoingLinesFilterBaseline(benchmark::State &state)
{
    BenchLinesSession lines;
    OutgoingLinesModel model(&lines.context);
    model.populate();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data(OutgoingLinesModel::NameRole).toString());
    QStringListModel source(texts);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const QString filter = QString::fromUtf8(kBenchLineFilters[state.range(0)]);
    for (auto _ : state) {
        proxy.setFilterFixedString(filter);
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OutgoingLinesFilterBaseline)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
