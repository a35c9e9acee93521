#include "models/folders/chatssearchmodel.h"

#include "libks/gui/history/utils/searchmatching.h"
#include "models/conversations/conversationlistmodel.h"
#include "models/folders/folder.h"

namespace ks {

namespace {

using Role = Models::ConversationListModel::Role;

QString DigitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    return digits;
}

} // namespace

ChatsSearchModel::ChatsSearchModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
}

void ChatsSearchModel::SearchChat(const QString &chat_name)
{
    m_searchText = chat_name;
    invalidateFilter();
}

bool ChatsSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!sourceModel())
        return false;
    const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!at.isValid())
        return false;
    const QString id = at.data(Role::IdentifierRole).toString();
    if (id == QLatin1String("__bpmitem__"))
        return false;
    if (m_excluded && m_excluded->containsChat(id))
        return false;
    const QString text = m_searchText.trimmed().toLower();
    if (text.isEmpty())
        return true;
    if (gui::history::MatchesSearch(at.data(Role::TopicRole).toString().toLower(), text))
        return true;
    const QString digits = DigitsOf(text);
    if (digits.isEmpty())
        return false;
    QStringList numbers;
    const QString contact = at.data(Role::ContactNumberRole).toString();
    if (!contact.isEmpty())
        numbers << contact;
    numbers << at.data(Role::SmsNumbersRole).toStringList();
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [&digits](const QString &number) { return DigitsOf(number).contains(digits); });
}

FolderChatsSorter::FolderChatsSorter(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool FolderChatsSorter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return QString::compare(left.data(Role::TopicRole).toString(),
               right.data(Role::TopicRole).toString(), Qt::CaseInsensitive) < 0;
}

} // namespace ks
