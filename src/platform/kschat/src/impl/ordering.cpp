#include "impl/ordering.h"

namespace ks::chat::impl {

bool LessByName(const QString &firstA, const QString &lastA, const QString &keyA,
    const QString &firstB, const QString &lastB, const QString &keyB)
{
    const QString *a[] = { &firstA, &lastA };
    const QString *b[] = { &firstB, &lastB };
    for (int i = 0; i < 2; ++i) {
        int c = a[i]->compare(*b[i], Qt::CaseInsensitive);
        if (c == 0)
            c = a[i]->compare(*b[i], Qt::CaseSensitive);
        if (c != 0)
            return c < 0;
    }
    return keyA < keyB;
}

namespace {

// Case-blind comparison folds unit by unit outside surrogate pairs, and a shorter name sorts
// before a longer one it begins: units padded with 0 keep both, so two different known
// prefixes order their names as the full comparison does.
std::array<quint64, 2> FoldedPrefix(const QString &name)
{
    std::array<quint64, 2> prefix {};
    for (qsizetype i = 0; i < 8; ++i) {
        char16_t unit = 0;
        if (i < name.size()) {
            const QChar ch = name.at(i);
            if (ch.isSurrogate())
                return {};
            unit = ch.toCaseFolded().unicode();
        }
        prefix[i / 4] = (prefix[i / 4] << 16) | unit;
    }
    return prefix;
}

} // namespace

NameKey::NameKey(QString first, QString last, QString key)
    : first(std::move(first))
    , last(std::move(last))
    , key(std::move(key))
    , prefix(FoldedPrefix(this->first))
{
}

bool LessByName(const NameKey &a, const NameKey &b)
{
    // A known prefix has a unit in prefix[0] (an empty name has none).
    if (a.prefix != b.prefix && a.prefix[0] != 0 && b.prefix[0] != 0)
        return a.prefix < b.prefix;
    return LessByName(a.first, a.last, a.key, b.first, b.last, b.key);
}

} // namespace ks::chat::impl
