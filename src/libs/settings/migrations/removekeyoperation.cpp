#include "settings/migrations/removekeyoperation.h"

#include <QtCore/QSettings>

RemoveKeyOperation::RemoveKeyOperation(QObject *parent)
    : AbstractMigrateOperation(parent)
{
}

void RemoveKeyOperation::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    emit keyChanged(m_key);
    setDescription(m_key);
}

bool RemoveKeyOperation::apply(QSettings &settings)
{
    if (settings.contains(m_key))
        settings.remove(m_key);
    return true;
}
