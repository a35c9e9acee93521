#pragma once

#include <QtCore/QVariant>

#include "settings/migrations/abstractmigrateoperation.h"

#include <settings/kssettings_export.h>

/// Writes a value under a key, either always (no oldValue) or only where the key holds
/// oldValue. A text oldValue also matches the list QSettings reads back from that text
/// written without quotes.
class KSSETTINGS_EXPORT ChangeValueOperation : public AbstractMigrateOperation
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QVariant oldValue READ oldValue WRITE setOldValue NOTIFY oldValueChanged)

public:
    explicit ChangeValueOperation(QObject *parent = nullptr);

    QString key() const { return m_key; }
    QVariant value() const { return m_value; }
    QVariant oldValue() const { return m_oldValue; }
    bool apply(QSettings &settings) override;

public slots:
    void setKey(const QString &key);
    void setValue(const QVariant &value);
    void setOldValue(const QVariant &oldValue);

signals:
    void keyChanged(const QString &key);
    void valueChanged(const QVariant &value);
    void oldValueChanged(const QVariant &oldValue);

private:
    void updateDescription();

    QString m_key;
    QVariant m_value;
    QVariant m_oldValue;
};
