#pragma once

#include <QtCore/QString>

#include "desktop/desktop_export.h"

namespace desktop {

/// The marker by which the programs of one user see each other run. A holder keeps a shared
/// lock on a file named by the key in the user's private runtime folder; the kernel drops the
/// lock when the holder ends, even by a crash, so a marker never outlives its last holder.
/// Testing and taking happen under an exclusive lock on the semaphore key's file, so two
/// processes never do it at the same moment.
class KSDESKTOP_EXPORT SharedMarker
{
public:
    enum class State { Created, HeldElsewhere, Failed };

    SharedMarker(const QString &semaphoreKey, const QString &segmentKey);
    ~SharedMarker();
    SharedMarker(const SharedMarker &) = delete;
    SharedMarker &operator=(const SharedMarker &) = delete;

    /// The key with the current user's id appended, so the users of one machine never see
    /// each other's programs.
    static QString UserKey(const QString &key);
    /// The file that stands for a key.
    static QString FileFor(const QString &key);

    /// Joins the holders when another process holds the marker, or becomes its first holder;
    /// either way this object holds it until `Release` or its end. A marker that can be
    /// neither joined nor taken is `Failed`, and nothing is held.
    State Acquire();
    void Release();
    /// Whether this object holds the marker.
    bool IsAttached() const;
    /// Whether any holder (another process or another object) holds the marker; nothing is
    /// taken.
    bool IsHeld() const;
    QString ErrorString() const;

private:
    QString m_semaphoreKey;
    QString m_segmentKey;
    int m_fd = -1;
    QString m_error;
};

} // namespace desktop
