#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <settings/kssettings_export.h>

class QSettings;

/// One step of a migration script, applied to the open settings file.
class KSSETTINGS_EXPORT AbstractMigrateOperation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)

public:
    explicit AbstractMigrateOperation(QObject *parent = nullptr);

    QString description() const { return m_description; }

    /// Applies the step; false when it could not do what it stands for.
    virtual bool apply(QSettings &settings);

public slots:
    void setDescription(const QString &description);

signals:
    void descriptionChanged(const QString &description);

private:
    QString m_description;
};
