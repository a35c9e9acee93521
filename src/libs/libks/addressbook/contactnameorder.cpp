/*
 * Compares names in two steps: the first letter decides the group, then a collator orders the
 * names within it. Current() holds one shared instance and builds it anew when the translated
 * alphabet differs from the one it was built for.
 */
#include "libks/addressbook/contactnameorder.h"

#include <QtCore/QCoreApplication>

#include <memory>

namespace ks::addressbook {

ContactNameOrder::ContactNameOrder(const QSet<QChar> &alphabet, const QLocale &locale)
    : m_alphabet(alphabet)
    , m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(true);
}

const ContactNameOrder &ContactNameOrder::Current()
{
    // The alphabet is the translation of the Latin one: it follows the interface language.
    static std::unique_ptr<ContactNameOrder> current;
    static QString builtFor;
    const QString letters = QCoreApplication::translate("QObject", "abcdefghijklmnopqrstuvwxyz");
    if (!current || builtFor != letters) {
        QSet<QChar> alphabet;
        for (const QChar c : letters)
            alphabet.insert(c);
        // This destroys the previous object, so callers must not keep the returned reference
        // across a language change.
        current = std::make_unique<ContactNameOrder>(alphabet, QLocale());
        builtFor = letters;
    }
    return *current;
}

bool ContactNameOrder::IsLocal(const QString &name) const
{
    // The alphabet is looked up in lower case. An empty name counts as not local and sorts after
    // the local ones.
    return !name.isEmpty() && m_alphabet.contains(name.at(0).toLower());
}

int ContactNameOrder::Compare(const QString &a, const QString &b) const
{
    const bool localA = IsLocal(a);
    if (localA != IsLocal(b))
        return localA ? -1 : 1;
    // "Anna" and "anna" are equal here and in lower case, so the last comparison by code units
    // puts "Anna" first.
    const int byCollator = m_collator.compare(a, b);
    if (byCollator != 0)
        return byCollator;
    // The collator may call different texts equal (case, ignorable marks): keep a total order.
    return QString::compare(a.toLower(), b.toLower()) != 0
        ? QString::compare(a.toLower(), b.toLower())
        : QString::compare(a, b);
}

bool ContactNameOrder::LessThan(const QString &a, const QString &b) const
{
    return Compare(a, b) < 0;
}

const QSet<QChar> &ContactNameOrder::Alphabet() const
{
    return m_alphabet;
}

} // namespace ks::addressbook
