#include "settings/migrations/migratesettings.h"

#include <algorithm>
#include <memory>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtCore/QVector>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "common/logger/logger.h"
#include "settings/migrations/abstractmigrateoperation.h"
#include "settings/migrations/changevalueoperation.h"
#include "settings/migrations/removegroupoperation.h"
#include "settings/migrations/removekeyoperation.h"
#include "settings/migrations/renamegroupoperation.h"
#include "settings/migrations/renamekeyoperation.h"
#include "settings/migrations/settingsmigration.h"
#include "settings/settings/settingsfile.h"

KS_LOG_CATEGORY("settings.migration")

namespace {

const char kModule[] = "Kavro.Settings.Migrations";
const QString kVersionKey = QStringLiteral("__settings/version");

struct Script
{
    QString path;
    QString tag;
    int version;
};

/// The scripts of a folder in the order of their numbers; files without a number are left
/// out.
QVector<Script> listScripts(const QDir &folder)
{
    QVector<Script> scripts;
    const QFileInfoList files = folder.entryInfoList({ QStringLiteral("*.qml") },
        QDir::Files | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString tag = file.baseName().split(QLatin1Char('_')).value(1);
        bool ok = false;
        const int version = tag.mid(1).toInt(&ok);
        if (!ok || version < 1) {
            LOG_WARN() << "Settings migration script without a version skipped: "
                       << file.fileName();
            continue;
        }
        scripts.append({ file.absoluteFilePath(), tag, version });
    }
    // File names sort v10 before v2; the number decides.
    std::stable_sort(scripts.begin(), scripts.end(),
        [](const Script &a, const Script &b) { return a.version < b.version; });
    return scripts;
}

QUrl scriptUrl(const QString &path)
{
    // Resource paths (":/...") are not local files.
    if (path.startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

std::unique_ptr<SettingsMigration> createMigration(QQmlEngine &engine, const Script &script)
{
    QQmlComponent component(&engine, scriptUrl(script.path), QQmlComponent::PreferSynchronous);
    if (!component.isReady()) {
        LOG_WARN() << "Settings migration script " << script.path
                   << " cannot be loaded: " << component.errorString();
        return nullptr;
    }
    std::unique_ptr<QObject> object(component.create());
    auto *migration = qobject_cast<SettingsMigration *>(object.get());
    if (!migration) {
        LOG_WARN() << "Settings migration script " << script.path
                   << " does not make a SettingsMigration " << component.errorString();
        return nullptr;
    }
    object.release();
    return std::unique_ptr<SettingsMigration>(migration);
}

QMap<QString, QVariant> snapshot(const QSettings &settings)
{
    QMap<QString, QVariant> values;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
    return values;
}

void restore(QSettings &settings, const QMap<QString, QVariant> &values)
{
    settings.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
}

/// A new file has no layout to upgrade: it starts at the newest version.
bool stampNewFile(QSettings &settings, const QString &settingsPath, const QDir &folder)
{
    if (QFileInfo::exists(settingsPath) && settings.status() != QSettings::NoError) {
        LOG_WARN() << "Settings file " << settingsPath << " could not be read";
        return false;
    }
    if (!folder.exists())
        return false;
    const QVector<Script> scripts = listScripts(folder);
    if (scripts.isEmpty())
        return true;
    settings.setValue(kVersionKey, scripts.last().version);
    return syncSettingsFile(settings);
}

} // namespace

void registerMigrationTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<SettingsMigration>(kModule, 1, 0, "SettingsMigration");
    qmlRegisterUncreatableType<AbstractMigrateOperation>(kModule, 1, 0, "AbstractMigrateOperation",
        QStringLiteral("Not creatable as it abstract type"));
    qmlRegisterType<RemoveKeyOperation>(kModule, 1, 0, "RemoveKey");
    qmlRegisterType<RenameKeyOperation>(kModule, 1, 0, "RenameKey");
    qmlRegisterType<RemoveGroupOperation>(kModule, 1, 0, "RemoveGroup");
    qmlRegisterType<RenameGroupOperation>(kModule, 1, 0, "RenameGroup");
    qmlRegisterType<ChangeValueOperation>(kModule, 1, 0, "ChangeValue");
}

bool migrateSettingsFile(const QString &settingsPath, const QString &scriptFolder)
{
    registerMigrationTypes();
    const std::unique_ptr<QSettings> settings = openSettingsFile(settingsPath);
    const QDir folder(scriptFolder);
    if (settings->allKeys().isEmpty())
        return stampNewFile(*settings, settingsPath, folder);

    const int current = settings->value(kVersionKey, 0).toInt();
    if (!folder.exists())
        return false;

    QVector<Script> due = listScripts(folder);
    due.erase(std::remove_if(due.begin(), due.end(),
                  [current](const Script &s) { return s.version <= current; }),
        due.end());
    if (due.isEmpty())
        return true;

    QQmlEngine engine;
    bool result = true;
    int last = current;
    for (const Script &script : std::as_const(due)) {
        const std::unique_ptr<SettingsMigration> migration = createMigration(engine, script);
        LOG_DEBUG() << "Migrate settings to " << script.tag << " ["
                    << (migration ? migration->description() : QString()) << "]";
        // A failed script is taken back whole and retried at the next run, so the file
        // never holds half of a version.
        bool ok = false;
        if (migration) {
            const QMap<QString, QVariant> before = snapshot(*settings);
            ok = migration->apply(*settings);
            if (!ok)
                restore(*settings, before);
        }
        if (!ok) {
            LOG_WARN() << "Settings migration " << script.tag << " failed; " << settingsPath
                       << " stays at version " << last;
            result = false;
            break;
        }
        last = script.version;
    }

    if (current < last)
        settings->setValue(kVersionKey, last);
    return syncSettingsFile(*settings) && result;
}
