#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class ProfileSettings;
class QTimer;

/// The emoji catalogue by category for the emoji panel and the reaction pop-up, and the
/// user's recent emoji (kept in the profile settings, written 10 s after the last change).
/// QML hands it the profile settings: EmojiHandler { profileSettings: ProfileSettings }.
class EmojiHandler : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("settings/profilesettings/profilesettings.h")
    Q_PROPERTY(QStringList recentEmojis READ recentEmojis NOTIFY recentEmojisChanged)
    Q_PROPERTY(ProfileSettings *profileSettings READ profileSettings WRITE setProfileSettings NOTIFY
            profileSettingsChanged)

public:
    static constexpr int kMaxRecent = 40;
    static constexpr int kSaveDelayMs = 10000;

    explicit EmojiHandler(QObject *parent = nullptr);

    QStringList recentEmojis() const { return m_recentEmojis; }
    ProfileSettings *profileSettings() const { return m_profileSettings; }
    void setProfileSettings(ProfileSettings *settings);

    Q_INVOKABLE QStringList getCategories() const;
    Q_INVOKABLE QString getCategoryIcon(const QString &name) const;
    Q_INVOKABLE QString getCategoryDisplayName(const QString &name) const;
    Q_INVOKABLE QStringList getCategoryEmojis(const QString &category) const;
    Q_INVOKABLE QString getEmojiText(const QString &unicode) const;
    /// The emoji's name for screen readers and tool tips, in the interface language.
    Q_INVOKABLE QString getEmojiTooltip(const QString &unicode) const;
    Q_INVOKABLE QString getEmojiUrl(const QString &unicode) const;
    Q_INVOKABLE void addRecentEmoji(const QString &unicode);

signals:
    void recentEmojisChanged(const QStringList &recentEmojis);
    void profileSettingsChanged();

private:
    void ReloadRecent();
    void Save();

    QTimer *m_saveTimer;
    QPointer<ProfileSettings> m_profileSettings;
    QStringList m_recentEmojis;
};
