#pragma once

#include <QtCore/QString>

namespace ks::phone::tonegen {

/// Where a ringtone named by contact data may be played from: the application's resources
/// or files inside the ringtone folder. Anything else (another folder, "..", a link leading
/// out) falls back to the default ringtone.
class RingtonePath
{
public:
    static QString DefaultRingtone();
    /// The user's ringtone folder, in the application's data folder.
    static QString DefaultFolder();
    /// The path to play for a requested one; empty stays empty.
    static QString Resolve(const QString &requested, const QString &folder);
};

} // namespace ks::phone::tonegen
