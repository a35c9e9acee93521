#pragma once

#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class QCommandLineParser;

namespace ks::watchdog {

/// The watchdog's settings: its command-line values, the crash server's limits from group
/// "Server" of watchdog.ini, and the user information kept encrypted in group "Data" of
/// watchdog.ini and of the signed-in profile's settings.ini.
class Config
{
public:
    Config();
    virtual ~Config();

    /// The command line of the running program, then watchdog.ini.
    void Load();
    void LoadCommandLine(const QCommandLineParser &parser);
    void LoadServerSettings();

    /// The report server's base URL: "files-api" of group "Chat" of the global settings.ini,
    /// else the built-in one.
    QUrl UploadUrl() const;
    QString DeviceId() const;
    /// The language chosen in the global settings, else the system's.
    QLocale Locale() const;
    /// Fills all ten user-information names (undecipherable or missing values are empty);
    /// with a user data path, "email" and "fio" come from the profile. Always true.
    bool ReadUserInfo(QMap<QString, QString> &userInfo) const;
    /// Stores the user information; with keys, only those names are written, so that values
    /// the client stored meanwhile stay. "sip_user_id" is never written; with a user data
    /// path the e-mail address goes to the profile instead.
    void WriteUserInfo(
        const QMap<QString, QString> &userInfo, const QStringList &keys = QStringList()) const;
    static const QStringList &UserInfoKeys();

    QString WatchdogIniPath() const;
    QString ProfileSettingsPath() const;

    QString userDataPath() const { return m_userDataPath; }
    void setUserDataPath(const QString &path) { m_userDataPath = path; }
    qint32 idleTimeout() const { return m_idleTimeout; }
    bool autoReport() const { return m_autoReport; }
    bool autoArch() const { return m_autoArch; }
    bool autoSend() const { return m_autoSend; }
    bool deleteAfterSend() const { return m_deleteAfterSend; }
    quint32 dumpsMax() const { return m_dumpsMax; }
    quint32 dumpsMaxSize() const { return m_dumpsMaxSize; }
    quint32 archsMax() const { return m_archsMax; }
    quint32 archsMaxSize() const { return m_archsMaxSize; }
    quint32 archsMaxSending() const { return m_archsMaxSending; }
    quint32 archsTimeoutSending() const { return m_archsTimeoutSending; }
    QString archsFileMask() const { return m_archsFileMask; }
    qint32 archsRetryCount() const { return m_archsRetryCount; }
    QString callbackName() const { return m_callbackName; }
    void setCallbackName(const QString &name) { m_callbackName = name; }
    QString logRequestId() const { return m_logRequestId; }
    void setLogRequestId(const QString &id) { m_logRequestId = id; }
    QString restartAppFilePath() const { return m_restartAppFilePath; }
    void setRestartAppFilePath(const QString &path) { m_restartAppFilePath = path; }
    QString restartAppDirPath() const { return m_restartAppDirPath; }
    void setRestartAppDirPath(const QString &path) { m_restartAppDirPath = path; }
    QStringList restartAppArgs() const { return m_restartAppArgs; }
    void setRestartAppArgs(const QStringList &arguments) { m_restartAppArgs = arguments; }
    bool isCallProblem() const { return m_isCallProblem; }
    void setIsCallProblem(bool on) { m_isCallProblem = on; }

private:
    QString m_userDataPath;
    qint32 m_idleTimeout = 7;
    bool m_autoReport = true;
    bool m_autoArch = true;
    bool m_autoSend = false;
    bool m_deleteAfterSend = false;
    quint32 m_dumpsMax = 50;
    quint32 m_dumpsMaxSize = 20;
    quint32 m_archsMax = 7;
    quint32 m_archsMaxSize = 100;
    quint32 m_archsMaxSending = 1;
    quint32 m_archsTimeoutSending = 60;
    QString m_archsFileMask;
    qint32 m_archsRetryCount = 8;
    QString m_callbackName;
    QString m_logRequestId;
    QString m_restartAppFilePath;
    QString m_restartAppDirPath;
    QStringList m_restartAppArgs;
    bool m_isCallProblem = false;
};

} // namespace ks::watchdog
