#pragma once

#include <QtCore/QMetaProperty>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

class QSettings;
class SettingsPrivate;

/// The root of a settings tree over one INI file. The root's own settings are top-level
/// keys (INI section "General"); each group registered by the root is an INI section.
/// Changes stay pending until committed; notify signals fire at commit and load.
class KSSETTINGS_EXPORT Settings : public SettingsSection
{
    Q_OBJECT

public:
    explicit Settings(QObject *parent = nullptr);
    explicit Settings(const QString &filePath, QObject *parent = nullptr);

    QString filePath() const;
    /// Points the tree at another file without reloading it.
    void setFilePath(const QString &path);

    /// Replaces the tree's state with the file's, writing the defaults of missing keys.
    Q_INVOKABLE void loadValues();
    /// Writes pending changes: all of them, one group's by name, or the root's own with
    /// "General". False when they could not be written; they then stay pending.
    Q_INVOKABLE bool commit(const QString &sectionName = QString());
    /// Writes the pending changes whose full keys ("Sip/DTMF", "DownloadFolder") are
    /// listed; an empty list writes everything pending.
    Q_INVOKABLE bool commitSpecificSettings(const QStringList &settingNames);
    Q_INVOKABLE void rollback();
    /// Forgets committed and pending values; getters return their defaults.
    Q_INVOKABLE void clearValues();
    /// Where the last load (or the migration before it) moved the damaged file it met;
    /// empty when the file was sound. For whoever was not listening to `fileSetAside`.
    QString setAsideFile() const;

signals:
    /// The file could not be written (a full disk, say): once, until a write succeeds again.
    /// What the file held stays; the changes stay pending for the next commit.
    void writeFailed(const QString &path);
    /// The file was damaged: it was kept as aside and the tree starts from a fresh one.
    void fileSetAside(const QString &path, const QString &aside);

private:
    SettingsPrivate *d_func() const;
    bool commitWalk(const QString &sectionName, const QStringList &settingNames);
    bool loadSection(SettingsSection *section, const QStringList &path, QSettings *file);
    QVariant takeDefault(SettingsSection *section, const QMetaProperty &property);

    Q_DISABLE_COPY(Settings)
};
