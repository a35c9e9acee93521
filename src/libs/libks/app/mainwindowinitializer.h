#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QWindow>

#include <functional>

#include "libks/libks_export.h"

class QQmlApplicationEngine;
class QQmlComponent;
class QQmlEngine;

namespace ks {

/// Owns the client's QML engine and loads the main window into it.
class LIBKS_EXPORT MainWindowInitializer : public QObject
{
    Q_OBJECT

public:
    /// Registers the client's QML types and services with the engine.
    using PrepareEngine = std::function<void(QQmlEngine *)>;

    explicit MainWindowInitializer(QObject *parent = nullptr);
    ~MainWindowInitializer() override;

    void SetPrepareEngine(PrepareEngine prepare) { m_prepare = std::move(prepare); }
    void SetMainUrl(const QUrl &url) { m_mainUrl = url; }

    /// Loads the main QML file; `initialized` tells when the window is made (the file is read
    /// and compiled on the engine's loader thread). A file that gives no root object ends the
    /// process: the client cannot run without its window.
    void Initialize();
    /// Null before `initialized`, or when the root object is not a window.
    QWindow *RootWindow() const { return m_rootWindow; }
    QQmlApplicationEngine *Engine() const { return m_engine; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void initialized();
    /// The main window drew its first frame.
    void shown();

private:
    /// Loads what the first Qt Quick window needs of the graphics stack.
    static void PrepareGraphics();
    /// Makes the window once its QML is compiled.
    void Load();
    /// Notes in the start-up trace when each page loaded on demand is made.
    void TracePages(QObject *root);

    QQmlApplicationEngine *m_engine;
    QPointer<QWindow> m_rootWindow;
    /// The main file being compiled, until the window is made from it.
    QQmlComponent *m_preload = nullptr;
    PrepareEngine m_prepare;
    QUrl m_mainUrl;
    bool m_shown = false;
    bool m_exposed = false;
};

} // namespace ks
