#pragma once

#include <QtCore/QJsonObject>

#include "vpbx/sessionstep.h"

namespace ks::vpbx {

/// One-time-code sign-in: the service sends a code to the user, who types it in.
class CodeSignIn : public SessionStep
{
    Q_OBJECT

public:
    using SessionStep::SessionStep;

public slots:
    /// Entry of REQUESTING: asks for a code.
    void RequestConfirmation();
    /// Entry of CONFIRMING: sends the code.
    void ConfirmCode();

signals:
    void authCodeRequested();
    void authCodeConfirmed();

private slots:
    void OnRequestConfirmationFinished();
    void OnRequestConfirmationFailed(int error, const QString &status);
    void OnConfirmCodeFinished(const QJsonObject &json);
    void OnConfirmCodeFailed(int error, const QString &status);
};

} // namespace ks::vpbx
