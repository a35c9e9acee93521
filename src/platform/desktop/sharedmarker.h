#pragma once

#include <QtCore/QString>

#include <memory>

#include "desktop/desktop_export.h"

class QSharedMemory;

namespace desktop {

/// The marker by which the programs of one user see each other run: a one-byte shared-memory
/// segment that exists while a process holds it, tested and created under a named system
/// semaphore so that two processes never do it at the same moment.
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

    /// Attaches to the segment another process holds, or creates it; either way this object
    /// stays attached until `Release` or its end. A segment that can be neither attached nor
    /// created is `Failed`, and nothing is held.
    State Acquire();
    void Release();
    /// Whether this object holds the segment (created or attached).
    bool IsAttached() const;
    /// Whether any process holds the marker; nothing is taken.
    bool IsHeld() const;
    QString ErrorString() const;

private:
    QString m_semaphoreKey;
    QString m_segmentKey;
    std::unique_ptr<QSharedMemory> m_segment;
    QString m_error;
};

} // namespace desktop
