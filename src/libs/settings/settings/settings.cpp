/*
 * Loads a tree of settings sections from one file and commits their changes back to it. Each
 * section holds committed values and pending ones; setters fill the pending map, and a commit
 * moves entries across. Loading clears both maps, walks the tree, writes a default for each
 * missing setting and applies what the file holds. Committing gathers pending entries over the
 * same kind of walk, writes the file, and then updates the sections and notifies listeners.
 * Listeners may delete sections, so section pointers are held weakly and checked again after calls
 * that can notify.
 */
#include "settings/settings/settings.h"

#include <functional>
#include <utility>

#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QVector>

#include "common/logger/logger.h"
#include "settings/settings/settings_p.h"
#include "settings/settings/settingsfile.h"

KS_LOG_CATEGORY("settings.core")

namespace {

const QString kGeneralSection = QStringLiteral("General");

/// The file key of a property: "Name" at the root, "Group/Name" in a group, and
/// "Group/Sub.Name" deeper down.
QString fullKey(const QStringList &path, const QString &name)
{
    if (path.isEmpty())
        return name;
    if (path.size() == 1)
        return path.first() + QLatin1Char('/') + name;
    // One slash at most keeps the file a single group deep: the path A, B, C with the name N gives
    // "A/B.C.N".
    return path.first() + QLatin1Char('/') + path.mid(1).join(QLatin1Char('.')) + QLatin1Char('.') +
        name;
}

// QDebug also prints the type and handles variants that toString() would turn into an empty text.
QString debugText(const QVariant &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// Decides both which missing keys get a default on load and which pending keys are written on
// commit. Constant properties and those declared STORED false are left out.
bool isSetting(const QMetaProperty &property)
{
    return property.isValid() && property.isReadable() && property.isStored() &&
        !property.isConstant();
}

/// The invokable "set" + Name with one parameter that the section's own class declares.
QMetaMethod findSetter(const QMetaObject *meta, const QString &propertyName)
{
    // Just the first letter is raised, so "camera" and "Camera" both give "setCamera"; the rest
    // has to match exactly.
    const QByteArray name =
        "set" + propertyName.left(1).toUpper().toLatin1() + propertyName.mid(1).toLatin1();
    // Starting at methodOffset() skips inherited methods, so a setter declared in a base class is
    // not found.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Method && method.parameterCount() == 1 &&
            method.name() == name)
            return method;
    }
    return QMetaMethod();
}

struct WalkEntry
{
    QPointer<SettingsSection> section;
    QStringList path;
};

/// Visits the tree depth-first, a section before its children. A slot run by a visit
/// may delete sections, so entries are weak and children are taken from the live ones.
void walkTree(SettingsSection *root, const QString &childFilter,
    const std::function<void(SettingsSection *, const QStringList &)> &visit)
{
    QVector<WalkEntry> stack { { root, {} } };
    while (!stack.isEmpty()) {
        // Taking from the end makes the walk depth-first; siblings are therefore visited in the
        // reverse of the order in which subsections() lists them.
        const WalkEntry entry = stack.takeLast();
        if (!entry.section)
            continue;
        visit(entry.section, entry.path);
        if (!entry.section)
            continue;
        const QObjectList live = entry.section->children();
        const auto children = entry.section->subsections();
        for (auto it = children.cbegin(); it != children.cend(); ++it) {
            if (!childFilter.isEmpty() && it.key() != childFilter)
                continue;
            // The pointer is compared with the live children before qobject_cast reads through it,
            // since the cast on a deleted object would be undefined behaviour.
            if (!live.contains(it.value()))
                continue;
            if (auto *child = qobject_cast<SettingsSection *>(it.value()))
                stack.append({ child, entry.path + QStringList { it.key() } });
        }
    }
}

// One pending value as it was when gathered. With change false, the entry is not written or
// announced, but it still leaves the pending map on success.
struct CommitEntry
{
    QPointer<SettingsSection> section;
    QString key;
    QString fullKey;
    QVariant value;
    bool change;
};

// What the file held before a commit touched the key. The flag tells an absent key, which must be
// removed again, from one whose value must be put back.
struct PreviousValue
{
    QString key;
    bool existed;
    QVariant value;
};

} // namespace

SettingsPrivate::SettingsPrivate(Settings *owner, const QString &path)
    : SettingsSectionPrivate(owner)
    , filePath(path)
{
}

Settings::Settings(QObject *parent)
    : Settings(QString(), parent)
{
}

Settings::Settings(const QString &filePath, QObject *parent)
    : SettingsSection(new SettingsPrivate(this, filePath), parent)
{
}

