/*
 * Derives a program's folders and files from the folder it lives in, and its asset paths from the
 * compiled-in resources. Paths below the data folder go through data(), where dataFor() probes
 * whether the folder beside the program can be used, falls back to a per-user one and remembers
 * the answer under a mutex. Asset paths are set in the constructor and stay empty if the resource
 * folder is missing. The path getters create no folders; makeDirectories() does that by walking
 * the class's properties.
 */
#include "settings/paths/applicationpath.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaProperty>
#include <QtCore/QMutexLocker>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryFile>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "common/tools/converter.h"
#include "desktop/privatepaths.h"
#include "desktop/specialfolders.h"
#include "ksidentity/identity.h"

KS_LOG_CATEGORY("settings.core")

namespace {

// Hashed in place of an empty profile id. A different value would point the empty id at another
// cache folder, away from the files already stored.
const QString kEmptyProfileId = QStringLiteral("{719F532D-B61F-4056-B854-BD09616DDBDF}");
// Where QStandardPaths::AppLocalDataLocation puts the organisation and application names of
// the settings; one place for all the programs, as the folder beside the installation is.
const QString kUserDataSubfolder = QStringLiteral(KS_COMPANY_NAME "/" KS_PRODUCT_NAME);

bool isResourcePath(const QString &path)
{
    return path.startsWith(QLatin1String(":/")) || path.startsWith(QLatin1String("qrc:/"));
}

// Permission bits lie for root and read-only mounts; a real file says it for sure.
bool canWriteInto(const QString &folder)
{
    // Qt replaces the X's with a unique part, so programs probing at the same time don't collide,
    // and removes the file when the probe goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.ks-write-probe-XXXXXX"));
    return probe.open();
}

// The folder can be used when it is a writable folder, or is missing and the nearest
// existing folder above it is writable (so it can be created).
bool isUsableFolder(const QString &path)
{
    QString candidate = QFileInfo(path).absoluteFilePath();
    // Climbs to the nearest existing entry: if only /opt exists, /opt/ks/data leads to /opt/ks and
    // then /opt, and the write probe in /opt decides.
    while (!QFileInfo::exists(candidate)) {
        const QString up = QFileInfo(candidate).absolutePath();
        // A root is its own parent, so without this test a missing root, such as an absent drive,
        // would loop forever.
        if (up == candidate)
            return false;
        candidate = up;
    }
    // The nearest existing entry may be a plain file, below which no folder can be created.
    return QFileInfo(candidate).isDir() && canWriteInto(candidate);
}

} // namespace

ApplicationPath::ApplicationPath(QObject *parent)
    : ApplicationPath(QString(), parent)
{
}

