#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "webapi/apirecords/smslist.h"

namespace Models {

/// How many recipients one mailing list takes; the rest of a longer list is dropped.
constexpr int SmsListMaxNumbers = 100;

/// The digits of a typed number, with a national trunk "8" of an 11-digit number turned
/// into "7" and an international "810" prefix of a long number dropped.
QString smsCleanNumber(QStringView typed);
/// Whether a number has 6 to 16 digits once cleaned.
bool smsValidNumber(const QString &cleaned);
/// "+7 916 123-45-67" for an 11-digit number beginning with 7; any other as given.
QString smsFormatNumber(const QString &number);
/// The recipients a list is saved with: cleaned, each once in the order first typed, the
/// invalid ones dropped, at most SmsListMaxNumbers.
QStringList smsNormaliseNumbers(const QStringList &typed);
/// A fresh client-side identifier: 32 lower-case hexadecimal digits.
QString smsLocalId();
/// Messages are the same message when they name the same list and the same sid.
inline bool smsSameMessage(const ChatApi::SmsListMessage &a, const ChatApi::SmsListMessage &b)
{
    return a.account() == b.account() && a.sid() == b.sid();
}

} // namespace Models
