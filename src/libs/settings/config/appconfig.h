#pragma once

#include "settings/config/configsection.h"

#include <settings/kssettings_export.h>

/// One program's section of the configuration: its single-instance identity and log file.
class KSSETTINGS_EXPORT AppConfig : public ConfigSection
{
    Q_OBJECT
    Q_PROPERTY(QString appId READ appId NOTIFY appIdChanged)
    // Written through the setter so that a path never gets in as a file name.
    Q_PROPERTY(QString logFileName READ logFileName WRITE setLogFileName NOTIFY logFileNameChanged
            USER true)

public:
    explicit AppConfig(QObject *parent = nullptr);

    QString appId() const;
    QString logFileName() const;

signals:
    void appIdChanged(const QString &appId);
    void logFileNameChanged(const QString &logFileName);

private:
    void setLogFileName(const QString &name);
};