SettingsPrivate *Settings::d_func() const
{
    // The cast holds because both constructors end up giving the base class a SettingsPrivate.
    return static_cast<SettingsPrivate *>(SettingsSection::d_func());
}

QString Settings::filePath() const
{
    return d_func()->filePath;
}

void Settings::setFilePath(const QString &path)
{
    // Just remembers the path. Values already loaded stay until loadValues() runs, and the next
    // commit goes to the new file.
    d_func()->filePath = path;
}

// Drops the uncommitted changes of the whole tree. Committed values were not touched by the
// setters, so nothing has to be restored.
void Settings::rollback()
{
    walkTree(this, QString(),
        [](SettingsSection *section, const QStringList &) { section->d_func()->pending.clear(); });
}

void Settings::clearValues()
{
    walkTree(this, QString(), [](SettingsSection *section, const QStringList &) {
        SettingsSectionPrivate *d = section->d_func();
        d->values.clear();
        d->pending.clear();
    });
}

void Settings::loadValues()
{
    // Has to come first: takeDefault() reads defaults through the getters, which would otherwise
    // return values from the previous load. Uncommitted changes are lost here too.
    clearValues();
    std::unique_ptr<QSettings> file;
    // With no path the file stays null; defaults are then set up in memory and nothing is written.
    if (!filePath().isEmpty())
        file = openSettingsFile(filePath());
    bool wroteDefaults = false;
    walkTree(this, QString(), [&](SettingsSection *section, const QStringList &path) {
        // The call stands left of the || on purpose of evaluation: with the operands swapped, the
        // first section that wrote a default would stop all later ones from loading.
        wroteDefaults = loadSection(section, path, file.get()) || wroteDefaults;
    });
    if (file && wroteDefaults)
        syncSettingsFile(*file);
    d_func()->setAside = takeSetAsideSettingsFile(filePath());
    // Announced after the walk, so a listener finds the whole tree loaded.
    if (!d_func()->setAside.isEmpty())
        emit fileSetAside(filePath(), d_func()->setAside);
}

QString Settings::setAsideFile() const
{
    return d_func()->setAside;
}

bool Settings::loadSection(SettingsSection *section, const QStringList &path, QSettings *file)
{
    const QPointer<SettingsSection> guard(section);
    const QMetaObject *meta = section->metaObject();
    bool wrote = false;
    // Starts after QObject's own properties, so objectName does not become a setting.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString key = fullKey(path, QString::fromLatin1(property.name()));
        // A default is written to the file and then read back by the next step, so stored values
        // and defaults take the same route into the section.
        if (isSetting(property) && !(file && file->contains(key))) {
            const QVariant value = takeDefault(section, property);
            LOG_DEBUG() << "Settings: writing default value for setting \"" << key
                        << "\" : " << debugText(value);
            if (file) {
                file->setValue(key, value);
                wrote = true;
            }
        }
        if (file && file->contains(key))
            section->d_func()->applyProperty(
                property, file->value(key), ConfigSection::SettingsMode);
        // A listener of the notify signal may have deleted the section.
        if (!guard)
            return wrote;
    }
    // Runs once per section after its last property, and also when there is no file.
    section->valuesApplied();
    return wrote;
}

QVariant Settings::takeDefault(SettingsSection *section, const QMetaProperty &property)
{
    const QString name = QString::fromLatin1(property.name());
    // Keeps the section's signals from reaching listeners while the setter runs for the sake of
    // its result. The former state is restored at the end, so a section that was already blocked
    // stays blocked.
    const bool blocked = section->blockSignals(true);
    QVariant value = property.read(section);

    // The getter's value goes through the setter to get its stored form: ToneLocale RU becomes
    // "ru", and a ringtone path becomes cipher text.
    const QMetaMethod setter = findSetter(section->metaObject(), name);
    QVariant argument = value;
    const QMetaType type = setter.isValid() ? setter.parameterMetaType(0) : QMetaType();
    bool passed = false;
    if (type == QMetaType::fromType<QVariant>()) {
        passed = true;
        // For a QVariant parameter the argument is the variant itself, so its own address is
        // passed and not that of its content.
        setter.invoke(section, Qt::DirectConnection, QGenericArgument("QVariant", &argument));
    } else if (type.isValid() && (argument.metaType() == type || argument.convert(type))) {
        // Passed as the setter's own type: invoke() does not check what it is given.
        passed = true;
        setter.invoke(
            section, Qt::DirectConnection, QGenericArgument(type.name(), argument.constData()));
    }

    if (passed) {
        SettingsSectionPrivate *d = section->d_func();
        // The setter has left its result pending under the property's name. Moving it to the
        // committed values keeps a default from looking like a user's change.
        value = d->pending.take(name);
        d->values.insert(name, value);
    } else {
        // A key without a setter of that name (read-only keys, slots, setters spelled
        // otherwise) is expected: its getter's default is written as it is. Not a fault,
        // so not a warning; a clean start logs none.
        LOG_DEBUG() << "Settings: not found setter in class '" << section->metaObject()->className()
                    << "' for property '" << name
                    << "' using data from getter: " << debugText(value);
    }
    section->blockSignals(blocked);
    return value;
}

