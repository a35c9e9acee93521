#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include <functional>

#include "standins/demoservices.h"

namespace {

struct DemoPage
{
    QString name;
    QString url;
    /// Puts the stand-in services into the state the picture shows.
    std::function<void(demo::DemoServices &)> prepare;
};

const QString kMain = QStringLiteral("qrc:/qml/main.qml");

void SignInAgain(demo::DemoServices &services, bool onboarding)
{
    services.setOnboardingShown(onboarding);
    services.windowSession.signOut();
    services.windowSession.signIn();
}

const QList<DemoPage> kPages {
    { QStringLiteral("main"), kMain,
        [](demo::DemoServices &services) { SignInAgain(services, false); } },
    { QStringLiteral("connection"), kMain,
        [](demo::DemoServices &services) {
            SignInAgain(services, false);
            services.windowSession.setServices(false, true, true);
        } },
    { QStringLiteral("update"), kMain,
        [](demo::DemoServices &services) {
            SignInAgain(services, false);
            services.offerUpdate(QStringLiteral("5.16.0"));
        } },
    { QStringLiteral("onboarding"), kMain,
        [](demo::DemoServices &services) { SignInAgain(services, true); } },
    { QStringLiteral("login"), kMain,
        [](demo::DemoServices &services) { services.windowSession.signOut(); } },
    { QStringLiteral("controls"), QStringLiteral("qrc:/demo/ControlsGallery.qml"), nullptr },
    { QStringLiteral("components"), QStringLiteral("qrc:/demo/ComponentsGallery.qml"), nullptr },
    // The dialer tab: number entry and the call card in its states.
    { QStringLiteral("dialer-dial"), QStringLiteral("qrc:/demo/DialerDial.qml"), nullptr },
    { QStringLiteral("dialer-ringing"), QStringLiteral("qrc:/demo/DialerRinging.qml"), nullptr },
    { QStringLiteral("dialer-connected"), QStringLiteral("qrc:/demo/DialerConnected.qml"),
        nullptr },
    { QStringLiteral("dialer-transfer"), QStringLiteral("qrc:/demo/DialerTransfer.qml"), nullptr },
    { QStringLiteral("dialer-disconnected"), QStringLiteral("qrc:/demo/DialerDisconnected.qml"),
        nullptr },
    // The current calls outside the call card: the side panel and the floating windows.
    { QStringLiteral("dialer-calls"), QStringLiteral("qrc:/demo/DialerCalls.qml"), nullptr },
    { QStringLiteral("floating-ringing"), QStringLiteral("qrc:/demo/FloatingRinging.qml"),
        nullptr },
    { QStringLiteral("floating-talk"), QStringLiteral("qrc:/demo/FloatingTalk.qml"), nullptr },
    // The dial state's suggestions and outgoing lines, and the call card's contact picker.
    { QStringLiteral("dialer-suggestions"), QStringLiteral("qrc:/demo/DialerSuggestions.qml"),
        nullptr },
    { QStringLiteral("dialer-lines"), QStringLiteral("qrc:/demo/DialerLines.qml"), nullptr },
    { QStringLiteral("dialer-picker"), QStringLiteral("qrc:/demo/DialerPicker.qml"), nullptr },
};

// Lets the scene settle: images load, the window is exposed, the entrance animations (a few
// hundred milliseconds at most) end, and frames are drawn after that, however slow the machine.
void Settle(QQuickWindow *window)
{
    constexpr qint64 kAnimationsEndMs = 800;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&]() {
        if (++frames >= 3 && clock.elapsed() >= kAnimationsEndMs)
            loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    QTimer::singleShot(300, window, [window]() { window->update(); });
    QTimer::singleShot(kAnimationsEndMs, window, [window]() { window->update(); });
    loop.exec();
}

int RenderScreenshots(
    const QString &folder, demo::DemoServices &services, QQmlApplicationEngine &engine)
{
    QDir().mkpath(folder);
    int failures = 0;
    for (const auto &page : kPages) {
        for (const bool dark : { false, true }) {
            services.setDarkTheme(dark);
            if (page.prepare)
                page.prepare(services);
            engine.load(QUrl(page.url));
            auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
            if (!window) {
                ++failures;
                continue;
            }
            window->show();
            Settle(window);
            const QString file = QStringLiteral("%1/qml-%2-%3.png")
                                     .arg(folder, page.name,
                                         dark ? QStringLiteral("dark") : QStringLiteral("light"));
            // What the display shows (QQuickWindow::grabWindow hands back freed pixels with
            // this Qt's RHI back end).
            const QPixmap picture = window->screen()->grabWindow(window->winId());
            if (picture.isNull() || !picture.save(file))
                ++failures;
            delete window;
            engine.clearComponentCache();
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ksqmldemo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the QML main window and galleries."));
    parser.addHelpOption();
    const QCommandLineOption screenshots(QStringLiteral("screenshots"),
        QStringLiteral("Save every page in both themes as PNG files in <folder> and quit."),
        QStringLiteral("folder"));
    const QCommandLineOption page(QStringLiteral("page"),
        QStringLiteral("The page to open: main, connection, update, onboarding, login, controls, "
                       "components or a dialer scene (dialer-dial, dialer-ringing, "
                       "dialer-connected, dialer-transfer, dialer-disconnected, dialer-calls, "
                       "floating-ringing, floating-talk)."),
        QStringLiteral("page"), QStringLiteral("main"));
    const QCommandLineOption dark(QStringLiteral("dark"), QStringLiteral("Use the dark theme."));
    parser.addOptions({ screenshots, page, dark });
    parser.process(application);

    demo::DemoServices services;
    QQmlApplicationEngine engine;
    QmlApp::initQmlApp(&engine, services.services());

    if (parser.isSet(screenshots))
        return RenderScreenshots(parser.value(screenshots), services, engine);

    services.setDarkTheme(parser.isSet(dark));
    const DemoPage *shown = &kPages.first();
    for (const DemoPage &entry : kPages)
        if (entry.name == parser.value(page))
            shown = &entry;
    if (shown->prepare)
        shown->prepare(services);
    engine.load(QUrl(shown->url));
    if (engine.rootObjects().isEmpty())
        return 1;
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first()))
        window->show();
    return application.exec();
}
