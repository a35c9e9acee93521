/*
 * Exposes notification settings to QML as properties and invokable previews, working through a
 * held client context. The on/off switches share one keyed reader and one keyed writer. The e-mail
 * address and its period are judged together by emailSettingsValid(), and m_saveTimer stands
 * between an edit and the service. The context arrives by constructor or through
 * beginWithContext(), and attach() is the common set-up over it.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "settings/enums/settingsenums.h"

namespace ks::phone {
// A forward declaration is enough here because the header only holds a shared pointer; code that
// calls the player needs the full type.
class IPlayer;
}

namespace QmlApp {

/// The e-mail digest's interval in the order of the page's combo box.
namespace EmailNotificationPeriod {
// Q_ENUM_NS below needs the meta-object that this macro gives the namespace.
Q_NAMESPACE
enum Value : int { EveryDay = 0, EveryThreeDays = 1, EveryWeek = 2, TurnOff = 3 };
// The numbers are also the combo box rows, so a value inserted in the middle shifts the rows after
// it.
Q_ENUM_NS(Value)
} // namespace EmailNotificationPeriod

/// The Notifications page: the message sound, desktop notifications, which chats raise
/// notices, and the e-mail digest the service sends, with previews on the ringtone speaker.
/// A valid digest is committed at once and reaches the service 3 s after the last change.
class NotificationsPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool soundNotification READ soundNotification WRITE setSoundNotification NOTIFY
            soundNotificationChanged)
    Q_PROPERTY(bool privateChats READ privateChats WRITE setPrivateChats NOTIFY privateChatsChanged)
    Q_PROPERTY(bool groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(bool channels READ channels WRITE setChannels NOTIFY channelsChanged)
    Q_PROPERTY(bool systemNotifications READ systemNotifications WRITE setSystemNotifications NOTIFY
            systemNotificationsChanged)
    Q_PROPERTY(bool systemNotificationsAvailable READ systemNotificationsAvailable NOTIFY
            systemNotificationsAvailableChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString emailPlaceholder READ emailPlaceholder NOTIFY emailPlaceholderChanged)
    Q_PROPERTY(QmlApp::EmailNotificationPeriod::Value emailNotificationPeriodIndex READ
            emailNotificationPeriodIndex WRITE setEmailNotificationPeriodIndex NOTIFY
                emailNotificationPeriodIndexChanged)
    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY errorsChanged)
    Q_PROPERTY(bool emailError READ emailError NOTIFY emailErrorChanged)
    Q_PROPERTY(bool testSoundPlaying READ testSoundPlaying WRITE setTestSoundPlaying NOTIFY
            testSoundPlayingChanged)
    Q_PROPERTY(bool ringtoneSoundPlaying READ ringtoneSoundPlaying WRITE setRingtoneSoundPlaying
            NOTIFY ringtoneSoundPlayingChanged)

public:
    // In milliseconds, the unit QTimer takes.
    static constexpr int kSaveDelayMs = 3000;

    // For QML, which creates objects without arguments; the context follows through
    // beginWithContext().
    explicit NotificationsPageHandler(QObject *parent = nullptr);
    // For C++ callers that already have the context.
    explicit NotificationsPageHandler(const ClientContext *context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    ~NotificationsPageHandler() override;

    bool soundNotification() const;
    void setSoundNotification(bool on);
    bool privateChats() const;
    void setPrivateChats(bool on);
    bool groups() const;
    void setGroups(bool on);
    bool channels() const;
    void setChannels(bool on);
    bool systemNotifications() const;
    void setSystemNotifications(bool on);
    bool systemNotificationsAvailable() const;
    QString email() const;
    void setEmail(const QString &email);
    QString emailPlaceholder() const;
    EmailNotificationPeriod::Value emailNotificationPeriodIndex() const;
    void setEmailNotificationPeriodIndex(EmailNotificationPeriod::Value period);
    // Worked out anew on each read, unlike emailError(), which returns a stored flag. The two can
    // therefore differ, and QML reads this one again only when errorsChanged is emitted.
    bool hasErrors() const { return !emailSettingsValid(); }
    bool emailError() const { return m_emailError; }
    bool testSoundPlaying() const { return m_testSoundPlaying; }
    void setTestSoundPlaying(bool playing);
    bool ringtoneSoundPlaying() const { return m_ringtoneSoundPlaying; }
    void setRingtoneSoundPlaying(bool playing);

    // The stored enum and the combo box enum are separate types, so a new interval must be handled
    // in both this function and fromPeriod().
    static EmailNotificationPeriod::Value toPeriod(::settings::EmailNotification stored);
    static ::settings::EmailNotification fromPeriod(EmailNotificationPeriod::Value period);
    static bool isValidEmail(const QString &email);
    bool emailSettingsValid() const;
    // Neither a property nor invokable, so only C++ code can ask whether a save is waiting.
    bool saveTimerActive() const { return m_saveTimer.isActive(); }

    // The invokables return nothing, so the page learns their outcome from the properties and
    // their signals.
    Q_INVOKABLE void evaluateErrors();
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void getEmailSettings();
    Q_INVOKABLE void testSoundNotification();
    Q_INVOKABLE void testNotification();
    Q_INVOKABLE void playRingtone(const QString &ringtone);
    Q_INVOKABLE void stopTestSound();
    Q_INVOKABLE void refreshData();

signals:
    void soundNotificationChanged();
    void privateChatsChanged();
    void groupsChanged();
    void channelsChanged();
    void systemNotificationsChanged();
    void systemNotificationsAvailableChanged();
    void emailChanged();
    void emailPlaceholderChanged();
    void emailNotificationPeriodIndexChanged();
    void errorsChanged();
    void emailErrorChanged();
    void testSoundPlayingChanged();
    void ringtoneSoundPlayingChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    bool readBool(const QString &key) const;
    // The last parameter is a pointer to the signal of the switch being written, which lets one
    // routine serve several setters and still notify the right property.
    void writeSwitch(
        const QString &key, bool on, int section, void (NotificationsPageHandler::*changed)());
    void commitWhenValid();
    void clearEmailError();
    bool playPreview(const QString &path);
    void sendToServer();

    // Declared ahead of the other members, so it is constructed before them and destroyed after
    // them.
    HeldContext m_context;
    // Held by value, so it dies with the handler and no timeout can reach a destroyed object.
    QTimer m_saveTimer;
    bool m_emailError = false;
    // Both preview flags stand beside a single m_player and a single m_previewPath, so code that
    // starts or stops playback has to keep the two in step.
    bool m_testSoundPlaying = false;
    bool m_ringtoneSoundPlaying = false;
    // Dropping this pointer frees the player only when no other shared pointer to it is left.
    QSharedPointer<ks::phone::IPlayer> m_player;
    QString m_previewPath;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
