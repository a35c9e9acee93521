/*
 * Turns contacts, names and service codes into texts, order and card rows. The card functions
 * share one scheme: rows 0 to 5 are fixed fields and the numbers follow from row 6 as
 * DetailNumbers joins them, so row count, text and number lookup have to change together. Sorting
 * goes through ContactNameOrder::Current(), which ties it to the interface language. The exported
 * functions that take a contact accept null and answer with an empty, zero or false result.
 */
#include "libks/addressbook/contacthelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include "common/tools/sipid.h"
#include "kschat/iuser.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/addressbook/servercontact.h"

namespace ks::addressbook {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Card rows and IsNumberIndex rely on this order of the three lists. The contact must not be null.
IContactNumberList DetailNumbers(const IContactPtr &contact)
{
    return contact->GetPhoneNumbers() + contact->GetSipIds() + contact->GetEMails();
}

} // namespace

QString GetFirstLetter(const QString &word)
{
    if (word.isEmpty())
        return {};
    // A surrogate pair is one character in two QChars, and half of it would be broken text. The
    // pair is returned without upper-casing.
    if (word.size() >= 2 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate())
        return word.left(2);
    return QString(word.at(0).toUpper());
}

QString GetInitials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Empty parts are skipped so that leading blanks do not use up one of the two places: " ivan
    // petrov sidorov" gives "IP".
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        initials += GetFirstLetter(words.at(i));
    return initials;
}

QString GetContactSourceCaption(const QString &source)
{
    // The static list keeps only the untranslated texts; Tr runs on every call, so the caption
    // follows a change of language.
    static const QList<QPair<QString, const char *>> captions {
        { QStringLiteral("chat"), QT_TRANSLATE_NOOP("QObject", "чат на сайте") },
        { QStringLiteral("vk"), QT_TRANSLATE_NOOP("QObject", "VK") },
        { QStringLiteral("fb"), QT_TRANSLATE_NOOP("QObject", "Facebook") },
        { QStringLiteral("vb"), QT_TRANSLATE_NOOP("QObject", "Viber") },
        { QStringLiteral("tg"), QT_TRANSLATE_NOOP("QObject", "Telegram") },
        { QStringLiteral("wa"), QT_TRANSLATE_NOOP("QObject", "WhatsApp") },
        { QStringLiteral("avito"), QT_TRANSLATE_NOOP("QObject", "Авито") },
        { QStringLiteral("mobile"), QT_TRANSLATE_NOOP("QObject", "Клиентское приложение") },
    };
    for (const auto &[code, caption] : captions) {
        if (code == source)
            return Tr(caption);
    }
    return Tr("неизвестный источник");
}

QString GetContactSourceIcon(const QString &source)
{
    static const QHash<QString, QString> icons {
        { QStringLiteral("chat"), QStringLiteral(":/addressbook/anonymous/chat.svg") },
        { QStringLiteral("fb"), QStringLiteral(":/addressbook/anonymous/fb.svg") },
        { QStringLiteral("tg"), QStringLiteral(":/addressbook/anonymous/tg.svg") },
        { QStringLiteral("vb"), QStringLiteral(":/addressbook/anonymous/vb.svg") },
        { QStringLiteral("vk"), QStringLiteral(":/addressbook/anonymous/vk.svg") },
        { QStringLiteral("wa"), QStringLiteral(":/addressbook/anonymous/wa.svg") },
    };
    return icons.value(source);
}

int ChatPresenceToStatus(int code)
{
    switch (code) {
    case 1:
        return Offline;
    case 3:
        return Online;
    case 7:
        return Away;
    case 8:
        return DoNotDisturb;
    default:
        return NoPresence;
    }
}

QString GetLastSeenText(int status, const QDateTime &lastSeen, bool longForm)
{
    switch (status) {
    case Online:
        return Tr("В сети");
    case Away:
        return Tr("Отошел");
    case DoNotDisturb:
        return Tr("Не беспокоить");
    case Offline:
        break;
    default:
        return {};
    }
    if (lastSeen.isNull())
        return Tr("Не в сети");
    // An empty date stands for today. Seen today, the contact gets the time alone in both forms;
    // seen on an earlier day, the short form shows only the date and the long form the date and
    // the time.
    const QString date = lastSeen.date() == QDate::currentDate()
        ? QString()
        : lastSeen.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString time = lastSeen.time().toString(QStringLiteral("hh:mm"));
    if (!longForm)
        return date.isEmpty() ? Tr("Был(-а) в сети в %1").arg(time)
                              : Tr("Был(-а) в сети %1").arg(date);
    return date.isEmpty() ? Tr("Последний раз был(-a) в сети в %1").arg(time)
                          : Tr("Последний раз был(-a) в сети %1 в %2").arg(date, time);
}

QString GetContactErrorText(int code, const QString &text)
{
    return code == 4000 ? Tr("Ошибка уникальности. Номер телефона уже существует") : text;
}

QSet<QChar> GetLocalAlphabet()
{
    return ContactNameOrder::Current().Alphabet();
}

bool ContactNameLessThan(const IContactPtr &a, const IContactPtr &b)
{
    if (!a || !b || a == b)
        return false;
    const int byTitle = ContactNameOrder::Current().Compare(a->GetTitle(), b->GetTitle());
    return byTitle != 0 ? byTitle < 0 : a->GetId() < b->GetId();
}

bool CompareContactNames(const QString &a, const QString &b)
{
    return ContactNameOrder::Current().LessThan(a, b);
}

int GetContactDetailRowCount(const IContactPtr &contact)
{
    // Two phones, one SIP id and one e-mail make 6 + 4 = 10 rows, 0 to 9. The fixed rows count
    // even when their fields are empty.
    return contact ? 6 + int(DetailNumbers(contact).size()) : 0;
}

