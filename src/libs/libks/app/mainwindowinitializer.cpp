#include "libks/app/mainwindowinitializer.h"

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "common/logger/logger.h"
#include "libks/app/startuptrace.h"

KS_LOG_CATEGORY("libks.app");

namespace ks {

MainWindowInitializer::MainWindowInitializer(QObject *parent)
    : QObject(parent)
    , m_engine(new QQmlApplicationEngine(this))
    , m_mainUrl(QStringLiteral("qrc:/qml/main.qml"))
{
    app::StartupTrace::Mark(QStringLiteral("QML engine made"));
}

MainWindowInitializer::~MainWindowInitializer() = default;

void MainWindowInitializer::Initialize()
{
    if (m_prepare)
        m_prepare(m_engine);
    app::StartupTrace::Mark(QStringLiteral("QML types and services registered"));
    // The engine's type loader reads the window's QML and loads the modules it imports on a
    // thread of its own; meanwhile this thread loads the graphics stack, the other half of the
    // way to the first frame. The window is then made from what the loader compiled.
    m_preload = new QQmlComponent(m_engine, m_mainUrl, QQmlComponent::Asynchronous, this);
    PrepareGraphics();
    app::StartupTrace::Mark(QStringLiteral("graphics stack loaded"));
    if (!m_preload->isLoading()) {
        Load();
        return;
    }
    connect(m_preload, &QQmlComponent::statusChanged, this, [this] {
        if (m_preload && !m_preload->isLoading())
            Load();
    });
}

void MainWindowInitializer::PrepareGraphics()
{
    // The first Qt Quick window picks the render loop, which loads the graphics driver.
    QQuickWindow probe;
}

void MainWindowInitializer::Load()
{
    m_preload->deleteLater();
    m_preload = nullptr;
    app::StartupTrace::Mark(QStringLiteral("main window QML loaded"));
    m_engine->load(m_mainUrl);
    const QList<QObject *> roots = m_engine->rootObjects();
    if (roots.isEmpty())
        qFatal("Failed to initialize main window");
    QObject *root = roots.first();
    app::StartupTrace::Mark(QStringLiteral("main window component created"));
    TracePages(root);
    m_rootWindow = root->isWindowType() ? static_cast<QWindow *>(root) : nullptr;
    if (m_rootWindow)
        m_rootWindow->installEventFilter(this);
    if (auto *quick = qobject_cast<QQuickWindow *>(root)) {
        // The moment a person sees the client, which start-up time is measured to.
        connect(
            quick, &QQuickWindow::frameSwapped, this,
            [this, quick] {
                // Frames queued before the disconnect still arrive: one report only.
                disconnect(quick, &QQuickWindow::frameSwapped, this, nullptr);
                if (m_shown)
                    return;
                m_shown = true;
                LOG_INFO() << "Main window shown";
                app::StartupTrace::Mark(QStringLiteral("first frame swapped"));
                emit shown();
            },
            Qt::QueuedConnection);
    }
    emit initialized();
}

void MainWindowInitializer::TracePages(QObject *root)
{
    // A page loaded when first shown becomes its loader's child item; it is complete by the
    // time the loop runs again.
    const QList<QQuickItem *> items = root->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        const QString name = item->objectName();
        if (!name.endsWith(QLatin1String("Loader")))
            continue;
        const auto mark = [this, name] {
            QTimer::singleShot(0, this,
                [name] { app::StartupTrace::Mark(QStringLiteral("page %1 created").arg(name)); });
        };
        if (!item->childItems().isEmpty())
            mark();
        else
            connect(item, &QQuickItem::childrenChanged, this, mark, Qt::SingleShotConnection);
    }
}

bool MainWindowInitializer::eventFilter(QObject *watched, QEvent *event)
{
    // The moment the window is on the screen, before anything is drawn in it.
    if (!m_exposed && watched == m_rootWindow && event->type() == QEvent::Expose &&
        m_rootWindow->isExposed()) {
        m_exposed = true;
        m_rootWindow->removeEventFilter(this);
        LOG_INFO() << "Main window exposed";
        app::StartupTrace::Mark(QStringLiteral("main window exposed"));
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ks