ApplicationPath::ApplicationPath(const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_programFolder(programFolder)
{
    const QString folder = QFileInfo(QStringLiteral(":/assets/")).path();
    if (QDir(folder).exists()) {
        m_assets = QDir(folder).absolutePath();
        // Images and icons end with a slash while assets does not, which is why asset() expects a
        // leading slash in its argument and image() and icon() do not.
        m_images = m_assets + QStringLiteral("/images/");
        m_icons = m_assets + QStringLiteral("/icons/");
    }
}

QString ApplicationPath::programFolder() const
{
    if (!m_programFolder.isEmpty())
        return m_programFolder;
    // Qt's applicationDirPath() needs an application object, so a call made before one exists
    // takes the shell helper instead.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return common::Shell::applicationDirPath();
}

QString ApplicationPath::dataFor(const QString &folder) const
{
    // The lock also covers the probing, so two threads can't decide differently. Keeping the
    // decision holds logs, cache and settings in one tree even if write access changes later; a
    // different program folder is decided afresh.
    QMutexLocker lock(&m_mutex);
    if (m_decided && m_decidedFolder == folder)
        return m_decidedData;

    // From /opt/ks/bin this gives /opt/ks/data. An empty folder gives "data" relative to the
    // working directory.
    const QString beside = folder.isEmpty() ? QDir::cleanPath(QStringLiteral("./data"))
                                            : QDir::cleanPath(folder + QStringLiteral("/../data"));
    QString data = beside;
    if (!isUsableFolder(beside)) {
        const QString user = userDataFolder();
        // With no per-user folder either, the one beside the program is kept, so callers still get
        // a path.
        if (!user.isEmpty()) {
            LOG_NOTICE() << "Data folder " << beside << " is not writable, using " << user;
            data = user;
        }
    }
    m_decided = true;
    m_decidedFolder = folder;
    m_decidedData = data;
    return data;
}

QString ApplicationPath::userDataFolder()
{
    const QString base = desktop::SpecialFolders::AppData();
    // An empty base is passed on as empty; appending to it would yield a folder directly below the
    // root.
    return base.isEmpty() ? QString()
                          : QDir::cleanPath(base + QLatin1Char('/') + kUserDataSubfolder);
}

QString ApplicationPath::data() const
{
    return dataFor(programFolder());
}

QString ApplicationPath::logs() const
{
    return data() + QStringLiteral("/logs");
}

QString ApplicationPath::cache() const
{
    return data() + QStringLiteral("/cache");
}

QString ApplicationPath::settings() const
{
    return data() + QStringLiteral("/settings");
}

QString ApplicationPath::applicationRoot() const
{
    return programFolder();
}

QString ApplicationPath::companionApplications() const
{
    return programFolder();
}

QString ApplicationPath::asset(const QString &path) const
{
    return m_assets + path;
}

QString ApplicationPath::image(const QString &path) const
{
    // The images path already starts with ":/", so the prefix completes the URL: "a.png" becomes
    // "qrc:/assets/images/a.png".
    return QStringLiteral("qrc") + m_images + path;
}

QString ApplicationPath::icon(const QString &icon) const
{
    return m_icons + icon;
}

QString ApplicationPath::globalSettingsFile() const
{
    return data() + QStringLiteral("/settings") + QStringLiteral("/settings.ini");
}

QString ApplicationPath::userConfigFile() const
{
    return data() + QStringLiteral("/settings") + QStringLiteral("/config.yml");
}

QString ApplicationPath::profileFolder(const QString &profileId) const
{
    const QString id = profileId.isEmpty() ? kEmptyProfileId : profileId;
    return QDir::toNativeSeparators(
        data() + QStringLiteral("/cache") + QLatin1Char('/') + tools::string::converter::ToMD5(id));
}

QString ApplicationPath::profileSettingsFile(const QString &profileId) const
{
    return profileFolder(profileId) + QStringLiteral("/settings.ini");
}

QString ApplicationPath::globalMigrationsFolder() const
{
    return QStringLiteral(":/settings/migrations/global");
}

QString ApplicationPath::profileMigrationsFolder() const
{
    return QStringLiteral(":/settings/migrations/profile");
}

QString ApplicationPath::applicationFolder() const
{
    return QDir::cleanPath(programFolder() + QStringLiteral("/../application"));
}

QString ApplicationPath::companionApplication(const QString &name) const
{
    return QDir::cleanPath(name);
}

void ApplicationPath::makeDirectories() const
{
    const QMetaObject &meta = staticMetaObject;
    // Starting at propertyOffset() leaves out the properties inherited from QObject, such as
    // objectName. Each string property declared in this class is taken for a folder, so one that
    // holds a file path would have a folder made in its place.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QString value = property.read(this).toString();
        if (value.isEmpty() || isResourcePath(value))
            continue;
        const QString path = QDir::toNativeSeparators(QDir::cleanPath(value));
        if (QDir(path).exists())
            continue;
        LOG_DEBUG() << "Make directory: " << property.name() << " " << path;
        // Logs, settings and caches are the user's alone, beside the program as elsewhere.
        desktop::PrivatePaths::MakeFolder(path);
    }
}
