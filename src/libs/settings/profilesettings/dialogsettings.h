/*
 * Offers six boolean flags to C++ and QML, as properties for reading and as invokable setters for
 * changing. The properties have no WRITE accessor, so QML changes a flag by calling its setter,
 * not by assigning to the property. The change signals take the flag as their argument and serve
 * as NOTIFY, so bindings on a property follow them.
 */
#pragma once

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Dialogs" group of a profile: each flag is true while the client asks that
/// confirmation.
class KSSETTINGS_EXPORT DialogSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(bool AppClose READ appClose NOTIFY appCloseChanged)
    Q_PROPERTY(bool EscDropCall READ escDropCall NOTIFY escDropCallChanged)
    Q_PROPERTY(bool LeaveConversation READ leaveConversation NOTIFY leaveConversationChanged)
    Q_PROPERTY(bool TransferCall READ transferCall NOTIFY transferCallChanged)
    Q_PROPERTY(bool UserChange READ userChange NOTIFY userChangeChanged)
    Q_PROPERTY(bool OccupiedNotice READ occupiedNotice NOTIFY occupiedNoticeChanged)

public:
    // ProfileSettings passes itself as parent, so the section is destroyed together with its
    // profile.
    explicit DialogSettings(QObject *parent = nullptr);

    bool appClose() const;
    bool escDropCall() const;
    bool leaveConversation() const;
    bool transferCall() const;
    bool userChange() const;
    bool occupiedNotice() const;

    Q_INVOKABLE void setAppClose(bool show);
    Q_INVOKABLE void setEscDropCall(bool show);
    Q_INVOKABLE void setLeaveConversation(bool show);
    Q_INVOKABLE void setTransferCall(bool show);
    Q_INVOKABLE void setUserChange(bool show);
    Q_INVOKABLE void setOccupiedNotice(bool show);

signals:
    void appCloseChanged(bool show);
    void escDropCallChanged(bool show);
    void leaveConversationChanged(bool show);
    void transferCallChanged(bool show);
    void userChangeChanged(bool show);
    void occupiedNoticeChanged(bool show);
};
