#include "support/temphome.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

// The chat library's barrier, bound when the program links that library and null otherwise:
// this support library serves programs with and without it.
namespace ks::chat::db {
__attribute__((weak, visibility("default"))) void WaitForDestroyedStorages();
}

namespace kstest {

namespace {
const char *const kVariables[] = { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
    "XDG_STATE_HOME", "XDG_RUNTIME_DIR" };

// A chat session of the test may be gone while its storage still has to open, write and close
// on its own thread: an open on its way makes the profile folder again after the folder goes,
// and reads the environment.
void WaitForChatStorages()
{
    if (ks::chat::db::WaitForDestroyedStorages)
        ks::chat::db::WaitForDestroyedStorages();
}
} // namespace

TempFolder::~TempFolder()
{
    WaitForChatStorages();
}

TempHome::TempHome()
{
    for (const char *name : kVariables)
        if (qEnvironmentVariableIsSet(name))
            m_saved.insert(name, qgetenv(name));

    const QString root = m_dir.path();
    for (const char *sub : { ".config", ".local/share", ".cache", ".local/state", "run" })
        QDir(root).mkpath(QString::fromLatin1(sub));
    // QStandardPaths insists on an owner-only runtime folder.
    QFile::setPermissions(
        root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    qputenv("HOME", root.toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CACHE_HOME", cacheHome().toUtf8());
    qputenv("XDG_STATE_HOME", stateHome().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toUtf8());
}

TempHome::~TempHome()
{
    // Before the environment is restored, which a late open would read meanwhile.
    WaitForChatStorages();
    for (const char *name : kVariables) {
        if (m_saved.contains(name))
            qputenv(name, m_saved.value(name));
        else
            qunsetenv(name);
    }
}

QString TempHome::configHome() const
{
    return path() + QStringLiteral("/.config");
}
QString TempHome::dataHome() const
{
    return path() + QStringLiteral("/.local/share");
}
QString TempHome::cacheHome() const
{
    return path() + QStringLiteral("/.cache");
}
QString TempHome::stateHome() const
{
    return path() + QStringLiteral("/.local/state");
}
QString TempHome::runtimeDir() const
{
    return path() + QStringLiteral("/run");
}

} // namespace kstest
