#pragma once

#include <QtCore/QVariantList>

#include "models/conferences/conferencemodel.h"
#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "qmlapp/services/authorization.h"
#include "qmlapp/services/promotions.h"
#include "qmlapp/services/servicechecker.h"
#include "settings/profilesettings/profilesettings.h"

namespace demo {

/// Two conference rooms for the meetings tab's pictures and tests, «Планёрка» (7001, both
/// audiences, two people in it) and «Board room» (7002, employees, a PIN code), and what the
/// page asked of them: the numbers called, the links requested and the links opened. Links
/// are to `meetingHost`; the scene or test answers a request with the model's own signals.
class DemoConferenceModel : public Models::ConferenceModel
{
    Q_OBJECT
    Q_PROPERTY(QString meetingHost MEMBER m_meetingHost NOTIFY meetingHostChanged)
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
    Q_PROPERTY(int linkRequests READ linkRequests NOTIFY linkRequestsChanged)
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)

public:
    explicit DemoConferenceModel(QObject *parent = nullptr);
    ~DemoConferenceModel() override;

    QStringList calls() const { return m_calls; }
    int linkRequests() const { return m_linkRequests; }
    QStringList opened() const { return m_opened; }

    /// Counts the request instead of asking a chat session.
    void createConferenceLink() override;

signals:
    void meetingHostChanged();
    void callsChanged();
    void linkRequestsChanged();
    void openedChanged();

protected:
    /// Keeps the stand-in's own rooms and sources instead of the client context's.
    void attachContext(Models::ModelContext *) override { }

private:
    QString m_meetingHost = QStringLiteral("vcs.invalid");
    QStringList m_calls;
    int m_linkRequests = 0;
    QStringList m_opened;
};

/// A number list of the audio-conference dialog with fixed rows, for its pictures and tests:
/// `rows` holds one {"firstName", "lastName", "number", "identifier", "status"} per number
/// ("status" as the list shows it: 0 online, 1 away, 2 busy, 3 offline, none unknown). While
/// `held`, a load waits, as one over a slow database would.
class DemoContactNumbers : public Models::AbstractContactNumberModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    explicit DemoContactNumbers(QObject *parent = nullptr);
    ~DemoContactNumbers() override;

    QVariantList rows() const { return m_rows; }
    void setRows(const QVariantList &rows);
    bool held() const { return m_held; }
    void setHeld(bool held);

    /// Loads whenever it is empty: the stand-in needs no chat database.
    bool canFetchMore(const QModelIndex &parent) const override;

signals:
    void rowsChanged();
    void heldChanged();
    void released();

protected:
    QtPromise::QPromise<QList<Models::ContactNumberDto>> loadNumbers() override;

private:
    QList<Models::ContactNumberDto> numbers() const;

    QVariantList m_rows;
    bool m_held = false;
};

/// The check of the rooms service as the scene or test sets it: `available` is what the
/// service answered, `checking` whether the answer is still out.
class DemoRoomService : public QmlApp::ServiceChecker
{
    Q_OBJECT
    Q_PROPERTY(bool available READ enabled WRITE setEnabled NOTIFY availableChanged)
    Q_PROPERTY(bool checking READ busy WRITE setBusy NOTIFY checkingChanged)

public:
    explicit DemoRoomService(QObject *parent = nullptr);

signals:
    void availableChanged();
    void checkingChanged();
};

/// The signed-in user's rights as the scene or test grants them: `permissions` names the
/// profile's permissions ("conference_rooms_access", "paid_services_access", ...).
class DemoAuthorization : public QmlApp::Authorization
{
    Q_OBJECT
    Q_PROPERTY(
        QStringList permissions READ permissions WRITE setPermissions NOTIFY permissionsUpdated)

public:
    explicit DemoAuthorization(QObject *parent = nullptr);

    QStringList permissions() const { return m_permissions; }
    void setPermissions(const QStringList &permissions);
    /// Keeps the granted rights instead of the signed-in profile's.
    void attachContext(const QmlApp::ClientContext *) override { }

protected:
    bool has(const char *permission) const override;

private:
    QStringList m_permissions;
};

/// The promotions with the pages they open recorded in `opened` instead of the browser; the
/// personal account opens its pages signed in at once.
class DemoPromotions : public QmlApp::Promotions
{
    Q_OBJECT
    Q_PROPERTY(QStringList opened READ opened NOTIFY openedChanged)
    /// The personal account's rooms page and the rooms' product page.
    Q_PROPERTY(QString roomsPage READ roomsPage CONSTANT)
    Q_PROPERTY(QString productPage READ productPage CONSTANT)

public:
    explicit DemoPromotions(QObject *parent = nullptr);
    ~DemoPromotions() override;

    QStringList opened() const { return m_opened; }
    static QString roomsPage();
    static QString productPage();
    /// Keeps the recording sources instead of the client context's.
    void attachContext(const QmlApp::ClientContext *) override { }

signals:
    void openedChanged();

private:
    QStringList m_opened;
};

/// A profile's settings of their own, in a file of the process's temporary folder, for a
/// scene or test that sets the meetings' promotion flags without touching the profile's.
class DemoProfileSettings : public ProfileSettings
{
    Q_OBJECT
    // The flags under names an object's declaration can set (not one beginning with a capital).
    Q_PROPERTY(bool videoPromoDue READ videoCallPromoAvailable WRITE setVideoCallPromoAvailable)
    Q_PROPERTY(bool videoButtonUsed READ videoCallButtonClicked WRITE setVideoCallButtonClicked)

public:
    explicit DemoProfileSettings(QObject *parent = nullptr);
};

/// Registers the meetings tab's stand-ins as the types of "Demo.Conferences".
void registerConferenceStandIns();

} // namespace demo
