#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "settings/enums/settingsenums.h"
#include "settings/profilesettings/addressbooksettings.h"
#include "settings/profilesettings/chatsettings.h"
#include "settings/profilesettings/dialogsettings.h"
#include "settings/profilesettings/sippersonalsettings.h"
#include "settings/profilesettings/soundsettings.h"
#include "settings/profilesettings/videosettings.h"
#include "settings/settings/settings.h"

#include <settings/kssettings_export.h>

/// The settings of one user profile (the profile's own settings.ini): calls, chat, sound,
/// confirmation dialogs, the address book and video in six groups, plus keys of its own
/// at the root of the file. Created without a file; the settings manager binds it to a
/// profile's file when the profile signs in.
class KSSETTINGS_EXPORT ProfileSettings : public Settings
{
    Q_OBJECT
    Q_PROPERTY(ChatSettings *Chat READ chat CONSTANT)
    Q_PROPERTY(SipPersonalSettings *Sip READ sip CONSTANT)
    Q_PROPERTY(DialogSettings *Dialogs READ dialogs CONSTANT)
    Q_PROPERTY(AddressBookSettings *AddressBook READ addressBook CONSTANT)
    Q_PROPERTY(SoundSettings *Sound READ sound CONSTANT)
    Q_PROPERTY(VideoSettings *Video READ video CONSTANT)

    Q_PROPERTY(bool ActivateCall READ activateCall NOTIFY activateCallChanged)
    Q_PROPERTY(bool AskFolderEveryTime READ askFolderEveryTime NOTIFY askFolderEveryTimeChanged)
    Q_PROPERTY(bool AutoAnswer READ autoAnswer NOTIFY autoAnswerChanged)
    Q_PROPERTY(bool AutoAnswerForCRM READ autoAnswerForCRM NOTIFY autoAnswerForCRMChanged)
    Q_PROPERTY(bool AutomaticallyDownloadImages READ automaticallyDownloadImages NOTIFY
            automaticallyDownloadImagesChanged)
    // Stored empty while it is the default folder: the private signal passes the folder on.
    Q_PROPERTY(QString DownloadFolder READ downloadFolder NOTIFY downloadFolderStored)
    Q_PROPERTY(settings::IncomingCallsDuringActiveCallType IncomingCallsDuringActiveCallType READ
            incomingCallsDuringActiveCallType NOTIFY incomingCallsDuringActiveCallTypeChanged)
    Q_PROPERTY(QString Email READ email NOTIFY emailChanged)
    Q_PROPERTY(settings::EmailNotification EmailNotificationType READ emailNotificationType NOTIFY
            emailNotificationTypeChanged)
    Q_PROPERTY(QPoint FloatingWidgetPosition READ floatingWidgetPosition NOTIFY
            floatingWidgetPositionChanged)
    Q_PROPERTY(bool OnboardShow READ onboardShow NOTIFY onboardShowChanged)
    Q_PROPERTY(QString OuterNumber READ outerNumber NOTIFY outerNumberChanged)
    Q_PROPERTY(bool ParseNumber READ parseNumber NOTIFY parseNumberChanged)
    Q_PROPERTY(bool ParticipateInRateSoundQuality READ participateInRateSoundQuality NOTIFY
            participateInRateSoundQualityChanged)
    Q_PROPERTY(
        int ParticipateInRateSoundQualityNumOfCalls READ participateInRateSoundQualityNumOfCalls
            NOTIFY participateInRateSoundQualityNumOfCallsChanged)
    Q_PROPERTY(int PromoSmsVisibility READ promoSmsVisibility NOTIFY promoSmsVisibilityChanged)
    Q_PROPERTY(QStringList RecentEmoji READ recentEmoji NOTIFY recentEmojiChanged)
    Q_PROPERTY(bool SaveFloatingWidgetPosition READ saveFloatingWidgetPosition NOTIFY
            saveFloatingWidgetPositionChanged)
    Q_PROPERTY(bool ShowAutoAttendantPromo READ showAutoAttendantPromo NOTIFY
            showAutoAttendantPromoChanged)
    Q_PROPERTY(bool UseCTI READ useCTI NOTIFY useCTIChanged)
    Q_PROPERTY(bool UseGlobalHotkeys READ useGlobalHotkeys NOTIFY useGlobalHotkeysChanged)
    Q_PROPERTY(bool UseOuterNumber READ useOuterNumber NOTIFY useOuterNumberChanged)
    Q_PROPERTY(bool UseSystemNotifications READ useSystemNotifications NOTIFY
            useSystemNotificationsChanged)
    Q_PROPERTY(bool VideoCallButtonClicked READ videoCallButtonClicked WRITE
            setVideoCallButtonClicked NOTIFY VideoCallButtonClickedChanged)
    Q_PROPERTY(bool VideoCallPromoAvailable READ videoCallPromoAvailable WRITE
            setVideoCallPromoAvailable NOTIFY VideoCallPromoAvailableChanged)
    Q_PROPERTY(bool FoldersEnabled READ foldersEnabled WRITE setFoldersEnabled NOTIFY
            FoldersEnabledChanged)
    Q_PROPERTY(bool VcsOnboardingButtonClicked READ vcsOnboardingButtonClicked WRITE
            setVcsOnboardingButtonClicked NOTIFY VcsOnboardingButtonClickedChanged)

public:
    /// The groups that commitSection writes. Not known to the meta-object: QML looks an
    /// object's enum keys up before its properties, so ProfileSettings.Chat would read
    /// the key instead of the section.
    enum SettingsType {
        Chat = 0,
        Sip = 1,
        Dialogs = 2,
        AddressBook = 3,
        Sound = 4,
        Video = 5,
    };

