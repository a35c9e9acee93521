#pragma once

#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QProcess;

namespace kstest {

/// Runs a program with windows on a private X server (xvfb-run picks a free display). The
/// screen and DPI are those of scripts/render-screenshots.sh, so sizes in the pictures are
/// the style's own.
class XvfbRun
{
public:
    /// False where xvfb-run is not installed: the caller skips.
    static bool IsAvailable();
    /// base with the X platform at scale 1 and AddressSanitizer without strict string checks:
    /// the X keyboard library hands strndup buffers without a terminator, not our code.
    static QProcessEnvironment Environment(
        QProcessEnvironment base = QProcessEnvironment::systemEnvironment());
    /// Starts program with arguments under xvfb-run in process, with process's environment.
    static void Start(QProcess &process, const QString &program, const QStringList &arguments);
    /// As Start, for a program that draws with OpenGL: Mesa's software driver holds blocks
    /// through globals of its own and is unloaded as the X display closes, before the leak
    /// check at exit, so the blocks would show as leaks allocated from no loaded module.
    /// Preloaded into the program (ahead of the sanitizer's runtime, which must then not
    /// insist on coming first), the driver stays loaded to the end.
    static void StartKeepingGlDriver(
        QProcess &process, const QString &program, const QStringList &arguments);
};

} // namespace kstest