IContactNumberPtr GetContactNumberAt(const IContactPtr &contact, int row)
{
    if (!contact || row < 6)
        return {};
    const IContactNumberList numbers = DetailNumbers(contact);
    // With two phones, one SIP id and one e-mail, row 8 is index 2, the SIP id, while row 10 is
    // index 4, past the end, and gives null.
    return row - 6 < numbers.size() ? numbers.at(row - 6) : IContactNumberPtr();
}

// True for phone and SIP rows only. E-mails come last in DetailNumbers, so leaving them out of the
// sum is enough: with two phones and one SIP id, rows 6 to 8 pass and an e-mail in row 9 does not.
bool IsNumberIndex(const IContactPtr &contact, int row)
{
    return contact && row >= 6 &&
        row - 6 < contact->GetPhoneNumbers().size() + contact->GetSipIds().size();
}

QString GetContactDetailText(const IContactPtr &contact, int row)
{
    if (!contact)
        return {};
    switch (row) {
    case 0:
        return contact->GetName();
    case 1:
        return contact->GetJobTitle();
    case 2:
        return contact->GetDepartment();
    case 3:
        return contact->GetCompany();
    case 4:
        return contact->GetNote();
    case 5:
        return contact->GetSite();
    default:
        break;
    }
    // Outside the fixed rows, a number carried in the id takes precedence over the contact's
    // lists.
    const QString embedded = GetEmbeddedNumber(contact);
    if (!embedded.isEmpty())
        return embedded;
    const IContactNumberPtr number = GetContactNumberAt(contact, row);
    return number ? number->GetNumber() : QString();
}

int GetMaxPhoneNumbers(int contactType)
{
    return contactType == Personal || contactType == External ? 10 : 0;
}

int GetMaxSipIds(int contactType)
{
    return contactType == Personal ? 5 : 0;
}

int GetMaxEmails(int contactType)
{
    return contactType == Personal ? 5 : contactType == External ? 10 : 0;
}

// Position matters: the same numbers in another order are unequal. Comments, extra marks and user
// data are ignored. The entries must not be null.
static bool CompareNumberLists(
    const IContactNumberList &a, const IContactNumberList &b, bool withType)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if ((withType && a.at(i)->GetType() != b.at(i)->GetType()) ||
            a.at(i)->GetNumber() != b.at(i)->GetNumber())
            return false;
    }
    return true;
}

bool AreNumbersEqual(const IContactNumberList &a, const IContactNumberList &b)
{
    return CompareNumberLists(a, b, true);
}

bool AreNumberTextsEqual(const IContactNumberList &a, const IContactNumberList &b)
{
    return CompareNumberLists(a, b, false);
}

bool IsEmployee(const IContactPtr &contact)
{
    return contact && contact->GetType() == EmployeeContact;
}

bool IsChatEmployee(const IContactPtr &contact)
{
    if (!IsEmployee(contact))
        return false;
    // The kind alone does not prove the class, so the cast result is checked before the chat user
    // is asked for.
    const auto *server = dynamic_cast<const ServerContact *>(contact.data());
    return server && server->GetChatUser();
}

IContactPtr GetOwnProfileContact(AddressBookManager *manager)
{
    return manager ? manager->GetProfileContact() : IContactPtr();
}

QString GetEmbeddedNumber(const IContactPtr &contact)
{
    // Contacts the chat makes for numbers (kinds 9 and 10) carry the number in their id.
    if (!contact || (contact->GetType() != 9 && contact->GetType() != 10))
        return {};
    const QString id = contact->GetId();
    const auto at = id.indexOf(QLatin1String("number:"));
    // The marker is 7 characters long, so the id "number:123" gives "123".
    return at < 0 ? QString() : id.mid(at + 7);
}

bool RemoveNumberAt(IContactNumberList &numbers, int index)
{
    if (index < 0 || index >= numbers.size())
        return false;
    numbers.removeAt(index);
    return true;
}

QRegExp GetPhoneNumberRegExp()
{
    // The first set has no blank, so a match cannot start with one, and at least two characters
    // are needed: "5" alone does not match, "+7 900" does.
    return QRegExp(QStringLiteral("[-+()0-9*#,][-+() 0-9*#,]+"), Qt::CaseInsensitive);
}

QRegExp GetPlainPhoneNumberRegExp()
{
    return QRegExp(QStringLiteral("[+0-9*#,]+"), Qt::CaseInsensitive);
}

QRegExp GetSipIdRegExp()
{
    QRegExp sip = tools::sip::SipId::IDWithoutPortRegExp();
    sip.setCaseSensitivity(Qt::CaseInsensitive);
    return sip;
}

QRegExp GetPhoneOrSipIdRegExp()
{
    // pattern() carries only the text, so case insensitivity has to be set again. Each part gets
    // its own group: 2 holds a phone match, 3 a SIP match.
    return QRegExp(QStringLiteral("((") + GetPhoneNumberRegExp().pattern() + QStringLiteral(")|(") +
            GetSipIdRegExp().pattern() + QStringLiteral("))"),
        Qt::CaseInsensitive);
}

QRegExp GetSkypeRegExp()
{
    // The domain is escaped so that its characters match literally. The name is in group 4 for the
    // "skype:name" form and in group 6 for the form with the domain.
    return QRegExp(QStringLiteral("((skype:(\\s*))(.*))|((.*)(@") +
            QRegExp::escape(tools::sip::SipId::SkypeDomain()) + QStringLiteral("))"),
        Qt::CaseInsensitive);
}

} // namespace ks::addressbook
