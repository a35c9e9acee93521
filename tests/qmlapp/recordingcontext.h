#pragma once

// The client as the pages' objects and the QML bootstrap see it: what a test gives it, and
// what the objects asked of it, in order.

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>

#include "kschat/isession.h"
#include "qmlapp/clientcontext.h"

namespace qmlapptest {

/// The details of the entries of one kind in a log of "kind detail" entries, in order.
inline QStringList AskedFor(const QStringList &asked, const QString &kind)
{
    QStringList found;
    for (const QString &entry : asked) {
        if (entry == kind || entry.startsWith(kind + QLatin1Char(' ')))
            found.append(entry.mid(kind.size() + 1));
    }
    return found;
}

class RecordingContext : public QmlApp::ClientContext
{
public:
    /// Records in its own log.
    explicit RecordingContext(Glue::Facade *facade = nullptr)
        : RecordingContext(m_ownLog, facade)
    {
    }

    /// Records in `log`, which outlives it (a test's that several contexts share).
    explicit RecordingContext(QStringList &log, Glue::Facade *facade = nullptr)
        : QmlApp::ClientContext(over(facade))
        , asked(log)
    {
    }

    // What the objects read.
    AppSettings *global = nullptr;
    ProfileSettings *profileSettings = nullptr;
    ks::settings::NativeSettings *native = nullptr;
    /// The chat session; null: the login's, if one is given.
    ks::chat::ISessionPtr session;
    bool loggedIn = false;
    bool chatRegistered = false;
    QString sipId;
    bool rightsGranted = false;
    QStringList languages;
    QString systemLocale;
    ks::settings::PersonalDataCleaner::Services cleaner;
    /// The programs on PATH, by name.
    QMap<QString, QString> programs;
    /// What a proxy test was asked, and answers it; null while none runs.
    mutable std::function<void(int status)> answerProxyTest;
    // What the QML bootstrap hands out besides the settings and the profile.
    ChatApi::ApiEnvironment *environment = nullptr;
    QObject *signIn = nullptr;
    QObject *manager = nullptr;
    QObject *notices = nullptr;
    QObject *utils = nullptr;
    QObject *consent = nullptr;
    VideoCallManager *videoCallManager = nullptr;

    /// What the objects asked, as "kind detail": "event category/action", "notice title|text",
    /// "error text", "warning text", "open link", "folder link", "start program|arguments",
    /// "call number[ video]", "report 0|1", "sip identifier", "proxy host|port|user|password",
    /// "restart", "apply proxy", "fetch email", "send email", "seen", "clear".
    QStringList &asked;

    /// The details of what was asked of one kind, in order.
    QStringList askedFor(const QString &kind) const { return AskedFor(asked, kind); }

    AppSettings *appSettings() const override { return global; }
    ProfileSettings *profile() const override { return profileSettings; }
    ks::settings::NativeSettings *nativeSettings() const override { return native; }
    ks::chat::ISessionPtr chatSession() const override
    {
        return session ? session : ClientContext::chatSession();
    }
    bool isLoggedIn() const override { return loggedIn; }
    bool isChatRegistered() const override { return chatRegistered; }
    QString sipAccount() const override { return sipId; }
    bool outgoingNumberChangeAllowed() const override { return rightsGranted; }
    bool receivingMeansChangeAllowed() const override { return rightsGranted; }
    QStringList enabledLanguages() const override { return languages; }
    QString systemLocaleName() const override { return systemLocale; }
    ks::settings::PersonalDataCleaner::Services cleanerServices() const override { return cleaner; }
    QString findProgram(const QString &program) const override { return programs.value(program); }
    ChatApi::ApiEnvironment *apiEnvironment() const override { return environment; }
    QObject *loginObject() const override { return signIn; }
    QObject *settingsManager() const override { return manager; }
    QObject *noticeManager() const override { return notices; }
    QObject *loginUtils() const override { return utils; }
    QObject *reportConsent() const override { return consent; }
    VideoCallManager *videoCalls() const override { return videoCallManager; }

    void sendEvent(const QString &category, const QString &action) const override
    {
        ask(QStringLiteral("event ") + category + QLatin1Char('/') + action);
    }
    // The desktop's own notifications are the process's to show.
    void notify(Notice kind, const QString &title, const QString &text) const override
    {
        if (kind == Notice::Message)
            ask(QStringLiteral("notice ") + title + QLatin1Char('|') + text);
        else
            ClientContext::notify(kind, title, text);
    }
    void showError(const QString &text) const override { ask(QStringLiteral("error ") + text); }
    void showWarning(const QString &text) const override { ask(QStringLiteral("warning ") + text); }
    void openExternal(const QUrl &link) const override
    {
        ask(QStringLiteral("open ") + link.toString());
    }
    bool openFolder(const QUrl &folder) const override
    {
        ask(QStringLiteral("folder ") + folder.toString());
        return true;
    }
    bool startDetached(const QString &program, const QStringList &arguments) const override
    {
        ask(QStringLiteral("start ") + program + QLatin1Char('|') +
            arguments.join(QLatin1Char(' ')));
        return true;
    }
    void makeCall(const QString &number, bool video) const override
    {
        ask(QStringLiteral("call ") + number + (video ? QStringLiteral(" video") : QString()));
    }
    void sendReport(bool isCallProblem) const override
    {
        ask(QStringLiteral("report %1").arg(int(isCallProblem)));
    }
    void checkSipList(const QString &id) const override { ask(QStringLiteral("sip ") + id); }
    QtPromise::QPromise<int> testProxy(const QString &host, quint16 port, const QString &user,
        const QString &password) const override
    {
        ask(QStringLiteral("proxy %1|%2|%3|%4").arg(host).arg(port).arg(user, password));
        return QtPromise::QPromise<int>([this](const QtPromise::QPromiseResolve<int> &resolve,
                                            const QtPromise::QPromiseReject<int> &) {
            answerProxyTest = [resolve](int status) { resolve(status); };
        });
    }
    void restart() const override { ask(QStringLiteral("restart")); }
    void applyProxy() const override { ask(QStringLiteral("apply proxy")); }
    void fetchEmailSettings() const override { ask(QStringLiteral("fetch email")); }
    void sendEmailSettings() const override { ask(QStringLiteral("send email")); }
    void markAllSeen() const override { ask(QStringLiteral("seen")); }
    void clearData() const override { ask(QStringLiteral("clear")); }

private:
    static Parts over(Glue::Facade *facade)
    {
        Parts parts;
        parts.facade = facade;
        return parts;
    }

    void ask(const QString &entry) const { asked << entry; }

    // The log when the test gives none.
    QStringList m_ownLog;
};

} // namespace qmlapptest
