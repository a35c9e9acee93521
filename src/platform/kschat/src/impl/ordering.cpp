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

} // namespace ks::chat::impl
