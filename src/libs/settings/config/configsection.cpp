#include "settings/config/configsection.h"

#include <QtCore/QMetaMethod>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings.core")

ConfigSection::ConfigSection(QObject *parent)
    : ConfigSection(new ConfigSectionPrivate, parent)
{
}

ConfigSection::ConfigSection(ConfigSectionPrivate *d, QObject *parent)
    : QObject(parent)
    , d_ptr(d)
{
    d_ptr->q = this;
}

ConfigSection::~ConfigSection()
{
    delete d_ptr;
}

QVariant ConfigSection::value(const QString &key, const QVariant &defaultValue) const
{
    const auto it = d_ptr->values.constFind(key);
    return it == d_ptr->values.constEnd() ? defaultValue : it.value();
}

bool ConfigSection::hasValue(const QString &key) const
{
    return d_ptr->values.contains(key);
}

QHash<QString, ConfigSection *> ConfigSection::subsections() const
{
    return d_ptr->subsections;
}

void ConfigSection::apply(const QVariantMap &map, ApplyingFlags flags)
{
    d_ptr->applyValues(map, int(flags));
}

void ConfigSection::valuesApplied() { }

void ConfigSection::registerSubsections()
{
    const QMetaObject *meta = metaObject();
    for (int i = ConfigSection::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable())
            continue;
        QObject *object = property.read(this).value<QObject *>();
        auto *section = qobject_cast<ConfigSection *>(object);
        if (!section)
            continue;
        d_ptr->subsections.insert(QString::fromLatin1(property.name()), section);
        section->setParent(this);
    }
}

void ConfigSectionPrivate::applyValues(const QVariantMap &map, int flags)
{
    const QMetaObject *meta = q->metaObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (ConfigSection *sub = subsections.value(it.key())) {
            sub->d_ptr->applyValues(it.value().toMap(), flags);
            continue;
        }
        const int index = meta->indexOfProperty(it.key().toLatin1().constData());
        applyProperty(index >= 0 ? meta->property(index) : QMetaProperty(), it.value(), flags);
    }
    q->valuesApplied();
}

namespace {

QString describe(const QVariant &value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

} // namespace

bool ConfigSectionPrivate::applyProperty(const QMetaProperty &property, QVariant value, int flags)
{
    if (!property.isReadable() || !property.isStored() || property.isConstant())
        return false;
    if ((flags & ConfigSection::UserAttribute) && !property.isUser())
        return false;
    if ((flags & ConfigSection::SkipInvalidValues) && !value.isValid())
        return false;
    if ((flags & ConfigSection::WriteAttribute) && property.isWritable())
        return property.write(q, value);

    const QString name = QString::fromLatin1(property.name());
    if (values.value(name) == value)
        return false;
    values.insert(name, value);

    if (!property.hasNotifySignal())
        return true;

    const QMetaMethod signal = property.notifySignal();
    if (signal.parameterCount() == 0) {
        signal.invoke(q, Qt::DirectConnection);
        return true;
    }
    if (signal.parameterCount() == 1) {
        const QMetaType type = signal.parameterMetaType(0);
        // A null value is announced as the parameter type's empty value.
        QVariant converted = value.isValid() ? value : QVariant(type, nullptr);
        if (converted.convert(type)) {
            QGenericArgument argument(type.name(), converted.constData());
            if (!signal.invoke(q, Qt::DirectConnection, argument))
                LOG_WARN() << "ConfigSection: failed to emit notify signal " << signal.name()
                           << " with param " << describe(value);
            return true;
        }
    }
    QStringList names;
    for (const QByteArray &n : signal.parameterNames())
        names << QString::fromLatin1(n);
    LOG_WARN() << "ConfigSection: failed to emit notify signal " << signal.name() << " "
               << names.join(QStringLiteral(", "));
    return true;
}

ConfigRootSection::ConfigRootSection(QObject *parent)
    : ConfigSection(parent)
{
}

ConfigRootSection::ConfigRootSection(ConfigSectionPrivate *d, QObject *parent)
    : ConfigSection(d, parent)
{
}
