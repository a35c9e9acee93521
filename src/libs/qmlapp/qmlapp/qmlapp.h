#pragma once

class QQmlEngine;

namespace QmlApp {

class ClientContext;

/// Prepares the engine before "qrc:/qml/main.qml" loads: setupEngine, the icon theme, then
/// registerTypes, all over `context` (the QML tree is given what it hands out, see
/// ClientContext). Once per process, on the GUI thread (Qt's type registry is process-wide).
void initQmlApp(QQmlEngine *engine, ClientContext &context);

/// Remembers the engine, adds the import path "qrc:/qml" and installs the eight image
/// providers. Once per engine.
void setupEngine(QQmlEngine *engine, const ClientContext &context);

/// Points the icon theme at the client's icon set ("kavro").
void setupIconTheme(const ClientContext &context);

/// Gives the declared singletons their instances (provideSingletons), checks that the QML
/// modules with native types are linked in, and registers what cannot be declared: the hub's
/// objects of classes the QML tree does not link, and the meta types. Once per process.
void registerTypes(ClientContext &context);

/// Fills the holders of the declared singletons from the context (Config, AppSettings,
/// ProfileSettings, ApiEnvironment, VideoCallManager, ClientContext, Tracker and the glue);
/// what it does not hand out, or a null context, empties them. May be called again, for
/// engines made afterwards (an engine keeps the instance it got first).
void provideSingletons(ClientContext *context);

/// What the main window's handlers are made over, each engine's own (MainWindowHandler,
/// ConnectionStateHandler, ShortcutsHandler and AppTimeCounter of "Solvek.MainWindow",
/// OnboardingHandler of "Solvek.Onboarding"), and the window's saved place and size
/// ("WindowSettings"), read from the context when a handler is made. Called by
/// registerTypes; again for another context.
void provideWindowServices(ClientContext *context);

/// The engine given to setupEngine; null before.
QQmlEngine *engine();

} // namespace QmlApp
