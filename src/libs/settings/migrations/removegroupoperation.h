#pragma once

#include "settings/migrations/abstractmigrateoperation.h"

#include <settings/kssettings_export.h>

/// Removes a top-level group with everything in it; a group that is not there is already
/// removed.
class KSSETTINGS_EXPORT RemoveGroupOperation : public AbstractMigrateOperation
{
    Q_OBJECT
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY groupChanged)

public:
    explicit RemoveGroupOperation(QObject *parent = nullptr);

    QString group() const { return m_group; }
    bool apply(QSettings &settings) override;

public slots:
    void setGroup(const QString &group);

signals:
    void groupChanged(const QString &group);

private:
    QString m_group;
};
