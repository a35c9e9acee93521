#include "settings/migrations/abstractmigrateoperation.h"

AbstractMigrateOperation::AbstractMigrateOperation(QObject *parent)
    : QObject(parent)
{
}

bool AbstractMigrateOperation::apply(QSettings &)
{
    return false;
}

void AbstractMigrateOperation::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged(m_description);
}
