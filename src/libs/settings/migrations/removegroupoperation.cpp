#include "settings/migrations/removegroupoperation.h"

#include <QtCore/QSettings>

RemoveGroupOperation::RemoveGroupOperation(QObject *parent)
    : AbstractMigrateOperation(parent)
{
}

void RemoveGroupOperation::setGroup(const QString &group)
{
    if (m_group == group)
        return;
    m_group = group;
    emit groupChanged(m_group);
    setDescription(m_group);
}

bool RemoveGroupOperation::apply(QSettings &settings)
{
    if (settings.childGroups().contains(m_group))
        settings.remove(m_group);
    return true;
}
