/*
 * Turns settings into message texts and back. ValueMessages() writes what ApplyValue() reads, with
 * a Config holding the values on either side, while ApplyClearData() reads several values from one
 * text. A text is recognised by its prefix alone, compared case-sensitively, so sender and
 * receiver need the same prefixes.
 */
#include "app/messages.h"

#include "app/config.h"

namespace ks::watchdog {

namespace {

// No separator follows a prefix: the callback name "abc" travels as "callbackabc". No prefix may
// be the start of another, or the earlier test would take its messages.
const QString kUserDataPath = QStringLiteral("userdatapath");
const QString kCallback = QStringLiteral("callback");
const QString kLogRequestId = QStringLiteral("logrequestid");
const QString kIsCallProblem = QStringLiteral("isCallProblem");
const QString kClearData = QStringLiteral("clearData");
const QString kRestartFile = QStringLiteral("restartAppFilePath");
const QString kRestartDir = QStringLiteral("restartAppDirPath");
const QString kRestartArgs = QStringLiteral("restartAppArgs");

} // namespace

QStringList Messages::ValueMessages(const Config &config)
{
    // Empty values are sent too, so they overwrite what the receiver kept from an earlier request.
    return { kUserDataPath + config.userDataPath(), kCallback + config.callbackName(),
        kLogRequestId + config.logRequestId(),
        kIsCallProblem + (config.isCallProblem() ? QStringLiteral("1") : QStringLiteral("0")) };
}

bool Messages::ApplyValue(const QString &message, Config &config)
{
    if (message.startsWith(kUserDataPath))
        config.setUserDataPath(message.mid(kUserDataPath.size()));
    else if (message.startsWith(kCallback))
        config.setCallbackName(message.mid(kCallback.size()));
    else if (message.startsWith(kLogRequestId))
        config.setLogRequestId(message.mid(kLogRequestId.size()));
    else if (message.startsWith(kIsCallProblem))
        config.setIsCallProblem(message.mid(kIsCallProblem.size()).toInt() != 0);
    else
        return false;
    return true;
}

bool Messages::IsClearData(const QString &message)
{
    return message.startsWith(kClearData);
}

bool Messages::ApplyClearData(const QString &message, Config &config)
{
    // The leading "clearData" matches no branch and is skipped. In "restartAppArgsa;b" the
    // semicolon separates the arguments "a" and "b".
    const QStringList parts = message.split(QLatin1Char(' '));
    for (const QString &part : parts) {
        if (part.startsWith(kUserDataPath))
            config.setUserDataPath(part.mid(kUserDataPath.size()));
        else if (part.startsWith(kRestartFile))
            config.setRestartAppFilePath(part.mid(kRestartFile.size()));
        else if (part.startsWith(kRestartDir))
            config.setRestartAppDirPath(part.mid(kRestartDir.size()));
        else if (part.startsWith(kRestartArgs))
            config.setRestartAppArgs(part.mid(kRestartArgs.size()).split(QLatin1Char(';')));
    }
    // Looks at the record, not the message, so a path set earlier counts as well.
    return !config.restartAppFilePath().isEmpty() && !config.restartAppDirPath().isEmpty();
}

} // namespace ks::watchdog
