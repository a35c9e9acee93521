#include "browserhost/nativehost.h"

#include "browserhost/argumentbuilder.h"
#include "browserhost/clientlauncher.h"
#include "browserhost/exitcode.h"
#include "browserhost/framereader.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>

namespace ks::browserhost {

int NativeHost::CheckOrigin(int argc, const char *const *argv)
{
    if (argc < 2 || !argv || !argv[1])
        return NoOrigin;
    // Only the scheme is checked; the browser's manifest names the allowed extensions.
    if (!QByteArray(argv[1]).startsWith("chrome-extension://"))
        return WrongOrigin;
    return Started;
}

int NativeHost::Run(int &argc, char **argv)
{
    const int origin = CheckOrigin(argc, argv);
    if (origin != Started)
        return origin;

    QJsonObject message;
    const int read = FrameReader::ReadStandardInput(message);
    if (read != Started)
        return read;

    QStringList arguments;
    if (!ArgumentBuilder::Build(message, arguments))
        return NoTarget;

    // Qt tells the program's own folder only through an application object.
    QCoreApplication application(argc, argv);
    const QString client = ClientLauncher::ClientPath(QCoreApplication::applicationDirPath());
    return ClientLauncher::Start(client, arguments) ? Started : StartFailed;
}

} // namespace ks::browserhost
