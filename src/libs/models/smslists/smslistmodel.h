#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>

#include "models/base/abstractchatapimodel.h"
#include "models/records/smslistentry.h"

namespace ChatApi {
class Event;
}

namespace Models {

/// The subscriber's SMS mailing lists, newest activity on top: paged in from the service,
/// created and removed here, and kept current by the service's list and message events.
class SmsListModel : public Models::AbstractChatApiModel
{
    Q_OBJECT

public:
    enum Role {
        TopicRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        LastMessageRole,
        UpdatedAtRole,
        DateRole,
        TimeRole,
        NumberCountRole,
        SectionRole,
    };
    Q_ENUM(Role)

    static constexpr int PageSize = 50;

    /// The day-caption group of a local date-time (0 today ... 7 long ago); the local date's
    /// sections (dateSectionOf) unless given.
    using DateSection = std::function<int(const QDateTime &)>;

    explicit SmsListModel(QObject *parent = nullptr);
    ~SmsListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void fetchMore(const QModelIndex &parent) override;
    QHash<int, QByteArray> roleNames() const override;

    void setDateSection(DateSection section) { m_dateSection = std::move(section); }

    /// The first row of that list, or -1.
    Q_INVOKABLE int indexOf(const QString &account) const;
    /// Creates a list of the typed numbers; `message`, when given, is handed on through
    /// `sendMessage` once the service has made the list.
    Q_INVOKABLE void createList(
        const QString &topic, const QStringList &phoneNumbers, const QString &message);
    Q_INVOKABLE void createList(const QString &topic, const QStringList &phoneNumbers);
    Q_INVOKABLE void removeList(const QString &account);
    /// Shows new recipients of a row at once; the service is told by the recipients editor.
    Q_INVOKABLE void updatePhoneNumbers(const QString &account, const QStringList &phoneNumbers);

signals:
    void listCreated(const QString &account);
    void sendMessage(const QString &account, const QString &message);

protected:
    void clear() override;

private:
    void subscribe(ChatApi::Client *client);
    void handleEvent(ChatApi::Event *event);
    void appendPage(const QList<ChatApi::SmsList> &lists);
    void insertOnTop(const SmsListEntry &entry);
    void replaceRow(int row, const ChatApi::SmsList &newer);
    void removeRow(const QString &account);
    void messageCreated(const ChatApi::SmsListMessage &message);
    QDateTime updatedAt(int row) const;
    /// Books `account` at `key` when no row above has it.
    void remember(const QString &account, qint64 key);
    /// Drops the booking of the row about to go, handing it to the next row of its list.
    void forget(int row);
    int rowOfKey(qint64 key) const;

    QList<SmsListEntry> m_rows;
    // A list finds its row without a scan: each row has a key, strictly falling from the top
    // down (a row put on top takes a key above all), and each account the key of its topmost
    // row; the row is then a binary search away.
    QList<qint64> m_keys;
    QHash<QString, qint64> m_keyOf;
    qint64 m_topKey = 0;
    qint64 m_bottomKey = 0;
    qint64 m_cursor = 0;
    DateSection m_dateSection;
};

} // namespace Models
