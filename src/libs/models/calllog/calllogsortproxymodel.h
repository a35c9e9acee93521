/*
 * Declares the proxy model that the history page binds to, with two call lists as possible
 * sources. The page supplies both lists through properties, and then each filter change decides
 * which one is shown. Storing a list doesn't make it the source; that happens in setFilter, so the
 * lists have to be set first.
 */
#pragma once

#include <QtCore/QDate>
#include <QtCore/QPointer>

#include "kschat/callsfilter.h"
#include "models/calllog/calllogenvironment.h"
#include "models/calllog/playableordownloadablemodel.h"

namespace Models {

class CallLogItem;
class CallLogListModel;

/// What the history page shows: the main list while no filter is set, else the search
/// results; newest first, with the filter, the date periods, look-ups by message id and the
/// rows' actions.
class CallLogSortProxyModel : public Models::PlayableOrDownloadableModel
{
    Q_OBJECT
    Q_PROPERTY(ks::chat::CallsFilter filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QAbstractItemModel *callLogModel READ callLogModel WRITE setCallLogModel)
    Q_PROPERTY(
        QAbstractItemModel *callLogSearchModel READ callLogSearchModel WRITE setCallLogSearchModel)

public:
    // Registered with the meta-object system, so script can name the values. DateRange is recorded
    // by setDateFilterRange when the page gives its own two dates.
    enum DateFilter { Unknown = 0, Today = 1, Week = 2, Month = 3, DateRange = 4 };
    Q_ENUM(DateFilter)

    explicit CallLogSortProxyModel(QObject *parent = nullptr);
    ~CallLogSortProxyModel() override;

    // May differ from what was written: a recognised phone number is kept in its shortened form,
    // so "89000000000" reads back as "9000000000".
    ks::chat::CallsFilter filter() const { return m_filter; }
    void setFilter(const ks::chat::CallsFilter &filter);
    QAbstractItemModel *callLogModel() const { return m_callLogModel; }
    void setCallLogModel(QAbstractItemModel *model) { m_callLogModel = model; }
    QAbstractItemModel *callLogSearchModel() const { return m_callLogSearchModel; }
    void setCallLogSearchModel(QAbstractItemModel *model) { m_callLogSearchModel = model; }
    DateFilter dateFilter() const { return m_dateFilter; }

    /// The filter written from script: the page sets a copy whose text or kind changed.
    Q_INVOKABLE void setSearchString(const QString &text);
    // Changes the type and keeps the text and dates of the current filter.
    Q_INVOKABLE void setFilterType(int type);
    Q_INVOKABLE bool isFilterEmpty() const { return m_filter.isEmpty(); }
    Q_INVOKABLE bool isDateRangeSet() const;

    Q_INVOKABLE int getRow(const QString &id) const;
    Q_INVOKABLE QString getIdByIndex(int index) const;
    Q_INVOKABLE void refreshModel();
    Q_INVOKABLE void setDateFilter(Models::CallLogSortProxyModel::DateFilter type);
    Q_INVOKABLE void setDateFilterRange(const QDate &from, const QDate &to);
    Q_INVOKABLE QString getDateRangeString() const;
    // Removes both date bounds and leaves the text and type as they are.
    Q_INVOKABLE void clearDateFilter();
    Q_INVOKABLE QDateTime getDateFilterSinceDate() const { return m_filter.from(); }
    Q_INVOKABLE QDateTime getDateFilterTillDate() const { return m_filter.to(); }
    Q_INVOKABLE void makeFirstCall();
    Q_INVOKABLE int currentSelectedIndex() const;
    Q_INVOKABLE void setCurrentSelectedIndex(int index);
    Q_INVOKABLE void confirmRemoveCall(const QString &callId);
    Q_INVOKABLE void showContact(const QString &callId);
    Q_INVOKABLE void editContact(const QString &callId);
    Q_INVOKABLE void removeContact(const QString &callId, bool removeHistory);
    Q_INVOKABLE void addContact(const QString &callId);
    Q_INVOKABLE void changeContactFavorite(const QString &callId, bool on);

    IPlayablePtr GetPlayable(int row) const override;
    IDownloadablePtr GetDownloadable(int row) const override;
    /// The entry of a proxy row; null when there is none.
    QSharedPointer<CallLogItem> ItemAt(int row) const;

signals:
    void filterChanged();
    // Comes before filterChanged, while filter() still returns the old value.
    void aboutFilterChange();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // Orders by call time, oldest first; the descending sort set in the constructor turns that
    // round.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    CallLogListModel *listModel() const;
    void ApplyDateRange(const QDateTime &from, const QDateTime &to);

    // The filter in force, after a phone number in its text has been normalised.
    ks::chat::CallsFilter m_filter;
    // Neither list is owned. QPointer turns null when a list is destroyed, and setFilter tests for
    // that before using one.
    QPointer<QAbstractItemModel> m_callLogModel;
    QPointer<QAbstractItemModel> m_callLogSearchModel;
    // The period last chosen, which decides whether getDateRangeString gives one date or two.
    DateFilter m_dateFilter = Unknown;
};

} // namespace Models
