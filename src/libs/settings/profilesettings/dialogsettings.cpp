/*
 * Keeps six yes/no flags under fixed key names and leaves reading and writing to the base section.
 * Each getter supplies true for a key with no stored value, so a new profile starts with all six
 * switched on. The setters hand the flag to setValue and emit no signal of their own.
 */
#include "settings/profilesettings/dialogsettings.h"

namespace {

// Getter and setter share one constant per flag, and its text equals the property name in the
// header; a changed text would leave values stored under the old key unread.
const QString kAppClose = QStringLiteral("AppClose");
const QString kEscDropCall = QStringLiteral("EscDropCall");
const QString kLeaveConversation = QStringLiteral("LeaveConversation");
const QString kTransferCall = QStringLiteral("TransferCall");
const QString kUserChange = QStringLiteral("UserChange");
const QString kOccupiedNotice = QStringLiteral("OccupiedNotice");

} // namespace

DialogSettings::DialogSettings(QObject *parent)
    : SettingsSection(parent)
{
}

bool DialogSettings::appClose() const
{
    return value(kAppClose, true).toBool();
}

bool DialogSettings::escDropCall() const
{
    return value(kEscDropCall, true).toBool();
}

bool DialogSettings::leaveConversation() const
{
    return value(kLeaveConversation, true).toBool();
}

bool DialogSettings::transferCall() const
{
    return value(kTransferCall, true).toBool();
}

bool DialogSettings::userChange() const
{
    return value(kUserChange, true).toBool();
}

bool DialogSettings::occupiedNotice() const
{
    return value(kOccupiedNotice, true).toBool();
}

void DialogSettings::setAppClose(bool show)
{
    setValue(kAppClose, show);
}

void DialogSettings::setEscDropCall(bool show)
{
    setValue(kEscDropCall, show);
}

void DialogSettings::setLeaveConversation(bool show)
{
    setValue(kLeaveConversation, show);
}

void DialogSettings::setTransferCall(bool show)
{
    setValue(kTransferCall, show);
}

void DialogSettings::setUserChange(bool show)
{
    setValue(kUserChange, show);
}

void DialogSettings::setOccupiedNotice(bool show)
{
    setValue(kOccupiedNotice, show);
}
