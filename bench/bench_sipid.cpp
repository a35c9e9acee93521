/*
 * Times SipId::ParseURIEx over a fixed list of 50,000 generated call targets. The list is built
 * before the timed loop, which keeps string formatting out of the measurement. Each iteration
 * parses the whole list, so the reported time is per pass while the item rate is per target.
 */
#include <benchmark/benchmark.h>

#include <QtCore/QStringList>

#include "common/tools/sipid.h"

namespace {

constexpr int kTargets = 50000;

// A mix of what users call: name-addresses, SIP addresses with ports and dial suffixes,
// Skype names, phone numbers, bare users and text that matches nothing.
QStringList MakeTargets()
{
    QStringList targets;
    targets.reserve(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        // The eight shapes take turns, 6,250 targets each, so consecutive parses never see the
        // same shape.
        switch (i % 8) {
        case 0:
            targets << QStringLiteral("\"User %1\" <sip:%1@pbx%2.example.com:5070;transport=udp>")
                           .arg(i)
                           .arg(i % 13);
            break;
        case 1:
            targets << QStringLiteral("sip:user%1@sip.example.org,,%2#").arg(i).arg(i % 997);
            break;
        case 2:
            targets << QStringLiteral("%1@%2:5060")
                           .arg(100 + i % 900)
                           .arg(tools::sip::SipId::ProviderDomain());
            break;
        case 3:
            targets << QStringLiteral("skype:live.user%1").arg(i);
            break;
        case 4:
            // Adding 1000000 keeps this part at seven digits: i = 4 gives +74951000004,1,2.
            targets << QStringLiteral("+7495%1,1,2").arg(1000000 + i);
            break;
        case 5:
            targets << QStringLiteral("user.name%1").arg(i);
            break;
        case 6:
            targets << QStringLiteral("+1 (234) 567-%1").arg(i % 100);
            break;
        default:
            // The remainder keeps the octet within 0 to 255: i = 263 gives 192.168.7.1.
            targets << QStringLiteral("someone%1@192.168.%2.1").arg(i).arg(i % 256);
            break;
        }
    }
    return targets;
}

void BM_ParseURIEx(benchmark::State &state)
{
    const QStringList targets = MakeTargets();
    QString user, host, name, suffix, port;
    for (auto _ : state) {
        int parsed = 0;
        for (const QString &target : targets)
            parsed += tools::sip::SipId::ParseURIEx(target, user, host, name, suffix, port);
        // Consuming the sum keeps the optimizer from discarding the parse results as unused.
        benchmark::DoNotOptimize(parsed);
    }
    state.SetItemsProcessed(state.iterations() * targets.size());
}

} // namespace

BENCHMARK(BM_ParseURIEx)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
