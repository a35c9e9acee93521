#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Models {

/// One entry of a rule's schedule as the pages edit it; `type` holds the values of the QML
/// enumeration ScheduleRuleType (All 0 … Sat 9, Direct 10, which alone uses `date`).
struct ScheduleItem
{
    static constexpr int kDirect = 10;

    int type = 0;
    QString date;
    QString startTime;
    QString endTime;

    /// Same type, times and, for a Direct entry, date.
    bool matches(const ScheduleItem &other) const;
};

/// When a rule applies: the entries and a period in Moscow time.
struct ScheduleData
{
    int scheduleId = -1;
    QString sinceDate; // "dd.MM.yyyy"
    QString tillDate;
    QString sinceTime; // "hh:mm"
    QString tillTime;
    bool hasPeriod = false;
    QList<ScheduleItem> items;

    /// The same entries, in any order, the same id and period.
    bool operator==(const ScheduleData &other) const;
    bool operator!=(const ScheduleData &other) const { return !(*this == other); }
    /// The same entries and period texts; the id and the period flag are not compared.
    bool sameEntriesAndPeriod(const ScheduleData &other) const;

private:
    bool sameEntries(const ScheduleData &other) const;
};

} // namespace Models

Q_DECLARE_METATYPE(Models::ScheduleData)
