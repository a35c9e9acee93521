#pragma once

#include "settings/migrations/abstractmigrateoperation.h"

#include <settings/kssettings_export.h>

/// Removes one key; a key that is not there is already removed.
class KSSETTINGS_EXPORT RemoveKeyOperation : public AbstractMigrateOperation
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)

public:
    explicit RemoveKeyOperation(QObject *parent = nullptr);

    QString key() const { return m_key; }
    bool apply(QSettings &settings) override;

public slots:
    void setKey(const QString &key);

signals:
    void keyChanged(const QString &key);

private:
    QString m_key;
};
