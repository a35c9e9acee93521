/*
 * Gives the meetings pages objects with fixed or settable data in place of the phone, the chat
 * service, the user's rights and the browser. Calls and opened links are recorded by closures
 * passed to the base classes as their sources; each appends to a list and emits its change signal,
 * so QML bindings and tests can follow. Rows, rights and the held state are set through properties
 * whose setters stay silent when the value is unchanged. registerConferenceStandIns has to run
 * before QML that imports the types is loaded.
 */
#include "standins/democonferences.h"

#include <QtCore/QTemporaryDir>
#include <QtQml/qqml.h>

#include "kschat/iconferenceroom.h"
#include "libks/addressbook/conferenceroomcontact.h"
#include "libks/webservices/weblinks.h"
#include "vpbx/ipersonalaccounturlresolver.h"

namespace demo {

namespace {

// A room as the chat service describes it. Access and PIN modes: 0 everybody without a PIN,
// 1 employees with a PIN for all.
class FixedRoom : public ks::chat::IConferenceRoom
{
public:
    // The one `mode` answers both GetAccessMode and GetPinMode, so the two cannot differ in a room
    // made here. `participants` is not derived from `members`: the first room below has 10 and two
    // numbers.
    FixedRoom(const QString &account, const QString &name, const QString &number, int participants,
        int mode, const QStringList &members)
        : m_account(account)
        , m_name(name)
        , m_number(number)
        , m_participants(participants)
        , m_mode(mode)
        , m_members(members)
    {
    }

    QString GetAccount() const override { return m_account; }
    QString GetName() const override { return m_name; }
    QString GetNumber() const override { return m_number; }
    int GetParticipants() const override { return m_participants; }
    int GetAccessMode() const override { return m_mode; }
    int GetPinMode() const override { return m_mode; }
    QString GetCreator() const override { return {}; }
    QStringList GetMembersInRoom() const override { return m_members; }

private:
    QString m_account;
    QString m_name;
    QString m_number;
    int m_participants;
    int m_mode;
    QStringList m_members;
};

Models::ContactStatus::Type shownStatusType(const QVariant &status)
{
    // Checked before the conversion: a row without "status" gives an invalid QVariant, whose
    // toInt() is 0 and would show as Online. A number outside 0 to 3, such as 4, also ends as
    // Undefined.
    if (!status.isValid())
        return Models::ContactStatus::Undefined;
    switch (status.toInt()) {
    case 0:
        return Models::ContactStatus::Online;
    case 1:
        return Models::ContactStatus::Away;
    case 2:
        return Models::ContactStatus::Occupied;
    case 3:
        return Models::ContactStatus::Offline;
    default:
        return Models::ContactStatus::Undefined;
    }
}

// Signs every personal-account page in at once: the page itself is the answer.
class SignedInAccount : public ks::vpbx::IPersonalAccountUrlResolver
{
public:
    void SetUrls(const QUrl &url, const QUrl &) override { m_url = url; }
    void SetResolveTimeout(int) override { }
    // Emits before returning, so the caller has to set the URL and connect to the signal first.
    // Nothing is waited for, which is why the timeout is ignored.
    void ResolveUrl() override { emit urlResolved(m_url, false); }

private:
    QUrl m_url;
};

QmlApp::Promotions::Sources recordingSources(const std::function<void(const QUrl &)> &open)
{
    QmlApp::Promotions::Sources sources;
    // A new resolver for each request, so two pages opened in a row do not overwrite each other's
    // URL.
    sources.makeResolver = [] { return QSharedPointer<SignedInAccount>::create(); };
    sources.openUrl = open;
    return sources;
}

// A settings file no other object of the process uses.
QString freshProfileFile()
{
    // The folder is removed when the process ends. The counter makes each name new: the first call
    // gives profile-1.ini, the second profile-2.ini.
    static QTemporaryDir folder;
    static int made = 0;
    return folder.filePath(QStringLiteral("profile-%1.ini").arg(++made));
}

} // namespace

DemoConferenceModel::DemoConferenceModel(QObject *parent)
    : ConferenceModel(parent)
{
    Sources sources;
    sources.call = [this](const QString &number) {
        m_calls.append(number);
        emit callsChanged();
    };
    sources.openVideoLink = [this](const QString &link) {
        m_opened.append(link);
        emit openedChanged();
    };
    // Reads the member at each call, so a host set by the scene after construction is used for the
    // links that follow.
    sources.meetingHost = [this] { return m_meetingHost; };
    setSources(std::move(sources));
    // After a room's number come its participants, its mode and the numbers of the people in it;
    // the second room has nobody in it.
    addContacts(
        { ks::addressbook::ConferenceRoomContact::Create(QSharedPointer<FixedRoom>::create(
              QStringLiteral("room-planning"), QStringLiteral("Планёрка"), QStringLiteral("7001"),
              10, 0, QStringList { QStringLiteral("74950000011"), QStringLiteral("74950000012") })),
            ks::addressbook::ConferenceRoomContact::Create(
                QSharedPointer<FixedRoom>::create(QStringLiteral("room-board"),
                    QStringLiteral("Board room"), QStringLiteral("7002"), 5, 1, QStringList())) });
}

DemoConferenceModel::~DemoConferenceModel() = default;

void DemoConferenceModel::createConferenceLink()
{
    ++m_linkRequests;
    emit linkRequestsChanged();
}

DemoContactNumbers::DemoContactNumbers(QObject *parent)
    : AbstractContactNumberModel(parent)
{
}

DemoContactNumbers::~DemoContactNumbers() = default;

// Starts no load itself: the new rows are read by the next load, or by one still held back.
void DemoContactNumbers::setRows(const QVariantList &rows)
{
    if (rows == m_rows)
        return;
    m_rows = rows;
    emit rowsChanged();
}

// released() comes after the flag is stored, so a load started in answer to it is no longer held.
// Setting false on a list that was not held releases nothing.
void DemoContactNumbers::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    emit heldChanged();
    if (!m_held)
        emit released();
}

