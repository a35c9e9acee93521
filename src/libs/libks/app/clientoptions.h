#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

#include "libks/libks_export.h"

class QCommandLineParser;

namespace ks::app {

/// The client's command line, and the process-wide settings its entry fixes before the
/// application object exists.
class LIBKS_EXPORT ClientOptions
{
public:
    static const QString SkipUpdate;
    static const QString Kill;
    static const QString Wait;
    static const QString CallTo;
    static const QString Autostart;

    /// The options in their order, freshly built.
    static QList<QCommandLineOption> Options();

    /// The Qt Quick graphics interface a stored "Launch/RenderingOption" asks for (as
    /// QSGRendererInterface::GraphicsApi); none for Qt's own choice or an unknown value.
    static std::optional<int> GraphicsApiFor(int renderingOption);
    /// The data folder before the launcher has run: beside the program's folder, or
    /// "./data" when that cannot be told.
    static QString DataFolderAtStart();
    /// "Launch/RenderingOption" read straight from the global settings file of the data
    /// folder (3, the default, when absent).
    static int StoredRenderingOption(const QString &dataFolder);
    /// Sets the environment, rounding policy, alpha buffer and the graphics interface the
    /// stored rendering option asks for.
    static void PrepareProcess(int renderingOption);
    /// Once the application exists and before its first Qt Quick window: where the stored
    /// option leaves the choice to Qt and the display draws OpenGL on the CPU only, takes
    /// the software scene graph (true) instead of OpenGL.
    static bool PickSceneGraph(int renderingOption);
};

} // namespace ks::app
