#pragma once

#include <QtCore/QCollator>
#include <QtCore/QSet>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::addressbook {

/// Orders names: those starting with a letter of the interface language first, then the
/// others, each group by one collator over the whole text. A strict weak order, unlike a
/// per-character mix of collation and code-unit comparison.
class LIBKS_EXPORT ContactNameOrder
{
public:
    ContactNameOrder(const QSet<QChar> &alphabet, const QLocale &locale);

    /// The order of the interface language in force; rebuilt when the language changes.
    static const ContactNameOrder &Current();

    /// Negative, zero or positive as a sorts before, with or after b.
    int Compare(const QString &a, const QString &b) const;
    bool LessThan(const QString &a, const QString &b) const;
    const QSet<QChar> &Alphabet() const;

private:
    bool IsLocal(const QString &name) const;

    QSet<QChar> m_alphabet;
    QCollator m_collator;
};

} // namespace ks::addressbook
