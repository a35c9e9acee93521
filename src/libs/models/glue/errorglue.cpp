#include "models/glue/errorglue.h"

#include <QtCore/QPointer>

#include "models/glue/qmlinstance.h"
#include "models/glue/uiglue.h"

namespace Glue {

namespace {
QPointer<ErrorGlue> g_error;
// The SIP page of the settings tab, where the static port is set.
constexpr int SipSettingsPage = 4;
} // namespace

ErrorGlue::ErrorGlue(UiGlue *ui, QObject *parent)
    : QObject(parent)
    , m_ui(ui)
{
}

ErrorGlue *ErrorGlue::create(QQmlEngine *, QJSEngine *)
{
    return HandOut(g_error, "ErrorGlue");
}

void ErrorGlue::provideToQml(ErrorGlue *glue)
{
    g_error = glue;
}

void ErrorGlue::setHasErrors(bool on)
{
    if (m_hasErrors == on)
        return;
    m_hasErrors = on;
    emit hasErrorsChanged();
}

void ErrorGlue::showStaticPortError()
{
    if (m_ui)
        m_ui->openSettingsTab(SipSettingsPage);
    emit staticPortErrorRaised();
}

} // namespace Glue
