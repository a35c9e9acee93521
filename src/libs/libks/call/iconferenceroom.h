#pragma once

#include <QtCore/QSet>

#include "libks/libks_export.h"

namespace ks::addressbook {

/// What a conference-room contact tells of its lock, as a facet the contact also
/// implements (reached by dynamic cast).
class LIBKS_EXPORT IConferenceRoom
{
public:
    virtual ~IConferenceRoom();

    /// The room asks for a PIN or another lock before one joins.
    virtual bool IsLocked() const = 0;
    /// The lock modes the room takes; 1: a PIN typed on the dial pad.
    virtual QSet<int> GetLockModes() const = 0;
};

} // namespace ks::addressbook
