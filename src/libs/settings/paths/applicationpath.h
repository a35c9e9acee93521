#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <settings/kssettings_export.h>

/// Every folder and file path of a program: resource folders, the data folder with its
/// logs, cache and settings, the settings and configuration files, per-profile folders and
/// the program's own folder. Paths are derived at each call from the program folder and
/// the resources; nothing is stored.
///
/// The data folder is "data" beside the program folder when it is writable or can be
/// created there; otherwise (an installation the user can't write to) it is a per-user
/// folder under the XDG data home, created owner-only.
class KSSETTINGS_EXPORT ApplicationPath : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString assets READ assets CONSTANT)
    Q_PROPERTY(QString images READ images CONSTANT)
    Q_PROPERTY(QString icons READ icons CONSTANT)
    Q_PROPERTY(QString data READ data CONSTANT)
    Q_PROPERTY(QString logs READ logs CONSTANT)
    Q_PROPERTY(QString cache READ cache CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString applicationRoot READ applicationRoot CONSTANT)
    Q_PROPERTY(QString companionApplications READ companionApplications CONSTANT)

public:
    /// Paths of the running program (its executable's folder).
    explicit ApplicationPath(QObject *parent = nullptr);
    /// Paths of a program living in programFolder (empty: the running program's).
    explicit ApplicationPath(const QString &programFolder, QObject *parent = nullptr);

    QString assets() const { return m_assets; }
    QString images() const { return m_images; }
    QString icons() const { return m_icons; }
    QString data() const;
    QString logs() const;
    QString cache() const;
    QString settings() const;
    QString applicationRoot() const;
    QString companionApplications() const;

    /// assets followed directly by path (which begins with "/").
    Q_INVOKABLE QString asset(const QString &path) const;
    /// A "qrc:" URL of an image for QML image sources.
    Q_INVOKABLE QString image(const QString &path) const;
    Q_INVOKABLE QString icon(const QString &icon) const;

    QString globalSettingsFile() const;
    /// The user's configuration overlay, settings/config.yml in the data folder.
    QString userConfigFile() const;
    /// cache/<md5 of the profile id>, native separators; an empty id has a fixed stand-in.
    QString profileFolder(const QString &profileId) const;
    QString profileSettingsFile(const QString &profileId) const;
    QString globalMigrationsFolder() const;
    QString profileMigrationsFolder() const;
    /// The installation's application folder, "../application" from the program folder.
    QString applicationFolder() const;
    QString companionApplication(const QString &name) const;

    /// The per-user data folder used when the installation is not writable.
    static QString userDataFolder();

    /// Creates the missing folders among the properties (data, logs, cache, settings).
    void makeDirectories() const;

private:
    QString programFolder() const;
    /// The data folder for a program folder, decided once per folder.
    QString dataFor(const QString &folder) const;

    QString m_programFolder;
    QString m_assets;
    QString m_images;
    QString m_icons;

    mutable QMutex m_mutex;
    mutable QString m_decidedFolder;
    mutable QString m_decidedData;
    mutable bool m_decided = false;
};