// The list is flat, so an item has nothing to fetch, and busy() keeps a second load from starting
// while one is held. After a load of no rows it is true again, which lets rows set later be
// fetched.
bool DemoContactNumbers::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() == 0 && !busy();
}

// Keeps the order and any duplicates of `rows`. A missing key takes its type's default: an
// identifier of 0, an empty name.
QList<Models::ContactNumberDto> DemoContactNumbers::numbers() const
{
    QList<Models::ContactNumberDto> numbers;
    for (const QVariant &value : m_rows) {
        const QVariantMap row = value.toMap();
        Models::ContactStatus status;
        status.type = shownStatusType(row.value(QStringLiteral("status")));
        numbers.append(Models::ContactNumberDto(
            row.value(QStringLiteral("identifier")).toLongLong(), QString(), QString(),
            Models::PersonName { row.value(QStringLiteral("firstName")).toString(),
                row.value(QStringLiteral("lastName")).toString() },
            AnyNumber(row.value(QStringLiteral("number")).toString()), status));
    }
    return numbers;
}

QtPromise::QPromise<QList<Models::ContactNumberDto>> DemoContactNumbers::loadNumbers()
{
    using Numbers = QList<Models::ContactNumberDto>;
    // A free load is answered with the rows of this moment, a held one with those present at its
    // release, so rows changed in between do appear.
    if (!m_held)
        return QtPromise::resolve(numbers());
    return QtPromise::QPromise<Numbers>([this](const QtPromise::QPromiseResolve<Numbers> &resolve) {
        // Answered once released; a list destroyed first leaves the load pending.
        connect(
            this, &DemoContactNumbers::released, this, [this, resolve] { resolve(numbers()); },
            Qt::SingleShotConnection);
    });
}

// `available` and `checking` are the base's enabled and busy under other names. Passing the base's
// signals on is what updates bindings to these names, whoever changed the value.
DemoRoomService::DemoRoomService(QObject *parent)
    : ServiceChecker(parent)
{
    connect(this, &ServiceChecker::enabledChanged, this, &DemoRoomService::availableChanged);
    connect(this, &ServiceChecker::busyChanged, this, &DemoRoomService::checkingChanged);
}

DemoAuthorization::DemoAuthorization(QObject *parent)
    : Authorization(parent)
{
}

// The lists are compared in order, so the same permissions in another order count as a change. The
// signal has to follow the assignment, since listeners ask has() again.
void DemoAuthorization::setPermissions(const QStringList &permissions)
{
    if (permissions == m_permissions)
        return;
    m_permissions = permissions;
    emit permissionsUpdated();
}

// An exact match with regard to case; until permissions are set, each one is refused.
bool DemoAuthorization::has(const char *permission) const
{
    return m_permissions.contains(QString::fromLatin1(permission));
}

// The base class is built before m_opened exists. The closure merely captures `this` here and must
// not run until construction is over.
DemoPromotions::DemoPromotions(QObject *parent)
    : Promotions(recordingSources([this](const QUrl &url) {
        m_opened.append(url.toString());
        emit openedChanged();
    }),
          parent)
{
}

DemoPromotions::~DemoPromotions() = default;

QString DemoPromotions::roomsPage()
{
    return ks::links::ConferenceRoomsUrl();
}

QString DemoPromotions::productPage()
{
    return ks::links::ConferenceRoomsProductUrl();
}

// Each object gets a file of its own, so flags set by one scene or test are not seen by the next.
DemoProfileSettings::DemoProfileSettings(QObject *parent)
    : ProfileSettings(freshProfileFile(), parent)
{
}

void registerConferenceStandIns()
{
    const char *uri = "Demo.Conferences";
    qmlRegisterType<DemoContactNumbers>(uri, 1, 0, "DemoContactNumbers");
    qmlRegisterType<DemoConferenceModel>(uri, 1, 0, "DemoConferenceModel");
    qmlRegisterType<DemoRoomService>(uri, 1, 0, "DemoRoomService");
    qmlRegisterType<DemoAuthorization>(uri, 1, 0, "DemoAuthorization");
    qmlRegisterType<DemoPromotions>(uri, 1, 0, "DemoPromotions");
    qmlRegisterType<DemoProfileSettings>(uri, 1, 0, "DemoProfileSettings");
}

} // namespace demo
