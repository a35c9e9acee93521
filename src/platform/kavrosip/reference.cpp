/*
 * Compares two id strings without regard to case; a null on either side matches nothing, not even
 * another null.
 */
#include "KavroSIP/reference.h"

#include <cctype>

namespace KavroSIP {

bool SameIid(const char *a, const char *b)
{
    if (!a || !b)
        return false;
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) !=
            std::toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

} // namespace KavroSIP
