#include "settings/migrations/renamekeyoperation.h"

#include <QtCore/QSettings>

RenameKeyOperation::RenameKeyOperation(QObject *parent)
    : AbstractMigrateOperation(parent)
{
}

void RenameKeyOperation::setFrom(const QString &from)
{
    if (m_from == from)
        return;
    m_from = from;
    emit fromChanged(m_from);
    updateDescription();
}

void RenameKeyOperation::setTo(const QString &to)
{
    if (m_to == to)
        return;
    m_to = to;
    emit toChanged(m_to);
    updateDescription();
}

void RenameKeyOperation::updateDescription()
{
    setDescription(QStringLiteral("%1 -> %2").arg(m_from, m_to));
}

bool RenameKeyOperation::apply(QSettings &settings)
{
    if (!settings.contains(m_from) || m_from == m_to)
        return true;
    // Without a target the value would only be removed.
    if (m_to.isEmpty())
        return false;
    settings.setValue(m_to, settings.value(m_from));
    settings.remove(m_from);
    return true;
}
