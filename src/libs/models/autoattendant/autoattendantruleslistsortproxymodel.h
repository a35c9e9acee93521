#pragma once

#include "models/autoattendant/autoattendantruleslistmodel.h"
#include "models/base/abstractsortproxymodel.h"
#include "models/base/modelcontext.h"

namespace Models {

/// The rules as the page lists them: by name without regard to case, a rule whose name is
/// being edited keeping its place; every operation takes rows of this proxy. Made by a page,
/// its melodies play on the client's shared player once complete.
class AutoAttendantRulesListSortProxyModel : public Models::AbstractSortProxyModel,
                                             public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool enableSave READ enableSave NOTIFY enableSaveChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool supportedData READ supportedData NOTIFY supportedDataChanged)
    Q_PROPERTY(
        bool templateRuleDisplayed READ templateRuleDisplayed NOTIFY templateRuleDisplayedChanged)
    Q_PROPERTY(bool connectionLost READ connectionLost NOTIFY connectionLostChanged)
    Q_PROPERTY(int nameEditedIndex READ nameEditedIndex NOTIFY nameEditedIndexChanged)

public:
    explicit AutoAttendantRulesListSortProxyModel(QObject *parent = nullptr);

    AutoAttendantRulesListModel *rules() const { return m_rules; }
    /// Plays the melodies on a player of the context; none without a context.
    void attachContext(ModelContext *context) override;

    bool enableSave() const { return m_rules->enableSave(); }
    bool isPlaying() const { return m_rules->isPlaying(); }
    bool isLoading() const { return m_rules->isLoading(); }
    bool supportedData() const { return m_rules->supportedData(); }
    bool templateRuleDisplayed() const { return m_rules->templateRuleDisplayed(); }
    bool connectionLost() const { return m_rules->connectionLost(); }
    int nameEditedIndex() const { return m_rules->nameEditedIndex(); }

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
    Q_INVOKABLE void startEditingName(int ind);
    Q_INVOKABLE void cancelEditingName(int ind);
    Q_INVOKABLE void finishEditingName(int ind);

    Q_INVOKABLE void handlePlayingMelody(const QString &fileId)
    {
        m_rules->handlePlayingMelody(fileId);
    }
    Q_INVOKABLE void save() { m_rules->save(); }
    Q_INVOKABLE void cancel() { m_rules->cancel(); }
    Q_INVOKABLE void refresh() { m_rules->refresh(); }
    Q_INVOKABLE void addRule() { m_rules->addRule(); }
    Q_INVOKABLE void deleteRule(int id) { m_rules->deleteRule(id); }

    /// The value of the role named `roleName` at proxy row `row`; empty when there is none.
    Q_INVOKABLE QVariant value(int row, const QByteArray &roleName) const;

    int getRow(int id) const override;
    int getIdByIndex(int index) const override;

signals:
    void enableSaveChanged();
    void isPlayingChanged();
    void isLoadingChanged();
    void supportedDataChanged();
    void templateRuleDisplayedChanged();
    void connectionLostChanged();
    void nameEditedIndexChanged(int index);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    /// The source row of proxy row `ind`; -1 when it maps to none.
    int sourceRow(int ind) const;
    AutoAttendantRulesListModel *m_rules;
};

} // namespace Models
