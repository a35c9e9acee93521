#include "desktop/displayrendering.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace desktop {

namespace {

// Mesa's reading of a boolean environment variable.
bool IsTrue(const QByteArray &value)
{
    const QByteArray lower = value.trimmed().toLower();
    return lower == "1" || lower == "true" || lower == "yes" || lower == "y";
}

// Any one of them means the server hands rendering to a device: DRI3 and DRI2 for the
// free drivers, NV-GLX for a vendor's driver with a GL of its own.
bool OffersDirectRendering(xcb_connection_t *connection)
{
    static const std::array<const char *, 3> names { "DRI3", "DRI2", "NV-GLX" };
    std::array<xcb_query_extension_cookie_t, names.size()> cookies {};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] =
            xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    bool present = false;
    for (const xcb_query_extension_cookie_t &cookie : cookies) {
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(connection, cookie, nullptr);
        present = present || (reply && reply->present);
        std::free(reply);
    }
    return present;
}

} // namespace

bool DisplayRendering::PrefersSoftwareSceneGraph(const Facts &facts)
{
    if (facts.backendNamed || !facts.x11)
        return false;
    return !facts.directRendering || facts.softwareOpenGlAsked;
}

DisplayRendering::Facts DisplayRendering::Probe()
{
    Facts facts;
    facts.backendNamed = !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
        !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
    facts.softwareOpenGlAsked = IsTrue(qgetenv("LIBGL_ALWAYS_SOFTWARE"));
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return facts;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return facts;
    facts.x11 = true;
    facts.directRendering = OffersDirectRendering(connection);
    return facts;
}

} // namespace desktop