    explicit ProfileSettings(QObject *parent = nullptr);
    explicit ProfileSettings(const QString &fileName, QObject *parent = nullptr);

    ChatSettings *chat() const { return m_chat; }
    SipPersonalSettings *sip() const { return m_sip; }
    DialogSettings *dialogs() const { return m_dialogs; }
    AddressBookSettings *addressBook() const { return m_addressBook; }
    SoundSettings *sound() const { return m_sound; }
    VideoSettings *video() const { return m_video; }

    /// The user's download location followed by "Kavro Solvek", in native separators;
    /// computed once per run.
    Q_INVOKABLE QString defaultDownloadFolder() const;

    bool activateCall() const;
    bool askFolderEveryTime() const;
    bool autoAnswer() const;
    bool autoAnswerForCRM() const;
    bool automaticallyDownloadImages() const;
    /// The stored folder, or the default download folder while none is stored.
    QString downloadFolder() const;
    settings::IncomingCallsDuringActiveCallType incomingCallsDuringActiveCallType() const;
    QString email() const;
    settings::EmailNotification emailNotificationType() const;
    QPoint floatingWidgetPosition() const;
    bool onboardShow() const;
    QString outerNumber() const;
    bool parseNumber() const;
    bool participateInRateSoundQuality() const;
    int participateInRateSoundQualityNumOfCalls() const;
    int promoSmsVisibility() const;
    QStringList recentEmoji() const;
    bool saveFloatingWidgetPosition() const;
    bool showAutoAttendantPromo() const;
    bool useCTI() const;
    bool useGlobalHotkeys() const;
    bool useOuterNumber() const;
    bool useSystemNotifications() const;
    bool videoCallButtonClicked() const;
    bool videoCallPromoAvailable() const;
    bool foldersEnabled() const;
    bool vcsOnboardingButtonClicked() const;

