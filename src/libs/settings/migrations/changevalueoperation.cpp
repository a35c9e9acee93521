#include "migrations/changevalueoperation.h"

#include <QtCore/QSettings>

ChangeValueOperation::ChangeValueOperation(QObject *parent)
    : AbstractMigrateOperation(parent)
{
}

void ChangeValueOperation::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged(m_key);
    updateDescription();
}

void ChangeValueOperation::setValue(const QVariant &value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged(m_value);
    updateDescription();
}

void ChangeValueOperation::setOldValue(const QVariant &oldValue)
{
    if (m_oldValue == oldValue)
        return;
    m_oldValue = oldValue;
    emit oldValueChanged(m_oldValue);
    updateDescription();
}

void ChangeValueOperation::updateDescription()
{
    setDescription(
        QStringLiteral("%1: %2 -> %3").arg(m_key, m_oldValue.toString(), m_value.toString()));
}

bool ChangeValueOperation::apply(QSettings &settings)
{
    if (!m_oldValue.isValid() || (settings.contains(m_key) && settings.value(m_key) == m_oldValue))
        settings.setValue(m_key, m_value);
    return true;
}
