#pragma once

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

/// The "log" section: how the program's logger is set up. Every key may be changed by the
/// user's file.
class KSSETTINGS_EXPORT LogConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(QString level READ level NOTIFY levelChanged USER true)
    Q_PROPERTY(int maxSizeMb READ maxSizeMb NOTIFY maxSizeMbChanged USER true)
    Q_PROPERTY(bool position READ position NOTIFY positionChanged USER true)
    Q_PROPERTY(QString config READ config NOTIFY configChanged USER true)
    // Written through the setter so that a path never gets in as a file name.
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged USER true)
    Q_PROPERTY(QString format READ format NOTIFY formatChanged USER true)
    Q_PROPERTY(QString defaultCategory READ defaultCategory NOTIFY defaultCategoryChanged USER true)

public:
    explicit LogConfig(QObject *parent = nullptr);

    QString level() const;
    /// Total size of the rotating log in MiB, bounded to 1..1024.
    int maxSizeMb() const;
    bool position() const;
    QString config() const;
    QString fileName() const;
    QString format() const;
    QString defaultCategory() const;

signals:
    void levelChanged(const QString &level);
    void maxSizeMbChanged(int maxSizeMb);
    void positionChanged(bool position);
    void configChanged(const QString &config);
    void fileNameChanged(const QString &fileName);
    void formatChanged(const QString &format);
    void defaultCategoryChanged(const QString &defaultCategory);

private:
    void setFileName(const QString &name);
};
