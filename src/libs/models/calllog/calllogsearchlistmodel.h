#pragma once

#include "models/calllog/callloglistmodel.h"

namespace ks::gui::calllog {
class CallsSearcher;
}

namespace Models {

/// The calls a search of the history finds: searched one second after the last change of the
/// filter, paged after the smallest message id received, answers for older filters dropped.
class CallLogSearchListModel : public Models::CallLogListModel
{
    Q_OBJECT

public:
    static constexpr int kSearchDelayMs = 1000;

    explicit CallLogSearchListModel(QObject *parent = nullptr);
    ~CallLogSearchListModel() override;

    ks::chat::CallsFilter GetFilter() const override { return m_filter; }
    void StartSearch(const ks::chat::CallsFilter &filter) override;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// The paging cursor: the smallest message id received for the current search.
    QString cursor() const { return m_cursor; }

signals:
    void searchFinished();

protected:
    void ClearData() override;
    ks::chat::IMessagePtrList FilterCalls(const ks::chat::IMessagePtrList &calls) override;
    void InitSearcher() override;

private slots:
    void onCallsFound(const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &calls);
    void onCallsNotFound(const ks::chat::CallsFilter &filter);

private:
    void setSearcher(const QSharedPointer<ks::gui::calllog::CallsSearcher> &searcher);
    void SendLoadTime();

    QTimer m_searchTimer;
    QSharedPointer<ks::gui::calllog::CallsSearcher> m_searcher;
    ks::chat::CallsFilter m_filter;
    ks::chat::CallsFilter m_exhaustedFilter;
    QString m_cursor;
    qint64 m_searchStartMs = -1;
};

} // namespace Models
