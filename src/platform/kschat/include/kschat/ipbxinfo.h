#pragma once

#include "kschat/cardrecords.h"
#include "kschat/kschat_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QStringList>

namespace ks::chat {

/// A user's entry in the virtual PBX. Setters change the local copy; the profile's
/// CommitPbxSettings (or SetOutgoingLine itself) sends it to the service.
class KSCHAT_EXPORT IPBXInfo : public QObject
{
    Q_OBJECT

public:
    ~IPBXInfo() override = default;

    virtual qint64 GetId() const = 0;
    virtual QString GetName() const = 0;
    virtual QString GetEmail() const = 0;
    virtual QString GetDepartment() const = 0;
    virtual QString GetJobTitle() const = 0;
    virtual QString GetExtension() const = 0;
    virtual QString GetMobileNumber() const = 0;
    /// Each entry "sip:" followed by an identifier.
    virtual QStringList GetSipIds() const = 0;
    virtual QList<LineInfo> GetNumbers() const = 0;
    virtual QString GetOutgoingLine() const = 0;
    /// Asks the service to switch the outgoing line (empty for none).
    virtual void SetOutgoingLine(const QString &line) = 0;
    virtual QList<PhoneLine> GetPhoneLines() const = 0;
    virtual void SetPhoneLines(const QList<PhoneLine> &lines) = 0;
    virtual int GetScheme() const = 0;
    virtual void SetScheme(int scheme) = 0;
    /// The whole entry as the service writes it ("general" and "telephony").
    virtual QJsonObject ToJson() const = 0;

signals:
    void changed();
};

} // namespace ks::chat
