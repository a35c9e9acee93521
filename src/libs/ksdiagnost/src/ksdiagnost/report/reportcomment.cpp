#include "ksdiagnost/report/reportcomment.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonParseError>
#include <QtCore/QStringList>

namespace ks::diagnost {

namespace {

const QString kProblemDescription = QStringLiteral("problem_desc");
const QString kLogRequestId = QStringLiteral("log_request_id");
const QString kIsCallProblem = QStringLiteral("is_call_problem");
const QString kName = QStringLiteral("fio");
const QString kCallInfo = QStringLiteral("call_info");

QJsonObject NullMembers(const QStringList &names)
{
    QJsonObject object;
    for (const QString &name : names)
        object.insert(name, QJsonValue::Null);
    return object;
}

} // namespace

QJsonObject ReportComment::CallInfo(const QMap<QString, QString> &userInfo)
{
    const QString description = userInfo.value(kProblemDescription);
    QJsonObject info;
    info.insert(QStringLiteral("errorText"),
        description.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(description));
    const QMap<QString, QJsonObject> sections = {
        { QStringLiteral("user"),
            NullMembers({ QStringLiteral("productId"), QStringLiteral("abonentId"),
                QStringLiteral("deviceId"), QStringLiteral("sipId"), QStringLiteral("osType"),
                QStringLiteral("osVersion"), QStringLiteral("appVersion") }) },
        { QStringLiteral("settings"),
            NullMembers({ QStringLiteral("netConnection"), QStringLiteral("sipProtocol"),
                QStringLiteral("sipServerPort") }) },
        { QStringLiteral("call"),
            NullMembers({ QStringLiteral("switchId"), QStringLiteral("contextId"),
                QStringLiteral("callIdLeft"), QStringLiteral("callIdRight"),
                QStringLiteral("codec") }) },
    };
    QJsonParseError error;
    const QJsonDocument parsed =
        QJsonDocument::fromJson(userInfo.value(kCallInfo).toUtf8(), &error);
    const QJsonObject given = error.error == QJsonParseError::NoError && parsed.isObject()
        ? parsed.object()
        : QJsonObject();
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        QJsonObject members = section.value();
        const QJsonValue givenSection = given.value(section.key());
        if (givenSection.isObject()) {
            const QJsonObject values = givenSection.toObject();
            for (auto member = members.begin(); member != members.end(); ++member) {
                if (values.contains(member.key()))
                    member.value() = values.value(member.key());
            }
        }
        info.insert(section.key(), members);
    }
    return info;
}

QString ReportComment::Text(const QMap<QString, QString> &userInfo)
{
    QString text;
    const bool callProblem = userInfo.value(kIsCallProblem).toInt() != 0;
    if (!callProblem) {
        if (userInfo.contains(kProblemDescription))
            text += userInfo.value(kProblemDescription) + QLatin1Char('\n');
        else if (userInfo.contains(kLogRequestId))
            text += QStringLiteral("Log Request ID: ") + userInfo.value(kLogRequestId);
        else
            text += QStringLiteral("No description");
        if (userInfo.contains(kName))
            text += QLatin1Char('\n') + userInfo.value(kName) + QLatin1Char('\n');
        return text;
    }
    if (!userInfo.value(kProblemDescription).isEmpty())
        text += userInfo.value(kProblemDescription);
    else if (!userInfo.value(kLogRequestId).isEmpty())
        text += QStringLiteral("Log Request ID: ") + userInfo.value(kLogRequestId);
    else
        text += QStringLiteral("No description");
    text += QStringLiteral("\n\n");
    if (!userInfo.value(kName).isEmpty())
        text += userInfo.value(kName) + QLatin1Char('\n');
    text += QStringLiteral("\ncallInfo: ") +
        QString::fromUtf8(QJsonDocument(CallInfo(userInfo)).toJson(QJsonDocument::Compact));
    return text;
}

} // namespace ks::diagnost
