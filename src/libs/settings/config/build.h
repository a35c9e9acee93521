#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <settings/kssettings_export.h>

/// The build identity of the program, fixed when it is compiled.
class KSSETTINGS_EXPORT Build : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDebug READ isDebug CONSTANT)
    Q_PROPERTY(bool isRelease READ isRelease CONSTANT)
    Q_PROPERTY(BuildType buildType READ buildType CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString longVersion READ longVersion CONSTANT)
    Q_PROPERTY(QString shortVersion READ shortVersion CONSTANT)
    Q_PROPERTY(QString applicationName READ applicationName CONSTANT)

public:
    enum BuildType { Debug = 0, Release = 1 };
    Q_ENUM(BuildType)

    explicit Build(QObject *parent = nullptr);

    bool isDebug() const;
    bool isRelease() const;
    BuildType buildType() const;
    QString version() const;
    QString longVersion() const;
    QString shortVersion() const;
    QString applicationName() const;
};
