#pragma once

#include <QtCore/QList>

#include "models/base/abstractchatapimodel.h"
#include "webapi/apirecords/smslist.h"

namespace ChatApi {
class Event;
}

namespace Models {

/// The messages sent to one mailing list, newest first, with their delivery counters: paged
/// in from the history, sent from here and kept current by the service's message events.
class SmsMessageModel : public Models::AbstractChatApiModel
{
    Q_OBJECT
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)

public:
    enum Role {
        TextRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        ListIdentifierRole,
        SentCountRole,
        DeliveredCountRole,
        TotalCountRole,
        FailedCountRole,
        CreatedAtRole,
        DateRole,
        TimeRole,
        StateRole,
        MessageRole,
    };
    Q_ENUM(Role)

    static constexpr int PageSize = 50;

    explicit SmsMessageModel(QObject *parent = nullptr);
    ~SmsMessageModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void fetchMore(const QModelIndex &parent) override;
    QHash<int, QByteArray> roleNames() const override;

    QString account() const { return m_account; }

    /// Sends `text` to the open list; nothing while none is open.
    Q_INVOKABLE void sendSmsMessage(const QString &text);
    /// Sends `text` to the list `account`. A blank text is not sent.
    Q_INVOKABLE void sendSmsMessage(const QString &account, const QString &text);

public slots:
    void setAccount(const QString &account);

signals:
    void accountChanged(const QString &account);

protected:
    void clear() override;

private:
    void subscribe(ChatApi::Client *client);
    void handleEvent(ChatApi::Event *event);
    int rowOf(const QString &account, const QString &sid) const;
    void appendPage(QList<ChatApi::SmsListMessage> page);
    void insertOnTop(const ChatApi::SmsListMessage &message);
    void messageCreated(const ChatApi::SmsListMessage &message);

    QString m_account;
    QList<ChatApi::SmsListMessage> m_rows;
};

} // namespace Models

Q_DECLARE_METATYPE(ChatApi::SmsListMessage)
