/*
 * Answers the auto-attendant's web requests from JSON literals. The environment passes
 * autoAttendantAnswer to its base, whose network calls it for each request with the URL path; what
 * it returns becomes the "data" of a successful reply. No state is kept between requests.
 */
#include "standins/demoautoattendant.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace demo {

namespace {

// Text that does not parse as a JSON object yields an empty object without any error, so a typo in
// a literal shows up as missing data.
QJsonValue cannedJson(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Ignores the request body, so repeating a request gives the same answer. The path must match in
// full; a prefix before it would lead to the empty object at the end.
QJsonValue autoAttendantAnswer(const QString &path, const QJsonObject &)
{
    // Both rules refer to melody_id 5, which the melody list below has to keep for the name to be
    // found.
    if (path == QLatin1String("/autosecretary/get"))
        return cannedJson(R"({"rules": [
            {"rule_id": 1, "name": "Рабочее время", "active": true,
             "direction": ["incoming", "internal"], "wait_time": 20, "melody_id": 5,
             "actions": [{"action": "voice_mail", "param": "office@example.com"}],
             "notifications": [{"action": "send_sms_ext_number", "param": "79161234567"}],
             "schedule": {"items": [{"type": "2", "from": "09:00", "until": "18:00"}]}},
            {"rule_id": 2, "name": "Выходные", "active": true,
             "direction": ["incoming", "internal"], "wait_time": 10, "melody_id": 5,
             "actions": [{"action": "redirect_member", "param": "e-bob"}],
             "notifications": [{"action": "send_email", "param": "alice@example.com"}],
             "schedule": {"items": [{"type": "3", "from": "00:00", "until": "23:59"}]}}]})");
    if (path == QLatin1String("/product/getMelodies"))
        return cannedJson(R"({"melodies": [
            {"melody_id": 1, "name": "Классическая", "file_id": "9001", "system": true},
            {"melody_id": 5, "name": "Приветствие офиса", "file_id": "9005", "system": false},
            {"melody_id": 6, "name": "Отпуск", "file_id": "9006", "system": false}]})");
    if (path == QLatin1String("/product/getGroups"))
        return cannedJson(R"({"groups": [
            {"id": 11, "name": "Продажи", "users": 5, "extension": "201"},
            {"id": 12, "name": "Поддержка", "users": 3, "extension": "202"}]})");
    return QJsonObject();
}

} // namespace

DemoAutoAttendantEnvironment::DemoAutoAttendantEnvironment(QObject *parent)
    : CannedApiEnvironment(
          QStringLiteral("http://autoattendant.demo.invalid"), autoAttendantAnswer, parent)
{
}

} // namespace demo
