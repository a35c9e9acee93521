#include "libks/app/mainwindowinitializer.h"

#include <QtGui/QWindow>
#include <QtQml/QQmlApplicationEngine>

namespace ks {

MainWindowInitializer::MainWindowInitializer(QObject *parent)
    : QObject(parent)
    , m_engine(new QQmlApplicationEngine(this))
    , m_mainUrl(QStringLiteral("qrc:/qml/main.qml"))
{
}

MainWindowInitializer::~MainWindowInitializer() = default;

void MainWindowInitializer::Initialize()
{
    if (m_prepare)
        m_prepare(m_engine);
    m_engine->load(m_mainUrl);
    const QList<QObject *> roots = m_engine->rootObjects();
    if (roots.isEmpty())
        qFatal("Failed to initialize main window");
    QObject *root = roots.first();
    m_rootWindow = root->isWindowType() ? static_cast<QWindow *>(root) : nullptr;
    emit initialized();
}

} // namespace ks
