#pragma once

#include <QtPromise/QtPromise>

#include <functional>

#include "models/base/abstractchatapimodel.h"
#include "models/base/modelcontext.h"
#include "models/contactnumbers/contactnumberdto.h"

namespace ChatApi {
class Event;
}

class Storage;

namespace Models {

/// One row per number of a contact list, loaded once from the chat database; employees'
/// presence and avatars follow the server's user events.
class AbstractContactNumberModel : public Models::AbstractChatApiModel
{
    Q_OBJECT

public:
    enum Role {
        TextRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        StatusRole,
        StatusDescriptionRole,
        AvatarIdRole,
        InitialsRole,
        AccountRole,
        NumberRole = Qt::UserRole + 7,
        NormalizedNumberRole,
        AnyNumberRole,
    };

    /// Writes a changed presence back where the chat library keeps it.
    using StatusWriter = std::function<void(const QString &account, const ContactStatus &status)>;

    /// `storage`: where the rows are read; null takes the process's storage.
    explicit AbstractContactNumberModel(QObject *parent = nullptr, Storage *storage = nullptr);

    void setStatusWriter(StatusWriter writer) { m_statusWriter = std::move(writer); }

    int rowCount(const QModelIndex &parent = {}) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    /// Loads the numbers when none are held: a list read before the chat's first sync was
    /// empty and is read again when the dialog opens.
    Q_INVOKABLE void load()
    {
        if (canFetchMore({}))
            fetchMore({});
    }

    /// A user status (101) or avatar (103) event of the server.
    void handleEvent(ChatApi::Event *event);

protected:
    virtual QtPromise::QPromise<QList<ContactNumberDto>> loadNumbers() = 0;
    void clear() override;

private:
    bool storageReady() const;
    void updateAccount(const QString &account, const QList<int> &roles,
        const std::function<void(ContactNumberDto &)> &change);

    Storage *m_storage = nullptr;
    QList<ContactNumberDto> m_rows;
    StatusWriter m_statusWriter;
};

/// The numbers of the company's users.
class UserContactNumberModel : public Models::AbstractContactNumberModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    using AbstractContactNumberModel::AbstractContactNumberModel;

protected:
    QtPromise::QPromise<QList<ContactNumberDto>> loadNumbers() override;
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;
};

/// The numbers of the user's personal contacts.
class PersonalContactNumberModel : public Models::AbstractContactNumberModel
{
    Q_OBJECT

public:
    using AbstractContactNumberModel::AbstractContactNumberModel;

protected:
    QtPromise::QPromise<QList<ContactNumberDto>> loadNumbers() override;
};

} // namespace Models
