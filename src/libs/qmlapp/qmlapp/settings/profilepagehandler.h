#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::chat {
class IProfile;
class IPBXInfo;
} // namespace ks::chat

namespace QmlApp {

/// The user's presence as the pages show it.
namespace ProfileStatus {
Q_NAMESPACE
enum Value : int { Online = 0, Away = 1, Occupied = 2, Offline = 3, Other = 4 };
Q_ENUM_NS(Value)
} // namespace ProfileStatus

/// The Profile page: who is signed in, read from the chat profile at each access, the
/// presence with do not disturb, the avatar, and the status menus' requests.
class ProfilePageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY avatarIdChanged)
    Q_PROPERTY(QString avatarToken READ avatarToken NOTIFY avatarIdChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY fullNameChanged)
    Q_PROPERTY(
        QmlApp::ProfileStatus::Value profileStatus READ profileStatus NOTIFY profileStatusChanged)
    Q_PROPERTY(QString occupiedTillTime READ occupiedTillTime NOTIFY profileStatusChanged)
    Q_PROPERTY(bool showWarningDialog READ showWarningDialog NOTIFY showWarningDialogChanged)
    Q_PROPERTY(QString jobAndCompany READ jobAndCompany NOTIFY jobAndCompanyChanged)
    Q_PROPERTY(QString currentSipId READ currentSipId NOTIFY currentSipIdChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    Q_PROPERTY(QString innerNumber READ innerNumber NOTIFY innerNumberChanged)
    Q_PROPERTY(
        bool wasLaunchedMobileApp READ wasLaunchedMobileApp NOTIFY wasLaunchedMobileAppChanged)

public:
    static constexpr int kOnlineCode = 3;
    static constexpr int kAwayCode = 7;
    static constexpr int kOccupiedCode = 8;

    explicit ProfilePageHandler(QObject *parent = nullptr);
    explicit ProfilePageHandler(const ClientContext *context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    ~ProfilePageHandler() override;

    /// "image://profileavatar/<id>/<token>"; the token is new whenever the avatar changes,
    /// so that the image is loaded again then and only then.
    QString avatarId() const;
    QString avatarToken() const;
    QString fullName() const;
    QString initials() const;
    ProfileStatus::Value profileStatus() const;
    QString occupiedTillTime() const;
    bool showWarningDialog() const;
    QString jobAndCompany() const;
    QString currentSipId() const;
    QString email() const;
    QString innerNumber() const;
    bool wasLaunchedMobileApp() const;

    static ProfileStatus::Value statusOfCode(int code);
    /// The do-not-disturb caption for an end moment, with `today` as the current date.
    static QString occupiedCaption(const QDateTime &until, const QDate &today);

    Q_INVOKABLE void setAvatar(const QString &path);
    Q_INVOKABLE void removeAvatar();
    Q_INVOKABLE void changeStatus(QmlApp::ProfileStatus::Value status);
    Q_INVOKABLE void changeOccupiedStatus(int minutes);
    Q_INVOKABLE void changeOccupiedStatus(const QDateTime &time);
    Q_INVOKABLE void setShowWarningDialog(bool show);
    Q_INVOKABLE void initialize();

signals:
    void avatarIdChanged();
    void fullNameChanged();
    void profileStatusChanged();
    void showWarningDialogChanged();
    void jobAndCompanyChanged();
    void currentSipIdChanged();
    void emailChanged();
    void innerNumberChanged();
    void wasLaunchedMobileAppChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    QSharedPointer<ks::chat::IPBXInfo> pbxInfo() const;
    void refresh();
    void emitAll();
    void onAvatarChanged();
    void onSignedOut();
    void releaseProfile();
    void setOccupiedFor(qint64 seconds);

    HeldContext m_context;
    QSharedPointer<ks::chat::IProfile> m_profile;
    QString m_avatarNonce;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
