/*
 * Holds the watchdog's settings and the user's contact data, gathered from the command line,
 * watchdog.ini and the profile's settings.ini. Load() fills the members from the first two, and
 * the server limits are brought into range there so that callers can use them as they are. The
 * user data is not kept in members: ReadUserInfo() and WriteUserInfo() go to the files on each
 * call and decrypt or encrypt each value. Both depend on the order of UserInfoKeys(), which gives
 * the names of the stored entries.
 */
#include "app/config.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QSettings>

#include "app/constants.h"
#include "common/shell/devinfo.h"
#include "common/shell/shell.h"
#include "common/tools/aes.h"
#include "ksgui/app/application.h"
#include "settings/appsettings/appsettings.h"
#include "settings/launcher/launcher.h"

namespace ks::watchdog {

namespace {

const QString kDataGroup = QStringLiteral("Data");
const QString kEmail = QStringLiteral("email");
const QString kName = QStringLiteral("fio");

/// The option's value without double quotes; empty when the option is not given.
QString OptionValue(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return {};
    QString value = parser.value(name);
    value.remove(QLatin1Char('"'));
    return value;
}

// The entry's name goes into the cipher together with the text, and WriteUserInfo() encrypts with
// the same name. NUL characters are removed wherever they occur, not just at the end.
QString Decrypted(const QString &name, const QString &stored)
{
    QString value = tools::cipher::AES::decryptPair(name, stored);
    value.remove(QChar(0));
    return value;
}

// Zero means "not usable" and gets its own replacement, which may differ from the default for a
// missing key. With whenZero 50 and upper 500: 0 gives 50, 120 stays 120 and 700 gives 500. Text
// that is not a number reads as 0 and takes the same way.
quint32 Bounded(quint32 value, quint32 whenZero, quint32 upper)
{
    if (value == 0)
        return whenZero;
    return qMin(value, upper);
}

} // namespace

Config::Config() = default;

Config::~Config() = default;

// The position in this list is the key in the ini file: the entry "fio" at index 1 is stored as
// "d1", and the email at index 2 as "d2". Inserting or reordering names would attach stored values
// to the wrong entries, so new ones belong at the end.
const QStringList &Config::UserInfoKeys()
{
    static const QStringList keys = { QStringLiteral("sip_user_id"), kName, kEmail,
        QStringLiteral("org"), QStringLiteral("auth"), QStringLiteral("product_id"),
        QStringLiteral("last_report_time"), QStringLiteral("abonent_id"), QStringLiteral("user_id"),
        QStringLiteral("call_info") };
    return keys;
}

QString Config::WatchdogIniPath() const
{
    return common::app::Application::settingsPath() + QStringLiteral("/watchdog.ini");
}

QString Config::ProfileSettingsPath() const
{
    return m_userDataPath + QStringLiteral("/settings.ini");
}

void Config::Load()
{
    if (const QCommandLineParser *parser = Launcher::parser())
        LoadCommandLine(*parser);
    LoadServerSettings();
}

// An option that is missing, or empty once its quotes are removed, leaves the current value alone.
void Config::LoadCommandLine(const QCommandLineParser &parser)
{
    QString value = OptionValue(parser, QStringLiteral("userdatapath"));
    if (!value.isEmpty())
        m_userDataPath = value;
    value = OptionValue(parser, QStringLiteral("datapath"));
    if (!value.isEmpty())
        common::app::Application::SetDataPath(value);
    value = OptionValue(parser, QStringLiteral("callback"));
    if (!value.isEmpty())
        m_callbackName = value;
    value = OptionValue(parser, QStringLiteral("logrequestid"));
    if (!value.isEmpty())
        m_logRequestId = value;
    value = OptionValue(parser, QStringLiteral("isCallProblem"));
    // Only the number 1 means true; "0" and text such as "yes" both give false.
    if (!value.isEmpty())
        m_isCallProblem = value.toInt() == 1;
    value = OptionValue(parser, QStringLiteral("restartAppFilePath"));
    if (!value.isEmpty())
        m_restartAppFilePath = value;
    value = OptionValue(parser, QStringLiteral("restartAppDirPath"));
    if (!value.isEmpty())
        m_restartAppDirPath = value;
    // One argument per occurrence, as the client passes them: an argument may hold ";".
    if (parser.isSet(QStringLiteral("restartAppArgs"))) {
        // Cleared first so that a second load replaces the arguments instead of adding to them.
        // Unlike the options above, empty arguments are kept, as their position may matter to the
        // program started.
        m_restartAppArgs.clear();
        for (QString argument : parser.values(QStringLiteral("restartAppArgs")))
            m_restartAppArgs << argument.remove(QLatin1Char('"'));
    }
}

void Config::LoadServerSettings()
{
    QSettings ini(WatchdogIniPath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Server"));
    const auto number = [&ini](const char *key, int fallback) {
        return ini.value(QLatin1String(key), fallback).toInt();
    };
    m_autoReport = ini.value(QStringLiteral("AutoReport"), true).toBool();
    m_autoArch = ini.value(QStringLiteral("AutoArch"), true).toBool();
    m_autoSend = ini.value(QStringLiteral("AutoSend"), false).toBool();
    m_deleteAfterSend = ini.value(QStringLiteral("DeleteAfterSend"), false).toBool();
    // Bounded as a signed number, so zero and negative values become 5, not the default of 7.
    m_idleTimeout = qBound(5, number("IdleTimeout", 7), 3600);
    // Compared unsigned: a negative value is very large and cut to the upper bound.
    m_dumpsMax = Bounded(quint32(number("DumpsMax", 50)), 50, 500);
    m_dumpsMaxSize = Bounded(quint32(number("DumpsMaxSize", 20)), 1, 1024);
    m_archsMax = Bounded(quint32(number("ArchsMax", 7)), 1, 50);
    m_archsMaxSize = Bounded(quint32(number("ArchsMaxSize", 100)), 1, 1024);
    // The upper bound is the value computed two steps earlier, so m_archsMax must be set first.
    // With ArchsMax=3 and ArchsMaxSending=5 the result is 3; as m_archsMax is at least 1, so is
    // this.
    m_archsMaxSending = Bounded(quint32(number("ArchsMaxSending", 1)), 1, m_archsMax);
    m_archsTimeoutSending = qBound(30u, quint32(number("ArchsTimeoutSending", 60)), 172800u);
    m_archsFileMask = ini.value(QStringLiteral("ArchsFileMask")).toString();
    m_archsRetryCount = number("ArchsRetryCount", 8);
}

// The address is read from the file at each call. A missing, empty or invalid entry falls back to
// the default address.
QUrl Config::UploadUrl() const
{
    const QSettings settings(
        common::app::Application::settingsPath() + QStringLiteral("/settings.ini"),
        QSettings::IniFormat);
    const QUrl url(settings.value(QStringLiteral("Chat/files-api")).toString(), QUrl::TolerantMode);
    if (url.isValid() && !url.isEmpty())
        return url;
    return QUrl(DefaultUploadUrl());
}

QString Config::DeviceId() const
{
    return common::shell::DeviceInfo::GetSerialNumberMD5Hash(ProductShortName());
}

// The language set in the application wins; the system's locale name is used when there are no
// settings or no language in them.
QLocale Config::Locale() const
{
    const AppSettings *settings = Launcher::appSettings();
    const QString language = settings ? settings->language() : QString();
    return QLocale(language.isEmpty() ? common::Shell::LocaleName() : language);
}

bool Config::ReadUserInfo(QMap<QString, QString> &userInfo) const
{
    QSettings ini(WatchdogIniPath(), QSettings::IniFormat);
    ini.beginGroup(kDataGroup);
    const QStringList &keys = UserInfoKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const QString stored = ini.value(QLatin1Char('d') + QString::number(i)).toString();
        userInfo.insert(keys.at(i), Decrypted(keys.at(i), stored));
    }
    // With a profile path, the profile's email and name replace those read above. The numbering
    // differs there: "d0" is the email and "d1" the name, while in watchdog.ini the email is "d2".
    if (!m_userDataPath.isEmpty()) {
        QSettings profile(ProfileSettingsPath(), QSettings::IniFormat);
        profile.beginGroup(kDataGroup);
        userInfo.insert(kEmail, Decrypted(kEmail, profile.value(QStringLiteral("d0")).toString()));
        userInfo.insert(kName, Decrypted(kName, profile.value(QStringLiteral("d1")).toString()));
    }
    return true;
}

// An empty key list means all names. A wanted name that is absent from the map is written as an
// encrypted empty string, so a caller with partial data should list its keys. "sip_user_id" is not
// written here at all.
void Config::WriteUserInfo(const QMap<QString, QString> &userInfo, const QStringList &keys) const
{
    const auto wanted = [&keys](
                            const QString &name) { return keys.isEmpty() || keys.contains(name); };
    QSettings ini(WatchdogIniPath(), QSettings::IniFormat);
    ini.beginGroup(kDataGroup);
    const QStringList &names = UserInfoKeys();
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        // With a profile path the email belongs to the profile's file and is written there below,
        // so it is left out of watchdog.ini.
        if (name == QLatin1String("sip_user_id") || !wanted(name) ||
            (name == kEmail && !m_userDataPath.isEmpty()))
            continue;
        ini.setValue(QLatin1Char('d') + QString::number(i),
            tools::cipher::AES::encryptPair(name, userInfo.value(name)));
    }
    ini.endGroup();
    ini.sync();
    if (!m_userDataPath.isEmpty() && wanted(kEmail)) {
        QSettings profile(ProfileSettingsPath(), QSettings::IniFormat);
        profile.setValue(QStringLiteral("Data/d0"),
            tools::cipher::AES::encryptPair(kEmail, userInfo.value(kEmail)));
    }
}

} // namespace ks::watchdog
