/*
 * Declares a flat list of call-forwarding groups that also keeps one current group apart from its
 * rows. The current item's id and text are read from that separate record, so they do not depend
 * on the group being among the loaded rows.
 */
#pragma once

#include <QtCore/QList>

#include "models/base/abstractchatapimodel.h"
#include "webapi/apirecords/melodies.h"

namespace Models {

/// The groups of the virtual PBX a rule can forward calls to, with the one the card shows.
class ResendGroupListModel : public AbstractChatApiModel
{
    Q_OBJECT
    Q_PROPERTY(int currentItemId READ currentItemId NOTIFY currentItemIdChanged)
    Q_PROPERTY(QString currentItemText READ currentItemText NOTIFY currentItemTextChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        NameRole,
    };

    explicit ResendGroupListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int currentItemId() const { return m_current.id; }
    // The id -1 means no current group; the text is then empty whatever name the record holds.
    QString currentItemText() const { return m_current.id == -1 ? QString() : m_current.name; }
    // An out-of-range row yields a default-constructed group instead of an assertion, because
    // QList::value checks bounds.
    ChatApi::ResendGroupData group(int row) const { return m_rows.value(row); }

    void Initialize();
    void setCurrentItem(int groupId);

signals:
    void groupsReceived(const QList<ChatApi::ResendGroupData> &groups);
    void currentItemIdChanged();
    void currentItemTextChanged();

protected:
    void clear() override;

private slots:
    void onGroupsReceived(const QList<ChatApi::ResendGroupData> &groups);

private:
    QList<ChatApi::ResendGroupData> m_rows;
    // Starts with the -1 that currentItemText tests for.
    ChatApi::ResendGroupData m_current { -1, {}, 0, {} };
};

} // namespace Models
