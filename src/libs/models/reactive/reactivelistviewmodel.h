#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QVariant>

#include <memory>
#include <vector>

namespace ks {

/// A list model whose rows are items, each handed to QML under the one role "item".
class AbstractListViewModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    /// The item of the row; invalid outside the rows.
    virtual QVariant ItemAt(size_t row) const = 0;
    virtual size_t Size() const = 0;
};

/// The rows of an observable source: a QObject with an ordered `items` vector of item
/// pointers and the signals Added(position, item), Removed(position) and Moved(from, to). A
/// wholesale change is applied by attaching the source again, which resets the model.
class ReactiveListViewModel : public AbstractListViewModel
{
    Q_OBJECT

public:
    static constexpr int ItemRole = Qt::UserRole + 1;

    using AbstractListViewModel::AbstractListViewModel;
    ~ReactiveListViewModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant ItemAt(size_t row) const override;
    size_t Size() const override { return m_rows.size(); }

    template<class Source>
    void SetSource(Source *source)
    {
        Detach();
        beginResetModel();
        m_rows.clear();
        m_rows.reserve(source->items.size());
        for (auto *item : source->items)
            m_rows.push_back(QVariant::fromValue(item));
        endResetModel();
        using Item = std::remove_pointer_t<typename decltype(source->items)::value_type>;
        m_added = connect(source, &Source::Added, this,
            [this](size_t position, Item *item) { OnAdded(position, QVariant::fromValue(item)); });
        m_removed = connect(source, &Source::Removed, this, &ReactiveListViewModel::OnRemoved);
        m_moved = connect(source, &Source::Moved, this, &ReactiveListViewModel::OnMoved);
    }

private:
    void Detach();
    void OnAdded(size_t position, const QVariant &item);
    void OnRemoved(size_t position);
    void OnMoved(size_t from, size_t to);

    std::vector<QVariant> m_rows;
    QMetaObject::Connection m_added;
    QMetaObject::Connection m_removed;
    QMetaObject::Connection m_moved;
};

/// A reactive model that makes, owns and attaches one source of its own.
template<class Source>
class OwnedListViewModel : public ReactiveListViewModel
{
public:
    explicit OwnedListViewModel(QObject *parent = nullptr)
        : ReactiveListViewModel(parent)
        , m_source(std::make_unique<Source>())
    {
        SetSource(m_source.get());
    }
    ~OwnedListViewModel() override { m_source.reset(); }

protected:
    Source *source() const { return m_source.get(); }

private:
    std::unique_ptr<Source> m_source;
};

} // namespace ks
