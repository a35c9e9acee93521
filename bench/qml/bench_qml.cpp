// Start-up of the QML tree: the engine set-up with the type registration, the load of the
// main window with the theme, style and components up to its first frame, and an avatar
// served at 64 px from a 200 px source.

#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtWidgets/QApplication>

#include <memory>

#include "qmlapp/qmlapp.h"
#include "solvek/ui/avatarimages.h"
#include "standins/demoservices.h"

namespace {

// Borrowed from main(), which owns the services and sets this before the benchmarks run.
demo::DemoServices *g_services = nullptr;
// Outlives the benchmark that creates it, so BM_LoadMainWindow can tell whether initQmlApp has
// already run.
std::unique_ptr<QQmlApplicationEngine> g_firstEngine;

bool WaitForFirstFrame(QQuickWindow *window)
{
    QEventLoop loop;
    bool drawn = false;
    // Connected before show() so that the first frame cannot be missed; with the loop as context,
    // the connection ends before the captured locals go.
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&]() {
        drawn = true;
        loop.quit();
    });
    // A window that draws nothing within ten seconds ends the wait with `drawn` still false.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    return drawn;
}

// The process-wide registration runs once in a process, as in the client: one iteration.
void BM_InitQmlApp(benchmark::State &state)
{
    g_firstEngine = std::make_unique<QQmlApplicationEngine>();
    for (auto _ : state)
        QmlApp::initQmlApp(g_firstEngine.get(), g_services->context());
}
BENCHMARK(BM_InitQmlApp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoadMainWindow(benchmark::State &state)
{
    // With a filter that leaves out BM_InitQmlApp, the registration is done here, outside the
    // timed loop.
    if (!g_firstEngine) {
        g_firstEngine = std::make_unique<QQmlApplicationEngine>();
        QmlApp::initQmlApp(g_firstEngine.get(), g_services->context());
    }
    for (auto _ : state) {
        QQmlApplicationEngine engine;
        QmlApp::setupEngine(&engine, g_services->context());
        engine.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
        // value(0) yields null when the load made no root object, and the cast does so when the
        // root is not a window.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window || !WaitForFirstFrame(window)) {
            state.SkipWithError("main.qml did not load or draw");
            return;
        }
        state.PauseTiming();
        // Deleting the window is not timed, but the engine's destruction at the end of the body
        // is.
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadMainWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Avatar64From200(benchmark::State &state)
{
    QTemporaryDir folder;
    QImage source(200, 200, QImage::Format_RGB32);
    source.fill(Qt::blue);
    // The temporary painter ends with this statement, before the save; the left half is red, the
    // right stays blue.
    QPainter(&source).fillRect(0, 0, 100, 200, Qt::red);
    const QString file = folder.filePath(QStringLiteral("avatar.png"));
    source.save(file, "PNG");
    for (auto _ : state) {
        const QImage round = ks::gui::avatarimages::RoundAvatarFromFile(file, QSize(64, 64));
        benchmark::DoNotOptimize(round.constBits());
    }
}
BENCHMARK(BM_Avatar64From200)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication, which picks its platform plugin on construction; a value already in
    // the environment wins.
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Kavro.Style"));
    auto services = std::make_unique<demo::DemoServices>();
    g_services = services.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released while the services and the application still exist, since a global would otherwise
    // outlive both.
    g_firstEngine.reset();
    return 0;
}
