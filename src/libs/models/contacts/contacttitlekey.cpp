#include "models/contacts/contacttitlekey.h"

#include <QtCore/QCollator>

namespace Models {

namespace {

// The settings of the contact helpers' title order, made again when the locale changes.
const QCollator &contactTitleKeyCollator()
{
    static std::optional<QCollator> collator;
    if (!collator || collator->locale() != QLocale()) {
        collator.emplace(QLocale());
        collator->setCaseSensitivity(Qt::CaseInsensitive);
        collator->setNumericMode(true);
    }
    return *collator;
}

} // namespace

ContactTitleKey ContactTitleKey::make(
    const QString &title, const QString &id, const QSet<QChar> &alphabet)
{
    ContactTitleKey key;
    key.local = !title.isEmpty() && alphabet.contains(title.at(0).toLower());
    key.collated = contactTitleKeyCollator().sortKey(title);
    key.title = title;
    key.id = id;
    return key;
}

int ContactTitleKey::compare(const ContactTitleKey &other) const
{
    if (local != other.local)
        return local ? -1 : 1;
    if (collated && other.collated) {
        if (const int byCollator = collated->compare(*other.collated))
            return byCollator;
    }
    // The collator may call different texts equal: the texts themselves keep a total order.
    if (const int byLower = QString::compare(title.toLower(), other.title.toLower()))
        return byLower;
    if (const int byText = QString::compare(title, other.title))
        return byText;
    return QString::compare(id, other.id);
}

} // namespace Models
