#pragma once

#include <QtCore/QCollatorSortKey>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace Models {

/// A contact's place in the address book's title order, made once per contact: sorting
/// compares these instead of reading titles and the language's order on every comparison.
/// Titles that begin with a letter of the interface language first, then one collator (case
/// ignored, digits by value), then the lower-cased and the plain texts, then the id.
struct ContactTitleKey
{
    bool local = false;
    std::optional<QCollatorSortKey> collated;
    QString title;
    QString id;

    /// `alphabet`: the interface language's letters, read once for a batch of keys.
    static ContactTitleKey make(
        const QString &title, const QString &id, const QSet<QChar> &alphabet);
    /// Negative, zero or positive as this sorts before, with or after `other`.
    int compare(const ContactTitleKey &other) const;
};

} // namespace Models
