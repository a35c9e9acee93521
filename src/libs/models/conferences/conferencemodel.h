#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>

#include <functional>

#include "libks/addressbook/iaddressbook.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"

namespace ks::chat {
class ISession;
}

namespace Models {

/// The subscriber's conference rooms as the address book knows them, one row per room id,
/// and the request for a fresh video-meeting link.
class ConferenceModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    /// The audiences a room admits.
    enum class Abonent { EmployeeAbonent = 0, ExternalAbonent = 1 };
    Q_ENUM(Abonent)

    enum Role {
        TextRole = Qt::DisplayRole,
        IdentifierRole = Qt::UserRole,
        ContactRole,
        AccountRole,
        ParticipantsRole,
        ActiveParticipantsRole,
        RoomNumberRole,
        CreatorRole,
        HasPinCodeRole,
        AvailableForRole,
        AvailableForEmployeesRole,
        AvailableForExternalRole,
        ContactsInRoomRole,
    };

    /// What the model reads from the rest of the client; every part may be left empty.
    struct Sources
    {
        /// The chat session, null before the chat signs in.
        std::function<QSharedPointer<ks::chat::ISession>()> chatSession;
        /// The virtual PBX's token for the link request; empty when there is no session.
        std::function<QString()> vpbxToken;
        /// Dials a room's number (audio, no repeat).
        std::function<void(const QString &number)> call;
        /// Asks for a call-back to the contact.
        std::function<void(const ks::addressbook::IContactPtr &contact)> callBack;
        std::function<void(const QString &category, const QString &action)> trackEvent;
        std::function<void(const QString &name, const QJsonObject &value)> sendStatistic;
        /// Hands a meeting link to the video-call manager.
        std::function<void(const QString &link)> openVideoLink;
        /// The host of the operator's meeting service (besides the hosts of created links).
        std::function<QString()> meetingHost;
    };

    explicit ConferenceModel(QObject *parent = nullptr);
    explicit ConferenceModel(Sources sources, QObject *parent = nullptr);

    void setSources(Sources sources);
    /// What the rooms read of a client context; each part asks it at each use.
    static Sources SourcesOf(ModelContext *context);
    /// Follows the book's rooms from now on; the same book again does nothing.
    void setBook(const ks::addressbook::IAddressBookPtr &book);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void call(ks::addressbook::IContact *contact);
    Q_INVOKABLE void callBack(ks::addressbook::IContact *contact);
    /// Asks the chat session for a new video-meeting link; the answer comes as a signal.
    Q_INVOKABLE virtual void createConferenceLink();
    /// The https form of a pasted meeting link, or empty when it is not one to the meeting
    /// host; "http://" is dropped, a missing scheme becomes "https://".
    Q_INVOKABLE QString meetingLink(const QString &text) const;
    /// Opens a meeting link through the video-call manager; false when it is not one.
    Q_INVOKABLE bool openMeetingLink(const QString &text);

public slots:
    void addContact(const ks::addressbook::IContactPtr &contact);
    void addContacts(const ks::addressbook::IContactList &contacts);
    void updateContact(const ks::addressbook::IContactPtr &contact);
    void updateContacts(const ks::addressbook::IContactList &contacts);
    void removeContact(const ks::addressbook::IContactPtr &contact);
    void removeContacts(const ks::addressbook::IContactList &contacts);
    void onConferenceLinkCreated(const QString &link);
    void onConferenceLinkFailed();
    /// Connects to the chat session once there is one (the sign-in's chat steps call it).
    void connectSession();
    /// Empties the rows (the address book was cleared).
    void clearRooms();

signals:
    void conferenceLinkCreated(const QString &link);
    void conferenceLinkFailed();

protected:
    void clear() override;

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private:
    void bindBook();
    int rowOf(const QString &id) const;
    ks::addressbook::IContactPtr contactAt(int row) const;

    Sources m_sources;
    ks::addressbook::IAddressBookPtr m_book;
    QList<ks::addressbook::IContactPtr> m_rows;
    QPointer<QObject> m_session;
    QPointer<ModelContext> m_context;
    QPointer<QObject> m_boundManager;
    int m_pendingLinks = 0;
    QStringList m_linkHosts;
};

} // namespace Models
