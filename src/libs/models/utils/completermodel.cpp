#include "models/utils/completermodel.h"

#include <QtCore/QStringListModel>

#include <algorithm>

namespace Models {

CompleterModel::CompleterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_items(new QStringListModel(this))
{
    setSourceModel(m_items);
}

int CompleterModel::countCompletions(const QString &prefix) const
{
    const Qt::CaseSensitivity cs = filterCaseSensitivity();
    const QStringList items = m_items->stringList();
    return int(std::count_if(items.cbegin(), items.cend(),
        [&](const QString &item) { return item.startsWith(prefix, cs); }));
}

QString CompleterModel::getCompletion(const QString &prefix) const
{
    const Qt::CaseSensitivity cs = filterCaseSensitivity();
    for (const QString &item : m_items->stringList()) {
        if (item.startsWith(prefix, cs))
            return item.mid(prefix.size());
    }
    return {};
}

void CompleterModel::setItems(const QStringList &items)
{
    m_items->setStringList(items);
    sort(0, Qt::AscendingOrder);
}

QString CompleterModel::itemText(int index) const
{
    if (index < 0 || index >= rowCount())
        return {};
    return data(this->index(index, 0), Qt::DisplayRole).toString();
}

} // namespace Models
