#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include "useragent/kuaexport.h"

namespace KUA {

/// A digit waiting to be sent.
struct KUA_EXPORT DtmfItem
{
    char digit = 0;
    int mode = 0; // passed to the stack unchanged
    int pause = 0; // milliseconds to wait after the digit
    int busyRetries = 0; // times the stack answered busy so far
};

/// Digits waiting to be sent, first in first out.
class KUA_EXPORT CDtmfQueue
{
public:
    void Append(const QByteArray &digits, int mode, int pause);
    bool IsEmpty() const { return m_items.isEmpty(); }
    int Size() const { return static_cast<int>(m_items.size()); }
    DtmfItem TakeFirst() { return m_items.takeFirst(); }
    void PushFront(const DtmfItem &item) { m_items.prepend(item); }
    void Clear() { m_items.clear(); }

private:
    QList<DtmfItem> m_items;
};

} // namespace KUA
