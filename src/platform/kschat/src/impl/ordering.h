#pragma once

#include <QtCore/QString>

#include <array>

namespace ks::chat::impl {

/// A strict weak order of people by name: first name, then last name, compared without
/// case and then exactly, then by the key that makes them distinct.
bool LessByName(const QString &firstA, const QString &lastA, const QString &keyA,
    const QString &firstB, const QString &lastB, const QString &keyB);

/// A person's names read once for sorting, with the first name's start case-folded into one
/// number: most comparisons of a long sort are then decided by that number, in place,
/// without reading the names from wherever they lie in memory.
struct NameKey
{
    NameKey(QString first, QString last, QString key);

    QString first, last, key;
    // The first eight UTF-16 units folded, the first in the top bits of prefix[0]; both 0
    // when unknown (a surrogate among them, or no name), which leaves the comparison to the
    // names. Eight, not four: many first names share their first four letters.
    std::array<quint64, 2> prefix {};
};

/// The same order as LessByName over the keys' names.
bool LessByName(const NameKey &a, const NameKey &b);

} // namespace ks::chat::impl
