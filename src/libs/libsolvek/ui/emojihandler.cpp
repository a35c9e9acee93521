/*
 * Gives QML the emoji catalogue as plain lists and strings and maintains the list of recent
 * emojis. Catalogue queries go straight to the shared data and hold no state here. The recent list
 * is a working copy: it is refilled whenever the profile settings object is replaced or reports a
 * change, and a pick is pushed back to the settings at once but committed later by a timer.
 */
#include "solvek/ui/emojihandler.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QTimer>

#include "settings/profilesettings/profilesettings.h"
#include "solvek/ui/emojicatalogue.h"

using namespace ks::gui;

EmojiHandler::EmojiHandler(QObject *parent)
    : QObject(parent)
    , m_saveTimer(new QTimer(this))
{
    // Each pick restarts this single-shot timer, so a burst is committed once: picks at 0 s and 6
    // s lead to one commit at 16 s.
    m_saveTimer->setInterval(kSaveDelayMs);
    m_saveTimer->setSingleShot(true);
    connect(m_saveTimer, &QTimer::timeout, this, &EmojiHandler::Save);
}

void EmojiHandler::setProfileSettings(ProfileSettings *settings)
{
    if (m_profileSettings == settings)
        return;
    // Drops the old object's connection, or its later changes would still reload the list from the
    // new one.
    if (m_profileSettings)
        disconnect(m_profileSettings, nullptr, this, nullptr);
    m_profileSettings = settings;
    if (settings)
        connect(settings, &ProfileSettings::recentEmojiChanged, this, &EmojiHandler::ReloadRecent);
    emit profileSettingsChanged();
    ReloadRecent();
}

void EmojiHandler::ReloadRecent()
{
    // Without settings, or after they were destroyed and the QPointer became null, the list
    // becomes empty.
    m_recentEmojis = m_profileSettings ? m_profileSettings->recentEmoji() : QStringList();
    emit recentEmojisChanged(m_recentEmojis);
}

void EmojiHandler::Save()
{
    if (m_profileSettings)
        m_profileSettings->commitSpecificSettings({ QStringLiteral("RecentEmoji") });
}

QStringList EmojiHandler::getCategories() const
{
    QStringList names;
    for (const QJsonValue &name : emoji::CategoryNames())
        names.append(name.toString());
    return names;
}

QString EmojiHandler::getCategoryIcon(const QString &name) const
{
    static const QHash<QString, QString> icons { { QStringLiteral("Smileys & People"),
                                                     QStringLiteral("smile") },
        { QStringLiteral("Objects"), QStringLiteral("bulb") },
        { QStringLiteral("Activities"), QStringLiteral("ball") },
        { QStringLiteral("Animals & Nature"), QStringLiteral("paw") },
        { QStringLiteral("Travel & Places"), QStringLiteral("city") },
        { QStringLiteral("Food & Drink"), QStringLiteral("burger") },
        { QStringLiteral("Flags"), QStringLiteral("flag") },
        { QStringLiteral("Recent"), QStringLiteral("recent") },
        { QStringLiteral("Symbols"), QStringLiteral("signs") } };
    return icons.value(name);
}

QString EmojiHandler::getCategoryDisplayName(const QString &name) const
{
    return emoji::CategoryDisplayName(name);
}

QStringList EmojiHandler::getCategoryEmojis(const QString &category) const
{
    QStringList keys;
    for (const QJsonValue &key : emoji::CategoryEmojis().value(category).toArray())
        keys.append(key.toString());
    return keys;
}

QString EmojiHandler::getEmojiText(const QString &unicode) const
{
    return emoji::GetCategories()
        .value(unicode)
        .toObject()
        .value(QLatin1String("characters"))
        .toString();
}

QString EmojiHandler::getEmojiTooltip(const QString &unicode) const
{
    return emoji::EmojiDisplayName(unicode);
}

QString EmojiHandler::getEmojiUrl(const QString &unicode) const
{
    // Pictures shipped in the resources win; otherwise the emoji provider draws the emoji
    // from the desktop's colour emoji font.
    const QString path = emoji::GetImagePath(unicode);
    // The path already starts with ":", so "1F600" gives "qrc:emoji/1F600.png".
    if (QFile::exists(path))
        return QStringLiteral("qrc") + path;
    // The key goes out whole, including any "_FE0F", because the provider builds the text to draw
    // from it.
    return QStringLiteral("image://emoji/") + unicode;
}

void EmojiHandler::addRecentEmoji(const QString &unicode)
{
    // Picking the front emoji again changes nothing, so neither the signal nor the timer is
    // triggered.
    if (!m_recentEmojis.isEmpty() && m_recentEmojis.first() == unicode)
        return;
    // Removing before prepending keeps an emoji from appearing twice; a repeated pick just moves
    // to the front.
    m_recentEmojis.removeAll(unicode);
    m_recentEmojis.prepend(unicode);
    if (m_recentEmojis.size() > kMaxRecent)
        m_recentEmojis.removeLast();
    if (m_profileSettings) {
        // Storing the list can make the settings report a change, which runs ReloadRecent. Its
        // signal is suppressed here, and the one at the end is sent after the blocker has gone out
        // of scope.
        QSignalBlocker reentry(this);
        m_profileSettings->setRecentEmoji(m_recentEmojis);
    }
    m_saveTimer->start();
    emit recentEmojisChanged(m_recentEmojis);
}