    Q_INVOKABLE void setActivateCall(bool on);
    Q_INVOKABLE void setAskFolderEveryTime(bool on);
    Q_INVOKABLE void setAutoAnswer(bool on);
    Q_INVOKABLE void setAutoAnswerForCRM(bool on);
    Q_INVOKABLE void setAutomaticallyDownloadImages(bool on);
    /// The default download folder is stored as an empty text, so that the profile follows
    /// the default wherever it lies.
    Q_INVOKABLE void setDownloadFolder(const QString &folder);
    Q_INVOKABLE void setIncomingCallsDuringActiveCallType(
        settings::IncomingCallsDuringActiveCallType type);
    Q_INVOKABLE void setEmail(const QString &email);
    Q_INVOKABLE void setEmailNotificationType(settings::EmailNotification type);
    Q_INVOKABLE void setFloatingWidgetPosition(const QPoint &position);
    Q_INVOKABLE void setOnboardShow(bool on);
    Q_INVOKABLE void setOuterNumber(const QString &number);
    Q_INVOKABLE void setParseNumber(bool on);
    Q_INVOKABLE void setParticipateInRateSoundQuality(bool on);
    Q_INVOKABLE void setParticipateInRateSoundQualityNumOfCalls(int calls);
    Q_INVOKABLE void setPromoSmsVisibility(int visibility);
    Q_INVOKABLE void setRecentEmoji(const QStringList &emoji);
    Q_INVOKABLE void setSaveFloatingWidgetPosition(bool on);
    Q_INVOKABLE void setShowAutoAttendantPromo(bool on);
    Q_INVOKABLE void setUseCTI(bool on);
    Q_INVOKABLE void setUseGlobalHotkeys(bool on);
    Q_INVOKABLE void setUseOuterNumber(bool on);
    Q_INVOKABLE void setUseSystemNotifications(bool on);

    // These four write their own key to the file at once, and nothing else.
    void setVideoCallButtonClicked(bool clicked);
    void setVideoCallPromoAvailable(bool available);
    void setFoldersEnabled(bool enabled);
    void setVcsOnboardingButtonClicked(bool clicked);

    /// Writes the pending changes of one group and emits committedSection (also for a type
    /// that names no group). False when nothing could be written.
    Q_INVOKABLE bool commitSection(ProfileSettings::SettingsType type);

signals:
    void activateCallChanged(bool on);
    void askFolderEveryTimeChanged(bool on);
    void autoAnswerChanged(bool on);
    void autoAnswerForCRMChanged(bool on);
    void automaticallyDownloadImagesChanged(bool on);
    void downloadFolderChanged(const QString &folder);
    void incomingCallsDuringActiveCallTypeChanged(settings::IncomingCallsDuringActiveCallType type);
    void emailChanged(const QString &email);
    void emailNotificationTypeChanged(settings::EmailNotification type);
    void floatingWidgetPositionChanged(const QPoint &position);
    void onboardShowChanged(bool on);
    void outerNumberChanged(const QString &number);
    void parseNumberChanged(bool on);
    void participateInRateSoundQualityChanged(bool on);
    void participateInRateSoundQualityNumOfCallsChanged(int calls);
    void promoSmsVisibilityChanged(int visibility);
    void recentEmojiChanged(const QStringList &emoji);
    void saveFloatingWidgetPositionChanged(bool on);
    void showAutoAttendantPromoChanged(bool on);
    void useCTIChanged(bool on);
    void useGlobalHotkeysChanged(bool on);
    void useOuterNumberChanged(bool on);
    void useSystemNotificationsChanged(bool on);
    void VideoCallButtonClickedChanged(bool clicked);
    void VideoCallPromoAvailableChanged(bool available);
    void FoldersEnabledChanged(bool enabled);
    void VcsOnboardingButtonClickedChanged(bool clicked);

    void committedSection();

    void downloadFolderStored(QPrivateSignal);

private:
    /// Records one flag and writes that key alone; true when it was written.
    bool writeFlagAtOnce(const QString &key, bool defaultValue, bool on);

    ChatSettings *m_chat;
    SipPersonalSettings *m_sip;
    DialogSettings *m_dialogs;
    AddressBookSettings *m_addressBook;
    SoundSettings *m_sound;
    VideoSettings *m_video;
};
