#include "settings/migrations/settingsmigration.h"

#include <QtCore/QSettings>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings.migration")

SettingsMigration::SettingsMigration(QObject *parent)
    : QObject(parent)
{
}

QQmlListProperty<AbstractMigrateOperation> SettingsMigration::operations()
{
    return QQmlListProperty<AbstractMigrateOperation>(
        this, &m_operations, &append, &count, &at, &clear, &replace, &removeLast);
}

void SettingsMigration::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged(m_description);
}

bool SettingsMigration::apply(QSettings &settings)
{
    bool result = true;
    for (int i = 0; i < m_operations.size(); ++i) {
        AbstractMigrateOperation *operation = m_operations.at(i);
        if (!operation) {
            LOG_DEBUG() << "  operation #" << i << ": none... fail";
            result = false;
            continue;
        }
        QString line = QStringLiteral("  operation #%1: %2")
                           .arg(i)
                           .arg(QString::fromLatin1(operation->metaObject()->className()));
        line += operation->description().isEmpty()
            ? QStringLiteral("... ")
            : QStringLiteral(" [%1]... ").arg(operation->description());
        const bool ok = operation->apply(settings);
        line += ok ? QStringLiteral("ok") : QStringLiteral("fail");
        LOG_DEBUG() << line;
        result = result && ok;
    }
    return result;
}

void SettingsMigration::append(
    QQmlListProperty<AbstractMigrateOperation> *list, AbstractMigrateOperation *operation)
{
    static_cast<QList<AbstractMigrateOperation *> *>(list->data)->append(operation);
}

qsizetype SettingsMigration::count(QQmlListProperty<AbstractMigrateOperation> *list)
{
    return static_cast<QList<AbstractMigrateOperation *> *>(list->data)->size();
}

AbstractMigrateOperation *SettingsMigration::at(
    QQmlListProperty<AbstractMigrateOperation> *list, qsizetype index)
{
    return static_cast<QList<AbstractMigrateOperation *> *>(list->data)->at(index);
}

void SettingsMigration::clear(QQmlListProperty<AbstractMigrateOperation> *list)
{
    static_cast<QList<AbstractMigrateOperation *> *>(list->data)->clear();
}

void SettingsMigration::replace(QQmlListProperty<AbstractMigrateOperation> *list, qsizetype index,
    AbstractMigrateOperation *operation)
{
    (*static_cast<QList<AbstractMigrateOperation *> *>(list->data))[index] = operation;
}

void SettingsMigration::removeLast(QQmlListProperty<AbstractMigrateOperation> *list)
{
    static_cast<QList<AbstractMigrateOperation *> *>(list->data)->removeLast();
}
