#include "libks/addressbook/contactcardhelpers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <iterator>

#include "kschat/ibalance.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/login/login.h"

namespace ks::gui::addressbook {

QString GetNumberTypeCaption(int numberType)
{
    static const char *const captions[] = { QT_TRANSLATE_NOOP("QObject", "городской"),
        QT_TRANSLATE_NOOP("QObject", "рабочий"), QT_TRANSLATE_NOOP("QObject", "мобильный"),
        QT_TRANSLATE_NOOP("QObject", "основной"), QT_TRANSLATE_NOOP("QObject", "дом. факс"),
        QT_TRANSLATE_NOOP("QObject", "раб. факс"), QT_TRANSLATE_NOOP("QObject", "факс"),
        QT_TRANSLATE_NOOP("QObject", "внутренний"), QT_TRANSLATE_NOOP("QObject", "SIP"),
        QT_TRANSLATE_NOOP("QObject", "skype"), QT_TRANSLATE_NOOP("QObject", "другой"),
        QT_TRANSLATE_NOOP("QObject", "e-mail") };
    if (numberType < 0 || numberType >= int(std::size(captions)))
        return {};
    return QCoreApplication::translate("QObject", captions[numberType]);
}

QString GetNumberTypeCaptionCapitalized(int numberType)
{
    QString caption = GetNumberTypeCaption(numberType);
    if (!caption.isEmpty())
        caption[0] = caption.at(0).toUpper();
    return caption;
}

int NumberTypeToIndex(int numberType)
{
    switch (numberType) {
    case 2:
        return 0;
    case 0:
        return 1;
    case 3:
        return 2;
    case 7:
        return 3;
    case 8:
        return 4;
    default:
        return 5;
    }
}

QString GetCurrencySymbol(const QString &code)
{
    static const QHash<QString, QString> symbols {
        { QStringLiteral("RUB"), QStringLiteral("₽") },
        { QStringLiteral("USD"), QStringLiteral("$") },
        { QStringLiteral("EUR"), QStringLiteral("€") },
        { QStringLiteral("UAH"), QStringLiteral("₴") },
        { QStringLiteral("JPY"), QStringLiteral("¥") },
        { QStringLiteral("KZT"), QStringLiteral("₸") },
        { QStringLiteral("HUF"), QStringLiteral("ƒ") },
        { QStringLiteral("GBP"), QStringLiteral("£") },
        { QStringLiteral("ILS"), QStringLiteral("₪") },
        { QStringLiteral("CNY"), QStringLiteral("¥") },
    };
    const QString key = code.isEmpty() ? QStringLiteral("RUB") : code;
    return symbols.value(key, key);
}

QString FormatAmount(const QString &amount)
{
    static const QRegularExpression separator(QStringLiteral("[.,]"));
    QString text = amount;
    qsizetype point = text.indexOf(separator);
    if (point < 0)
        point = text.size();
    for (qsizetype at = point - 3; at >= 1; at -= 3) {
        if (text.at(at).isDigit())
            text.insert(at, QChar(0x00A0));
    }
    return text;
}

QSharedPointer<ks::chat::IBalance> GetBalance(const ks::login::Login *login)
{
    const auto session = login ? login->GetChatSession() : ks::chat::ISessionPtr();
    const auto profile = session ? session->GetProfile() : ks::chat::IProfilePtr();
    return profile ? profile->GetBalance() : QSharedPointer<ks::chat::IBalance>();
}

} // namespace ks::gui::addressbook
