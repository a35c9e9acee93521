/*
 * Mirrors one row of a chat list into a fixed array of values and signals when they differ. Find
 * locates the row by account and keeps it as a persistent index, then Read copies the fields by
 * role name. Changes of the list lead to one of the two: Find where the row may have to be looked
 * up again, Read where it is known or gone.
 */
#include "models/conversations/openchat.h"

#include <QtCore/QAbstractItemModel>

namespace Models {

namespace {

// The role each field is read from, in the order of the fields.
constexpr const char *kOpenChatRoleNames[] = { "topic", "description", "conversationDescription",
    "avatarId", "initials", "contactId", "chatJoinLink", "vcsLink", "deleteHistoryContactName",
    "chatType", "memberCount", "unreadCount", "isChannel", "isOpenChannel", "isPublic", "isSystem",
    "typing", "talking", "vcsActive", "infoClickable", "chatAvailable", "returnAvailable",
    "deleteAvailable", "editAvailable", "isJoinAvailable", "callAvailable", "videoCallAvailable",
    "sharedFilesAndLinksAvailable", "smsNumbers", "faxNumbers", "unreadMentionsOrReplies" };

} // namespace

OpenChat::OpenChat(QObject *parent)
    : QObject(parent)
{
    // Checks the count only. A new role name must also stand at the same position as its Field, or
    // the values after it shift to the wrong properties.
    static_assert(std::size(kOpenChatRoleNames) == FieldCount);
}

OpenChat::~OpenChat() = default;

void OpenChat::setRows(QAbstractItemModel *rows)
{
    if (rows == m_rows)
        return;
    // Also drops the lambda connections, because this is their context object.
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    if (rows) {
        connect(rows, &QAbstractItemModel::dataChanged, this, &OpenChat::OnDataChanged);
        connect(rows, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &parent, int first, int last) {
                // Only the new rows are searched, and only while no row is held; a row already
                // found keeps its place through the persistent index.
                if (!parent.isValid() && !m_row.isValid())
                    Find(first, last);
            });
        // A moved row keeps its persistent index; a removed one leaves it invalid.
        connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] {
            if (m_wasListed && !m_row.isValid())
                Read();
        });
        // A reset invalidates persistent indexes, so the row has to be found again by account.
        connect(rows, &QAbstractItemModel::modelReset, this, [this] { Find(); });
        // m_rows is already null when destroyed is emitted, so Find ends with no row and Read
        // empties the values.
        connect(rows, &QObject::destroyed, this, [this] { Find(); });
    }
    Find();
    emit rowsChanged();
}

void OpenChat::setAccount(const QString &account)
{
    if (account == m_account)
        return;
    m_account = account;
    // Runs before the signal, so listeners of accountChanged already see the new chat's values.
    Find();
    emit accountChanged();
}

void OpenChat::Find(int first, int last)
{
    m_row = QPersistentModelIndex();
    const int identifier = m_rows ? m_rows->roleNames().key("identifier", -1) : -1;
    // A list without an "identifier" role, or an empty account, matches no row; Read then clears
    // the values.
    if (identifier >= 0 && !m_account.isEmpty()) {
        const int end = last < 0 ? m_rows->rowCount() - 1 : last;
        for (int row = first; row <= end; ++row) {
            const QModelIndex at = m_rows->index(row, 0);
            if (m_rows->data(at, identifier).toString() == m_account) {
                m_row = at;
                break;
            }
        }
    }
    Read();
}

void OpenChat::Read(const QList<int> &roles)
{
    const bool listed = m_row.isValid();
    // Gaining or losing the row counts as a difference by itself, since listed is announced
    // through changed too.
    bool differs = listed != m_wasListed;
    m_wasListed = listed;
    const QHash<int, QByteArray> names = listed ? m_rows->roleNames() : QHash<int, QByteArray>();
    for (int field = 0; field < FieldCount; ++field) {
        const int role = listed ? names.key(kOpenChatRoleNames[field], -1) : -1;
        // Roles narrow the work only while a row is held; without one every field is emptied.
        if (listed && !roles.isEmpty() && !roles.contains(role))
            continue;
        QVariant value = role >= 0 ? m_row.data(role) : QVariant();
        if (value != m_values[field]) {
            m_values[field] = std::move(value);
            differs = true;
        }
    }
    if (differs)
        emit changed();
}

QStringList OpenChat::List(Field field) const
{
    QStringList list = m_values[field].toStringList();
    // A single empty text converts to a list of one empty entry, which must come out as no
    // entries.
    list.removeAll(QString());
    return list;
}

void OpenChat::OnDataChanged(
    const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // The range is inclusive: a change of rows 2 to 6 concerns a chat at row 4 or 6, but not one
    // at row 7.
    if (m_row.isValid() && topLeft.parent() == m_row.parent() && topLeft.row() <= m_row.row() &&
        m_row.row() <= bottomRight.row())
        Read(roles);
}

} // namespace Models
