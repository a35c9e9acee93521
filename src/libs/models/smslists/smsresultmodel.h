#pragma once

#include <QtCore/QTimer>

#include "models/base/abstractchatapimodel.h"
#include "models/smslists/smsmessagemodel.h"
#include "webapi/apirecords/smslist.h"

namespace Models {

/// The delivery state of one message at each recipient. While its page shows and the service
/// still reports the mailing in progress it asks again every RefreshInterval.
class SmsResultModel : public Models::AbstractChatApiModel
{
    Q_OBJECT
    // The record travels as the "SmsMessage" value the message model's "message" role gives.
    Q_PROPERTY(QVariant message READ messageValue WRITE setMessageValue NOTIFY messageChanged)
    Q_PROPERTY(QString text READ text NOTIFY messageChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool refresh READ refresh NOTIFY refreshChanged)

public:
    enum State {
        Unknown = ChatApi::SmsListResult::Unknown,
        Created = ChatApi::SmsListResult::Created,
        Sent = ChatApi::SmsListResult::Sent,
        Delivered = ChatApi::SmsListResult::Delivered,
        Lost = ChatApi::SmsListResult::Lost,
        Declined = ChatApi::SmsListResult::Declined,
        Canceled = ChatApi::SmsListResult::Canceled,
    };
    Q_ENUM(State)

    enum Role {
        FormattedPhoneNumberRole = Qt::DisplayRole,
        StateRole = Qt::UserRole,
        PhoneNumberRole,
    };
    Q_ENUM(Role)

    static constexpr int RefreshInterval = 5000;

    explicit SmsResultModel(QObject *parent = nullptr);
    ~SmsResultModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &) const override { return false; }
    QHash<int, QByteArray> roleNames() const override;

    ChatApi::SmsListMessage message() const { return m_message; }
    QVariant messageValue() const { return QVariant::fromValue(m_message); }
    QString text() const { return m_message.text(); }
    bool running() const { return m_running; }
    bool refresh() const { return m_refresh; }
    /// The timer whose ticks ask for the results; tests tick it by hand.
    const QTimer &refreshTimer() const { return m_timer; }

    Q_INVOKABLE void resend(
        const QString &account, const QString &sid, const QStringList &phoneNumbers);
    Q_INVOKABLE void resend(const QStringList &phoneNumbers);

public slots:
    void setMessage(const ChatApi::SmsListMessage &message);
    void setMessageValue(const QVariant &message);
    void setRunning(bool running);
    /// One tick of the refresh: asks for the results unless an answer is still awaited.
    void requestResults();

signals:
    void messageChanged(const QVariant &message);
    void refreshChanged(bool refreshing);
    void runningChanged(bool running);

protected:
    void clear() override;

private:
    bool messageValid() const;
    void startRefresh();
    void stopRefresh();
    void apply(const ChatApi::SmsListResults &answer);

    QTimer m_timer;
    ChatApi::SmsListResults m_results;
    QList<ChatApi::SmsListResult> m_rows;
    ChatApi::SmsListMessage m_message;
    bool m_refresh = false;
    bool m_running = false;
};

} // namespace Models
