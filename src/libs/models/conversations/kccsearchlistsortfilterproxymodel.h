#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <memory>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/conversations/kccsearchmodel.h"

namespace Models {

struct ChatContextLink;

/// What the inquiries tab's search shows: the inquiries of the current sub-list whose name
/// matches, then the messages of that sub-list's inquiries that contain the text, newest
/// first, for the text typed last once typing has paused for half a second. Made by a page,
/// it reads the client from its context.
class KCCSearchListSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // Typed as QML knows list models; only a KCCListModel is taken.
    Q_PROPERTY(QAbstractItemModel *kccListModel READ kccListModel WRITE setKccListModel NOTIFY
            kccListModelChanged)
    Q_PROPERTY(bool showMyChats READ showMyChats WRITE setShowMyChats NOTIFY showMyChatsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    /// A search through the client context the page's engine hands over once complete.
    explicit KCCSearchListSortFilterProxyModel(QObject *parent = nullptr);
    explicit KCCSearchListSortFilterProxyModel(ChatModelSources sources, QObject *parent = nullptr);

    KCCSearchModel *searchModel() const { return m_searchModel.data(); }
    QAbstractItemModel *kccListModel() const;
    bool showMyChats() const { return m_showMyChats; }
    void setShowMyChats(bool on);
    QString filter() const { return m_filter; }
    void setDebounceInterval(int milliseconds);
    int count() const { return rowCount(); }

    /// The search model's index behind proxy row i.
    Q_INVOKABLE QModelIndex get(int i) const;
    Q_INVOKABLE void invalidate() { QSortFilterProxyModel::invalidate(); }
    /// The inquiry's account of proxy row i; empty for none.
    Q_INVOKABLE QString getAccount(int i) const;
    Q_INVOKABLE void setFilter(const QString &filter);

public slots:
    void setKccListModel(QAbstractItemModel *conversationModel);

signals:
    void kccListModelChanged(QAbstractItemModel *conversationModel);
    void showMyChatsChanged();
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void attachContext(ModelContext *context) override;

private slots:
    void ApplyFilter();

private:
    KCCSearchListSortFilterProxyModel(
        const std::shared_ptr<ChatContextLink> &link, QObject *parent);

    bool InCurrentSubList(const ks::chat::IConversationPtr &conversation) const;

    std::shared_ptr<ChatContextLink> m_link; // made by a page: what its sources read
    QPointer<KCCSearchModel> m_searchModel;
    QString m_filter;
    // The applied filter's words in both layouts, made once per filter, not once per row.
    ks::gui::history::SearchWords m_words;
    QPointer<QTimer> m_debounce;
    bool m_showMyChats = false;
};

} // namespace Models
