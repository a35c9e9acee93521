#pragma once

#include "settings/migrations/abstractmigrateoperation.h"

#include <settings/kssettings_export.h>

/// Moves one key's value to another key, replacing what was there; a key that is not
/// there has nothing to move.
class KSSETTINGS_EXPORT RenameKeyOperation : public AbstractMigrateOperation
{
    Q_OBJECT
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(QString to READ to WRITE setTo NOTIFY toChanged)

public:
    explicit RenameKeyOperation(QObject *parent = nullptr);

    QString from() const { return m_from; }
    QString to() const { return m_to; }
    bool apply(QSettings &settings) override;

public slots:
    void setFrom(const QString &from);
    void setTo(const QString &to);

signals:
    void fromChanged(const QString &from);
    void toChanged(const QString &to);

private:
    void updateDescription();

    QString m_from;
    QString m_to;
};
