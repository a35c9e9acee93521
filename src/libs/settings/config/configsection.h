#pragma once

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <settings/kssettings_export.h>

class ConfigSection;

/// The value and sub-section tables of a section; the settings classes extend it.
class KSSETTINGS_EXPORT ConfigSectionPrivate
{
public:
    explicit ConfigSectionPrivate(ConfigSection *owner = nullptr)
        : q(owner)
    {
    }
    virtual ~ConfigSectionPrivate() = default;

    /// Distributes a nested map over sub-sections and properties, then calls valuesApplied.
    void applyValues(const QVariantMap &map, int flags);
    /// Applies one property; returns whether the section changed.
    bool applyProperty(const QMetaProperty &property, QVariant value, int flags);

    ConfigSection *q;
    QMap<QString, QVariant> values;
    QHash<QString, ConfigSection *> subsections;
};

/// A node of the configuration or settings tree. Every key is a Qt property of the
/// subclass whose getter reads the value table; loading applies a nested map.
class KSSETTINGS_EXPORT ConfigSection : public QObject
{
    Q_OBJECT

public:
    enum ApplyingFlag {
        None = 0,
        UserAttribute = 1,
        WriteAttribute = 2,
        SkipInvalidValues = 4,
        DefaultConfigMode = WriteAttribute,
        UserConfigMode = UserAttribute | WriteAttribute | SkipInvalidValues,
        SettingsMode = None,
    };
    Q_DECLARE_FLAGS(ApplyingFlags, ApplyingFlag)
    Q_FLAG(ApplyingFlags)

    explicit ConfigSection(QObject *parent = nullptr);
    ~ConfigSection() override;

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool hasValue(const QString &key) const;
    QHash<QString, ConfigSection *> subsections() const;

    void apply(const QVariantMap &map, ApplyingFlags flags);

    /// Called after a map has been applied to this section (also an empty one).
    virtual void valuesApplied();

protected:
    ConfigSection(ConfigSectionPrivate *d, QObject *parent);
    /// Fills the sub-section table from the pointer properties of subclasses.
    void registerSubsections();

    ConfigSectionPrivate *const d_ptr;

private:
    friend class ConfigSectionPrivate;
    Q_DISABLE_COPY(ConfigSection)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ConfigSection::ApplyingFlags)

/// The root node of a tree.
class KSSETTINGS_EXPORT ConfigRootSection : public ConfigSection
{
    Q_OBJECT

public:
    explicit ConfigRootSection(QObject *parent = nullptr);

protected:
    ConfigRootSection(ConfigSectionPrivate *d, QObject *parent);
};
