#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include "models/records/scheduledata.h"
#include "webapi/apirecords/autoattendantrule.h"

namespace Models {

/// One auto-attendant rule as the page edits it. The field names are also the rules model's
/// role names; `action` holds the QML enumeration AutoAttendantActionType.
struct AutoAttendantRuleData
{
    int identifier = -1; // -1: not stored yet
    QString name;
    bool active = true;
    bool incoming = true;
    bool internal = true;
    int waitTime = 0;
    int melodyId = -1;
    int action = 0;
    QString email;
    int resendGroupId = -1;
    QString resendEmployeeId;
    QString resendNumber;
    QString resendNumberWaitTime; // decimal text, empty for none
    bool sendSms = false;
    QString sendSmsNumber;
    bool sendEmail = false;
    QString sendEmailData;
    ScheduleData schedule;
    int emailError = 0;
    bool waitTimeError = false;
    bool resendNumberError = false;
    int sendSmsNumberError = 0;
    int sendEmailDataError = 0;
    bool editingNameMode = false;

    /// The same rule for the service: validation results and the editing flag do not count,
    /// nor the target of an action the rule does not take.
    bool sameRule(const AutoAttendantRuleData &other) const;

    static AutoAttendantRuleData fromApi(const ChatApi::AutoAttendantRule &rule);
    ChatApi::AutoAttendantRule toApi() const;
};

/// A row of the rules model: the values being edited and those last stored or received.
class AutoAttendantRule
{
public:
    AutoAttendantRule() = default;
    explicit AutoAttendantRule(const ChatApi::AutoAttendantRule &rule);
    /// A rule the user has just added: inactive and named "Правило1".
    static AutoAttendantRule createNew();

    ChatApi::AutoAttendantRule toApiRule() const { return current.toApi(); }
    void save() { saved = current; }
    void revert() { current = saved; }
    bool isModified() const { return !current.sameRule(saved); }

    void startEditingName() { saved.name = current.name; }
    void cancelEditingName();
    void restoreName() { current.name = saved.name; }
    bool nameEdited() const { return current.name != saved.name && !current.name.isEmpty(); }
    QString savedName() const { return saved.name; }
    bool isNew() const { return current.identifier == -1; }
    bool hasName() const { return !current.name.isEmpty(); }

    AutoAttendantRuleData current;
    AutoAttendantRuleData saved;
};

} // namespace Models

Q_DECLARE_METATYPE(Models::AutoAttendantRule)
