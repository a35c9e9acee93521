/*
 * Builds the ringtone list and keeps the current row matched to the path stored in the profile's
 * sound settings. attach() fills the list once a context is there, and fillRingtons() can be
 * called again to rebuild it from the stored path. A choice goes through setCurrentRingtonIndex(),
 * the one place that writes to the settings; the name and path getters then read the row at
 * m_current.
 */
#include "qmlapp/settings/ringtonemodel.h"

#include <QtCore/QFileInfo>

#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace QmlApp {

namespace {

// baseName() stops at the first dot of the file name: "Little Dance.wav" gives "Little Dance", and
// "my.tune.wav" gives "my".
QString ringtoneBaseName(const QString &path)
{
    return QFileInfo(path).baseName();
}

} // namespace

const QString &RingtoneModel::defaultRingtone()
{
    static const QString path = QStringLiteral(":/ringtones/Ringtone Default.wav");
    return path;
}

const QStringList &RingtoneModel::builtInRingtones()
{
    static const QStringList paths { QStringLiteral(":/ringtones/Arabian Salsa.wav"),
        QStringLiteral(":/ringtones/Blower.wav"), QStringLiteral(":/ringtones/Classica.wav"),
        QStringLiteral(":/ringtones/Fantasy.wav"), QStringLiteral(":/ringtones/Little Dance.wav") };
    return paths;
}

RingtoneModel::RingtoneModel(QObject *parent)
    : Models::AbstractDataModel(parent)
{
}

void RingtoneModel::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

RingtoneModel::RingtoneModel(const ClientContext *context, QObject *parent)
    : AbstractDataModel(parent)
    , m_context(context)
{
    attach();
}

void RingtoneModel::attach()
{
    // fillRingtons() loads the whole list at once, so views have nothing more to fetch.
    setCanFetchMore(false);
    fillRingtons();
}

int RingtoneModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant RingtoneModel::data(const QModelIndex &index, int role) const
{
    // Rejects an index that is out of range or from another model, which keeps at() below within
    // the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RingtoneItem &item = m_items.at(index.row());
    if (role == NameRole)
        return item.name;
    if (role == PathRole)
        return item.path;
    return {};
}

QHash<int, QByteArray> RingtoneModel::roleNames() const
{
    return { { NameRole, "name" }, { PathRole, "ringtonePath" } };
}

void RingtoneModel::clear()
{
    m_items.clear();
}

// A missing profile and an unset ringtone both give an empty string, which fillRingtons() takes as
// the default.
QString RingtoneModel::storedRingtone() const
{
    ProfileSettings *profile = m_context->profile();
    return profile ? profile->sound()->ringtone() : QString();
}

void RingtoneModel::fillRingtons()
{
    const QString stored = storedRingtone();
    beginResetModel();
    m_items.clear();
    m_items.append({ tr("По умолчанию"), defaultRingtone() });
    for (const QString &path : builtInRingtones())
        m_items.append({ ringtoneBaseName(path), path });
    // The default is row 0 and the built-in ones are rows 1 to 5, so a user's own file becomes row
    // 6. A listed path isn't added again, which would show it twice.
    if (!stored.isEmpty() && stored != defaultRingtone() && !builtInRingtones().contains(stored))
        m_items.append({ ringtoneBaseName(stored), stored });
    endResetModel();

    // An empty choice reads as the default, stored the first time; never into a profile that
    // has no file yet (before the sign-in).
    const QString wanted = stored.isEmpty() ? defaultRingtone() : stored;
    ProfileSettings *profile = m_context->profile();
    const bool store = stored.isEmpty() && profile && !profile->filePath().isEmpty();
    // A match is always found: the wanted path is the default, a built-in one or the row just
    // appended.
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).path != wanted)
            continue;
        if (store) {
            setCurrentRingtonIndex(row);
        } else if (row != m_current) {
            // The path is already stored or can't be stored yet, so only the row and its signal
            // change, with no commit.
            m_current = row;
            emit currentRingtonIndexChanged();
        }
        break;
    }
}

void RingtoneModel::setCurrentRingtonIndex(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_current)
        return;
    m_current = index;
    // Without a profile the row still changes and is signalled, but nothing is stored.
    if (ProfileSettings *profile = m_context->profile()) {
        profile->sound()->setRingtone(m_items.at(index).path);
        profile->commitSection(ProfileSettings::Sound);
    }
    emit currentRingtonIndexChanged();
}

QString RingtoneModel::currentRingoteName() const
{
    // clear() empties the rows but leaves m_current as it was, so the upper bound is checked as
    // well as -1.
    return m_current >= 0 && m_current < m_items.size() ? m_items.at(m_current).name : QString();
}

QString RingtoneModel::currentRingtonePath() const
{
    return m_current >= 0 && m_current < m_items.size() ? m_items.at(m_current).path : QString();
}

} // namespace QmlApp