bool Settings::commit(const QString &sectionName)
{
    return commitWalk(sectionName, QStringList());
}

bool Settings::commitSpecificSettings(const QStringList &settingNames)
{
    // The names are full file keys as fullKey() builds them, such as "Group/Name". An empty list
    // sets no filter, so every pending change is committed.
    return commitWalk(QString(), settingNames);
}

bool Settings::commitWalk(const QString &sectionName, const QStringList &settingNames)
{
    // Gather first and write the file before anything becomes committed, so that a
    // failed write leaves every change pending and announces nothing.
    QVector<CommitEntry> batch;
    bool anyChange = false;
    walkTree(this, sectionName, [&](SettingsSection *section, const QStringList &path) {
        // The walk visits the root whatever the filter is, so its own values are skipped here
        // unless no section was named or the name is "General".
        if (section == this && !sectionName.isEmpty() && sectionName != kGeneralSection)
            return;
        SettingsSectionPrivate *d = section->d_func();
        const QMetaObject *meta = section->metaObject();
        for (auto it = d->pending.cbegin(); it != d->pending.cend(); ++it) {
            const QString key = fullKey(path, it.key());
            if (!settingNames.isEmpty() && !settingNames.contains(key))
                continue;
            const int index = meta->indexOfProperty(it.key().toLatin1().constData());
            // A pending value equal to the committed one is no change: with 50 committed and 50
            // pending, the file is not touched and the entry is just dropped.
            const bool change = index >= 0 && isSetting(meta->property(index)) &&
                d->values.value(it.key()) != it.value();
            anyChange = anyChange || change;
            batch.append({ section, it.key(), key, it.value(), change });
        }
    });

    // Without a real change the file is not opened, so the commit succeeds even when no path is
    // set.
    if (anyChange) {
        if (filePath().isEmpty()) {
            LOG_ERROR() << "Settings: no file to commit to; changes stay pending";
            return false;
        }
        const std::unique_ptr<QSettings> file = openSettingsFile(filePath());
        QVector<PreviousValue> previous;
        for (const CommitEntry &entry : std::as_const(batch)) {
            if (!entry.change)
                continue;
            // The old state must be read before setValue() replaces it, or there would be nothing
            // to take back.
            previous.append(
                { entry.fullKey, file->contains(entry.fullKey), file->value(entry.fullKey) });
            file->setValue(entry.fullKey, entry.value);
        }
        if (!syncSettingsFile(*file)) {
            // QSettings shares unwritten changes between its objects on one file; take
            // them back so that a later write cannot carry them into the file.
            for (auto it = previous.crbegin(); it != previous.crend(); ++it) {
                if (it->existed)
                    file->setValue(it->key, it->value);
                else
                    file->remove(it->key);
            }
            LOG_ERROR() << "Settings: commit failed; " << previous.size()
                        << " changes stay pending";
            // Emits writeFailed for the first failure in a row; repeats stay silent until a
            // successful write resets the flag.
            if (!std::exchange(d_func()->writeFailing, true))
                emit writeFailed(filePath());
            return false;
        }
        d_func()->writeFailing = false;
    }

    // Clears the batch from all sections before the first value is applied, so a listener does not
    // find a part of this commit still pending. An entry whose pending value differs from the one
    // written is kept.
    for (const CommitEntry &entry : std::as_const(batch)) {
        if (!entry.section)
            continue;
        QMap<QString, QVariant> &pending = entry.section->d_func()->pending;
        const auto it = pending.find(entry.key);
        if (it != pending.end() && it.value() == entry.value)
            pending.erase(it);
    }
    for (const CommitEntry &entry : std::as_const(batch)) {
        // Applying an earlier entry notifies listeners, which may have deleted this section.
        if (!entry.change || !entry.section)
            continue;
        const QMetaObject *meta = entry.section->metaObject();
        const int index = meta->indexOfProperty(entry.key.toLatin1().constData());
        entry.section->d_func()->applyProperty(
            meta->property(index), entry.value, ConfigSection::SettingsMode);
    }
    return true;
}
