#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include "models/base/abstractcontainerdatamodel.h"
#include "models/conversations/chatmodelsources.h"
#include "models/conversations/kcclistmodel.h"
#include "models/conversations/messagesearchmodel.h"

namespace Models {

/// The inquiries tab's search as one list: the section "Чаты" (the tab's KCCListModel, handed
/// in and held by a guarded pointer) and the section "Сообщения" (messages of inquiries that
/// the chat library finds). A role a child lacks gets a fixed value.
class KCCSearchModel : public AbstractContainerDataModel
{
    Q_OBJECT

public:
    enum Role {
        InitialsRole = Qt::UserRole,
        AccountRole,
        TextRole,
        TextFilterRole,
        ExtendedTextRole,
        ExtendedTextFilterRole,
        LastMessageFromRole = Qt::UserRole + 7,
        LastMessageStatusRole,
        IsMutedRole,
        UnreadCountRole,
        DateRole,
        MessageIdRole,
        MessageDateRole,
        ChatSourceRole,
        SectionRole,
    };

    explicit KCCSearchModel(ChatModelSources sources = {}, QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    KCCListModel *conversationModel() const { return m_conversationModel.data(); }
    MessageSearchModel *messageModel() const { return m_messageModel; }
    /// Hands the lower-cased text to both sections.
    void SetFilter(const QString &text);
    /// The inquiry behind a row of the section "Чаты", null for any other row. The proxy asks
    /// it of every row on each filter and comparison, where itemAt would copy the row.
    const ConversationListItem *ConversationAt(int row) const;

public slots:
    /// A null model keeps the sections as they are.
    void setConversationModel(QAbstractItemModel *conversationModel);

protected:
    int sourceRole(int role, const QAbstractItemModel *child) const override;
    int roleFromSource(int childRole, const QAbstractItemModel *child) const override;
    ContainerItem item(const QAbstractItemModel *child, int childRow) const override;
    QVariant extraData(const QModelIndex &childIndex, int role) const override;

private:
    void Rebuild();

    QPointer<KCCListModel> m_conversationModel;
    MessageSearchModel *m_messageModel = nullptr;
};

} // namespace Models
