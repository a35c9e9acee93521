/*
 * Exposes one schedule to QML, its entries as rows with named roles and its period as properties.
 * Reads come from the edited copy, including unsaved changes, while enableSave is a cached flag
 * refreshed after edits. Subclasses can replace the validity and equality rules, which the base
 * class consults for loading, cancelling and enabling the save.
 */
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QDate>
#include <QtCore/QVariant>

#include "models/records/scheduledata.h"

namespace Models {

/// The entries of one schedule as the schedule dialog edits them, with its period. Edits stay
/// here until `save` makes them the saved schedule or `cancel` returns to it; the dialog's
/// owner stores what `scheduleData` then holds.
class AutoAttendantScheduleListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(
        QVariant scheduleData READ scheduleData WRITE setScheduleData NOTIFY scheduleDataChanged)
    Q_PROPERTY(bool enableSave READ enableSave NOTIFY enableSaveChanged)
    Q_PROPERTY(QDate sinceDate READ sinceDate WRITE setSinceDate NOTIFY sinceDateChanged)
    Q_PROPERTY(QDate tillDate READ tillDate WRITE setTillDate NOTIFY tillDateChanged)
    Q_PROPERTY(QString sinceTime READ sinceTime WRITE setSinceTime NOTIFY sinceTimeChanged)
    Q_PROPERTY(QString tillTime READ tillTime WRITE setTillTime NOTIFY tillTimeChanged)
    Q_PROPERTY(bool periodActivated READ periodActivated WRITE setPeriodActivated NOTIFY
            periodActivatedChanged)
    Q_PROPERTY(bool isRus READ isRus NOTIFY isRusChanged)

public:
    // These reuse Qt's standard role numbers, so a view asking for the display role gets the type
    // number and one asking for the edit role gets the start time. QML uses the names from
    // roleNames instead.
    enum Role {
        TypeRole = Qt::DisplayRole,
        NameRole = Qt::DecorationRole,
        StartTimeRole = Qt::EditRole,
        EndTimeRole = Qt::ToolTipRole,
    };

    explicit AutoAttendantScheduleListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    // Returns the edited copy even when it is invalid or unsaved; read it after save to get an
    // accepted schedule.
    QVariant scheduleData() const { return QVariant::fromValue(m_edited); }
    void setScheduleData(const QVariant &data);
    bool enableSave() const { return m_enableSave; }
    QDate sinceDate() const;
    void setSinceDate(const QDate &date);
    QDate tillDate() const;
    void setTillDate(const QDate &date);
    QString sinceTime() const { return m_edited.sinceTime; }
    void setSinceTime(const QString &time);
    QString tillTime() const { return m_edited.tillTime; }
    void setTillTime(const QString &time);
    bool periodActivated() const { return m_edited.hasPeriod; }
    void setPeriodActivated(bool activated);
    bool isRus() const { return m_isRus; }

    Q_INVOKABLE void addSchedule(
        int scheduleType, const QString &startTime, const QString &endTime, const QString &date);
    // For entries that carry no date. A Direct entry added this way has an empty name.
    Q_INVOKABLE void addSchedule(int scheduleType, const QString &startTime, const QString &endTime)
    {
        addSchedule(scheduleType, startTime, endTime, QString());
    }
    Q_INVOKABLE void removeSchedule(int ind);
    Q_INVOKABLE void clearSince();
    Q_INVOKABLE void clearTill();
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

    /// The edited schedule is valid and differs from the saved one.
    virtual bool canSave() const;
    // An override must treat identical copies as equal, or enableSave could stay on after save.
    virtual bool isEqual(const ScheduleData &a, const ScheduleData &b) const;

public slots:
    /// Renames the day sets of the rows in the new language.
    void setLanguage(const QString &language);

signals:
    void scheduleDataChanged();
    void enableSaveChanged();
    void sinceDateChanged();
    void tillDateChanged();
    void sinceTimeChanged();
    void tillTimeChanged();
    void periodActivatedChanged();
    void isRusChanged();

protected:
    // Read-only access for overrides of canSave and isEqual. If an override depends on further
    // state, call updateEnableSave whenever that state changes, since enableSave is not recomputed
    // on reading.
    const ScheduleData &edited() const { return m_edited; }
    const ScheduleData &saved() const { return m_saved; }
    void updateEnableSave();

private:
    void load(const ScheduleData &schedule);
    bool setPeriodText(QString &field, const QString &text);

    ScheduleData m_edited;
    ScheduleData m_saved;
    // Last result of canSave; written only by updateEnableSave so that it and its signal stay in
    // step.
    bool m_enableSave = false;
    // Starts true, so the constructor's setLanguage signals a change only for a language other
    // than ru_RU.
    bool m_isRus = true;
};

} // namespace Models
