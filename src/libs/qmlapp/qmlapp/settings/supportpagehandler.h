#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <functional>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::chat {
class IProfile;
}

namespace QmlApp {

/// Why the user reports a problem; the report dialog's choices.
namespace ReportReasons {
Q_NAMESPACE
enum Value : int {
    Default = 0,
    CallProblem = 1,
    NoConnectionToServer = 2,
    BadConnection = 3,
    Other = 4,
};
Q_ENUM_NS(Value)
} // namespace ReportReasons

/// The help page: the actions behind the answers' links and the page's buttons, and whether
/// this account may write to the support desk (the chat profile's support-ticket feature,
/// followed while the chat is signed in).
class SupportPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool showBpm READ showBpm WRITE setShowBpm NOTIFY showBpmChanged FINAL)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT FINAL)
    Q_PROPERTY(QString hotlineNumber READ hotlineNumber CONSTANT FINAL)
    Q_PROPERTY(QString testCentreNumber READ testCentreNumber CONSTANT FINAL)
    /// The test centre's city numbers: maps of "city" and "number".
    Q_PROPERTY(QVariantList testCentreCities READ testCentreCities CONSTANT FINAL)

public:
    explicit SupportPageHandler(QObject *parent = nullptr);
    explicit SupportPageHandler(const ClientContext *context, QObject *parent = nullptr);

    /// Made by a page: the context comes from the engine's settings services.
    ~SupportPageHandler() override;

    bool showBpm() const { return m_showBpm; }
    void setShowBpm(bool showBpm);

    static QString supportEmail();
    static QString hotlineNumber();
    static QString testCentreNumber();
    static QVariantList testCentreCities();

    /// Clears every local datum and restarts the client.
    Q_INVOKABLE void clearData();
    Q_INVOKABLE void callNumber(const QString &number);
    /// Collects the logs and sends them to the support desk.
    Q_INVOKABLE void report(bool isCallProblem);
    /// A link of an answer, by its key; keys the page does not use do nothing.
    Q_INVOKABLE void handleAnswerLink(const QString &link);

signals:
    void makeCall(const QString &number, bool video);
    void goToSoundPage();
    void showBpmChanged(bool showBpm);

private slots:
    void initializeFeatures();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    void resetFeatures();
    void openArticle(const QString &address);

    HeldContext m_context;
    bool m_showBpm = false;
    // The profile whose features it follows, while subscribed.
    QPointer<ks::chat::IProfile> m_profile;
    QMap<QString, std::function<void(const QString &)>> m_linkActions;
    QMap<QString, QString> m_linkTargets;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
