#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QQmlListProperty>

#include "settings/migrations/abstractmigrateoperation.h"

#include <settings/kssettings_export.h>

class QSettings;

/// The root element of a migration script: its operations in the order written.
class KSSETTINGS_EXPORT SettingsMigration : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "operations")
    Q_PROPERTY(QQmlListProperty<AbstractMigrateOperation> operations READ operations)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)

public:
    explicit SettingsMigration(QObject *parent = nullptr);

    QQmlListProperty<AbstractMigrateOperation> operations();
    QList<AbstractMigrateOperation *> operationList() const { return m_operations; }
    QString description() const { return m_description; }

    /// Runs every operation, also after one failed; true when all of them succeeded.
    bool apply(QSettings &settings);

public slots:
    void setDescription(const QString &description);

signals:
    void descriptionChanged(const QString &description);

private:
    static void append(
        QQmlListProperty<AbstractMigrateOperation> *list, AbstractMigrateOperation *operation);
    static qsizetype count(QQmlListProperty<AbstractMigrateOperation> *list);
    static AbstractMigrateOperation *at(
        QQmlListProperty<AbstractMigrateOperation> *list, qsizetype index);
    static void clear(QQmlListProperty<AbstractMigrateOperation> *list);
    static void replace(QQmlListProperty<AbstractMigrateOperation> *list, qsizetype index,
        AbstractMigrateOperation *operation);
    static void removeLast(QQmlListProperty<AbstractMigrateOperation> *list);

    QList<AbstractMigrateOperation *> m_operations;
    QString m_description;
};
