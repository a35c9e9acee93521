#include "settings/migrations/renamegroupoperation.h"

#include <QtCore/QSettings>

RenameGroupOperation::RenameGroupOperation(QObject *parent)
    : AbstractMigrateOperation(parent)
{
}

void RenameGroupOperation::setFrom(const QString &from)
{
    if (m_from == from)
        return;
    m_from = from;
    emit fromChanged(m_from);
    updateDescription();
}

void RenameGroupOperation::setTo(const QString &to)
{
    if (m_to == to)
        return;
    m_to = to;
    emit toChanged(m_to);
    updateDescription();
}

void RenameGroupOperation::updateDescription()
{
    setDescription(QStringLiteral("%1 -> %2").arg(m_from, m_to));
}

bool RenameGroupOperation::apply(QSettings &settings)
{
    const QStringList groups = settings.childGroups();
    if (!groups.contains(m_from))
        return true;
    // Merging into an existing group could overwrite its keys.
    if (m_to.isEmpty() || groups.contains(m_to))
        return false;

    // Keys of nested groups move too, so that nothing of the group is lost.
    settings.beginGroup(m_from);
    const QStringList keys = settings.allKeys();
    QList<QVariant> values;
    for (const QString &key : keys)
        values.append(settings.value(key));
    settings.endGroup();

    for (int i = 0; i < keys.size(); ++i)
        settings.setValue(m_to + QLatin1Char('/') + keys.at(i), values.at(i));
    settings.remove(m_from);

    const QStringList after = settings.childGroups();
    return !after.contains(m_from) && after.contains(m_to);
}
