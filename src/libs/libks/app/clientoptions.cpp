/*
 * Defines the client's command-line options and settles how Qt Quick draws, in steps that belong
 * to different moments of the start. The rendering number is read from the data folder's settings
 * file, PrepareProcess turns it into environment variables and static Qt settings, and
 * PickSceneGraph may still switch to software drawing once the display can be probed. Both rely on
 * GraphicsApiFor, so a number it knows is applied by the first and left alone by the second.
 */
#include "libks/app/clientoptions.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "desktop/displayrendering.h"

namespace ks::app {

const QString ClientOptions::SkipUpdate = QStringLiteral("skip-update");
const QString ClientOptions::Kill = QStringLiteral("kill");
const QString ClientOptions::Wait = QStringLiteral("wait");
const QString ClientOptions::CallTo = QStringLiteral("callto");
const QString ClientOptions::Autostart = QStringLiteral("autostart");

QList<QCommandLineOption> ClientOptions::Options()
{
    return {
        QCommandLineOption(SkipUpdate, QStringLiteral("Skip updates")),
        QCommandLineOption(Kill, QStringLiteral("Kill the app")),
        QCommandLineOption(Wait, QStringLiteral("Wait for close timeout"),
            QStringLiteral("timeout"), QStringLiteral("0")),
        QCommandLineOption(CallTo, QStringLiteral("command to making outgoing call"),
            QStringLiteral("number string"), QString()),
        QCommandLineOption(Autostart, QStringLiteral("start application minimized to system tray")),
    };
}

std::optional<int> ClientOptions::GraphicsApiFor(int renderingOption)
{
    // These are the numbers kept in the settings file, not Qt's enum values: 5 gives Direct3D11,
    // while 3, the stored default, ends in the default branch and gives none.
    switch (renderingOption) {
    case 1:
        return QSGRendererInterface::OpenGL;
    case 2:
        return QSGRendererInterface::Software;
    case 4:
        return QSGRendererInterface::OpenVG;
    case 5:
        return QSGRendererInterface::Direct3D11;
    case 6:
        return QSGRendererInterface::Vulkan;
    case 7:
        return QSGRendererInterface::Metal;
    default:
        return std::nullopt;
    }
}

QString ClientOptions::DataFolderAtStart()
{
    // The link is read because no application object exists yet to ask for its folder. A program
    // at /opt/app/bin/client gives /opt/app/data.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    if (program.isEmpty())
        return QStringLiteral("./data");
    return QDir::cleanPath(QFileInfo(program).absolutePath() + QStringLiteral("/../data"));
}

int ClientOptions::StoredRenderingOption(const QString &dataFolder)
{
    const QSettings settings(
        dataFolder + QStringLiteral("/settings/settings.ini"), QSettings::IniFormat);
    bool ok = false;
    const int value = settings.value(QStringLiteral("Launch/RenderingOption"), 3).toInt(&ok);
    // A text that is no number would convert to 0, so the flag decides and 3 is returned instead.
    return ok ? value : 3;
}

void ClientOptions::PrepareProcess(int renderingOption)
{
    qputenv("QT_BEARER_POLL_TIMEOUT", "-1");
    qputenv("QSG_INFO", "1");
    qputenv("QT_QUICK_FLICKABLE_WHEEL_DECELERATION", "14999");
    // The scene graph packs small pictures (icons, avatars) into one texture as large as the
    // window rounded up to a power of two: 4 MB for a window under 1024 pixels a side, of which
    // a page's pictures fill a corner. A quarter of it holds them; a larger picture gets a
    // texture of its own either way.
    for (const char *side : { "QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT" }) {
        // A size already set in the environment wins over this one.
        if (!qEnvironmentVariableIsSet(side))
            qputenv(side, "512");
    }
    // Qt takes this policy only before the application object is made. A factor of 1.25 becomes 1,
    // and 1.75 becomes 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QQuickWindow::setDefaultAlphaBuffer(true);
    if (const auto api = GraphicsApiFor(renderingOption))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::GraphicsApi(*api));
}

bool ClientOptions::PickSceneGraph(int renderingOption)
{
    if (GraphicsApiFor(renderingOption))
        return false;
    // Reached only without an explicit choice, so a user's stored interface is never overridden
    // and the display is not probed for it.
    if (!desktop::DisplayRendering::PrefersSoftwareSceneGraph(desktop::DisplayRendering::Probe()))
        return false;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return true;
}

} // namespace ks::app
