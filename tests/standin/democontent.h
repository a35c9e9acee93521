#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ks::chat::test {
class Controller;
}

namespace standin {

/// The demo people of a fresh stand-in, each signing in as themselves: [{person, login,
/// loginPassword (the virtual PBX's), sipId, password (the SIP and chat password), account
/// (the chat's), extension, number (the phone line), authToken, refreshToken, abonentId,
/// userId, name}].
QJsonArray DemoAccounts();
/// Fills a fresh chat service: the demo users, a team chat with a greeting, a little call
/// history.
void AddDemoContent(ks::chat::test::Controller &service);
/// The demo meeting's call-history entry (alice's) and when it started; empty before
/// AddDemoContent.
struct DemoMeetingCall
{
    QString sid;
    QDateTime start;
};
DemoMeetingCall DemoMeeting();
/// The numbers of the demo conference rooms, which the stand-in rings without a bridge.
QStringList DemoRoomNumbers();
/// Starts a customer inquiry from a messenger (source "tg", "wa", ...) for the operators
/// alice and bob, with the customer's first message; returns the inquiry's chat id, empty
/// when it could not be made.
QString StartInquiry(ks::chat::test::Controller &service, const QString &customer,
    const QString &source, const QString &text);
/// The answers of the operators in an inquiry, oldest first: [{sender, text}].
QJsonArray InquiryAnswers(const ks::chat::test::Controller &service, const QString &chat);
/// Lets the first demo person (alice) manage the auto-attendant, record greetings, send
/// SMS mailings and send faxes.
void GrantDemoPermissions(ks::chat::test::Controller &service);

} // namespace standin
