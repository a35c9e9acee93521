#pragma once

#include "kschat/kschat_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// A conference room of the company. Access and PIN modes: 0 everybody (no PIN),
/// 1 employees (PIN for all), 2 external callers (PIN for external callers).
class KSCHAT_EXPORT IConferenceRoom : public QObject
{
    Q_OBJECT

public:
    ~IConferenceRoom() override = default;

    virtual QString GetAccount() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetNumber() const = 0;
    /// The room's participant limit.
    virtual int GetParticipants() const = 0;
    virtual int GetAccessMode() const = 0;
    virtual int GetPinMode() const = 0;
    /// Account of the user who created the room.
    virtual QString GetCreator() const = 0;
    /// Accounts or numbers of those in the room now.
    virtual QStringList GetMembersInRoom() const = 0;

signals:
    void changed();
};

} // namespace ks::chat
