#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QVariant>

#include <functional>

#include "models/base/abstractchatapimodel.h"
#include "models/records/autoattendantruledata.h"

namespace Models {

/// The user's auto-attendant rules: each row holds the values being edited beside those the
/// service last stored, so that every edit waits for `save` or `cancel`; a switch saves at once.
class AutoAttendantRulesListModel : public AbstractChatApiModel
{
    Q_OBJECT
    Q_PROPERTY(bool enableSave READ enableSave NOTIFY enableSaveChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool supportedData READ supportedData NOTIFY supportedDataChanged)
    Q_PROPERTY(
        bool templateRuleDisplayed READ templateRuleDisplayed NOTIFY templateRuleDisplayedChanged)
    Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY connectionLostChanged)
    Q_PROPERTY(int nameEditedIndex READ nameEditedIndex NOTIFY nameEditedIndexChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
        ActiveRole,
        IncomingRole,
        InternalRole,
        WaitTimeRole,
        MelodyIdRole,
        ActionRole,
        EmailRole,
        ResendGroupIdRole,
        ResendEmployeeIdRole,
        ResendNumberRole,
        ResendNumberWaitTimeRole,
        SendSmsRole,
        SendSmsNumberRole,
        SendEmailRole,
        SendEmailDataRole,
        EmailErrorRole,
        WaitTimeErrorRole,
        ResendNumberErrorRole,
        SendSmsNumberErrorRole,
        SendEmailDataErrorRole,
        EditingNameModeRole,
        NameEditedRole,
        ScheduleRole,
        ScheduleStringRole,
    };

    /// The client's shared player, as the rules use it; parts may be left empty.
    struct Player
    {
        std::function<void(const QString &path)> play;
        std::function<void()> stop;
    };

    /// The status code of a load whose rules this client cannot show.
    static constexpr int kUnsupportedDataCode = 2008;

    explicit AutoAttendantRulesListModel(QObject *parent = nullptr);
    ~AutoAttendantRulesListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool enableSave() const { return m_enableSave; }
    bool isPlaying() const { return m_isPlaying; }
    bool isLoading() const { return m_isLoading; }
    bool supportedData() const { return m_supportedData; }
    bool templateRuleDisplayed() const { return m_templateRuleDisplayed; }
    bool connectionLost() const { return m_connectionLost; }
    int nameEditedIndex() const { return m_nameEditedIndex; }

    void setPlayer(Player player) { m_player = std::move(player); }
    /// The edited and saved values of a row; an empty row out of range.
    AutoAttendantRule rule(int ind) const { return m_rows.value(ind); }
    /// The name the rows sort by: the saved one while the name is being edited.
    QString sortName(int ind) const;

    Q_INVOKABLE void handlePlayingMelody(const QString &fileId);
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void setName(const QString &name, int ind);
    Q_INVOKABLE void setActive(bool active, int ind);
    Q_INVOKABLE void setIncoming(bool incoming, int ind);
    Q_INVOKABLE void setInternal(bool internal, int ind);
    Q_INVOKABLE void setWaitTime(const QString &waitTime, int ind);
    Q_INVOKABLE void setMelodyId(int melodyId, int ind);
    Q_INVOKABLE void setAction(int action, int ind);
    Q_INVOKABLE void setEmail(const QString &email, int ind);
    Q_INVOKABLE void setResendGroupId(int groupId, int ind);
    Q_INVOKABLE void setResendEmployeeId(const QString &employeeId, int ind);
    Q_INVOKABLE void setResendNumber(const QString &number, int ind);
    Q_INVOKABLE void setResendNumberWaitTime(const QString &numberWaitTime, int ind);
    Q_INVOKABLE void setSendSms(bool sendSms, int ind);
    Q_INVOKABLE void setSendSmsNumber(const QString &number, int ind);
    Q_INVOKABLE void setSendEmail(bool sendEmail, int ind);
    Q_INVOKABLE void setSendEmailData(const QString &email, int ind);
    Q_INVOKABLE void setScheduleData(const QVariant &data, int ind);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void addRule();
    Q_INVOKABLE void deleteRule(int id);
    Q_INVOKABLE void startEditingName(int ind);
    Q_INVOKABLE void cancelEditingName(int ind);
    Q_INVOKABLE void finishEditingName(int ind);

    /// The number «Правило N» of a new rule takes after these names.
    static int nextRuleNumber(const QStringList &names);

public slots:
    /// The shared player stopped: the play button shows "play" again.
    void onPlayerStopped();
    /// Rebuilds the schedule texts in the new language.
    void setLanguage(const QString &language);

signals:
    void enableSaveChanged();
    void isPlayingChanged();
    void isLoadingChanged();
    void supportedDataChanged();
    void templateRuleDisplayedChanged();
    void connectionLostChanged();
    void nameEditedIndexChanged(int index);

    void rulesReceived(const QList<Models::AutoAttendantRule> &rules);
    void unsupportedDataReceived();
    void updateItem(int id, bool update);
    void nameUpdated(int id, bool update);

protected:
    void clear() override;

private slots:
    void onRulesReceived(const QList<Models::AutoAttendantRule> &rules);
    void onRuleAdded(const Models::AutoAttendantRule &rule);
    void onUnsupportedDataReceived();
    void onItemUpdated(int id, bool update);
    void onNameUpdated(int id, bool update);
    void onConnectionLost();

private:
    void initialize();
    void saveName(int id, const QString &name);
    bool inRange(int ind) const { return ind >= 0 && ind < m_rows.size(); }
    bool isChanged(const AutoAttendantRule &row) const;
    void announce(int ind, const QList<int> &roles);
    /// Stores a changed value, announces it and recomputes `enableSave`.
    template<typename T>
    void setField(int ind, T AutoAttendantRuleData::*field, const T &value, QList<int> roles,
        std::function<void(AutoAttendantRuleData &)> also = {});
    bool validate();
    void recomputeEnableSave();
    void setEnableSave(bool value);
    void setPlaying(bool value);
    void setLoading(bool value);
    void setSupportedData(bool value);
    void setTemplateRuleDisplayed(bool value);
    void setConnectionLost(bool value);
    void stopPlayer();
    void emptyRows();
    int rowOf(int id) const;
    void addRecord(const AutoAttendantRuleData &record);
    /// Sends one rule; its answer commits what was sent (see `m_pending`).
    void sendUpdate(const AutoAttendantRuleData &sent);

    /// A save in flight per rule: the values sent, and whether only the switch was sent.
    struct PendingSave
    {
        AutoAttendantRuleData sent;
        bool activeOnly = false;
    };
    QHash<int, PendingSave> m_pending;

    QList<AutoAttendantRule> m_rows;
    quint64 m_loadSerial = 0;
    bool m_enableSave = false;
    bool m_isPlaying = false;
    bool m_isLoading = false;
    bool m_supportedData = true;
    bool m_templateRuleDisplayed = false;
    bool m_connectionLost = true;
    int m_nameEditedIndex = -1;
    QRegularExpression m_emailPattern;
    QString m_language;
    Player m_player;
};

} // namespace Models

Q_DECLARE_METATYPE(QList<Models::AutoAttendantRule>)
