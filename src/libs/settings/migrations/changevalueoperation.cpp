#include "settings/migrations/changevalueoperation.h"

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

namespace {

// A text with commas stored without quotes reads back as a list of its trimmed parts;
// it still holds the text it was written as.
bool holds(const QVariant &stored, const QVariant &expected)
{
    if (stored == expected)
        return true;
    if (stored.metaType() != QMetaType::fromType<QStringList>() ||
        expected.metaType() != QMetaType::fromType<QString>())
        return false;
    QStringList parts = expected.toString().split(QLatin1Char(','));
    for (QString &part : parts)
        part = part.trimmed();
    return stored.toStringList() == parts;
}

} // namespace

bool ChangeValueOperation::apply(QSettings &settings)
{
    if (!m_oldValue.isValid() ||
        (settings.contains(m_key) && holds(settings.value(m_key), m_oldValue)))
        settings.setValue(m_key, m_value);
    return true;
}
