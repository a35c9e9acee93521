#pragma once

#include "desktop/desktop_export.h"

namespace desktop {

/// Whether the display the application is shown on can draw with a graphics processor.
/// An X server that offers no direct rendering (a virtual frame buffer, a VNC server, a
/// display forwarded over the network) leaves OpenGL to a rasteriser on the CPU, which
/// loads a compiler and keeps tens of megabytes for drawing a flat interface.
class KSDESKTOP_EXPORT DisplayRendering
{
public:
    /// What the choice rests on.
    struct Facts
    {
        /// The application is shown on an X display.
        bool x11 = false;
        /// That X server offers direct rendering: DRI3, DRI2 or a vendor's own GL.
        bool directRendering = false;
        /// LIBGL_ALWAYS_SOFTWARE asks OpenGL to draw on the CPU.
        bool softwareOpenGlAsked = false;
        /// QT_QUICK_BACKEND or QSG_RHI_BACKEND names the scene graph's back end.
        bool backendNamed = false;
    };

    /// True when OpenGL here is drawn by the CPU and nobody named a back end: Qt Quick's
    /// software scene graph then draws the same interface for a fraction of the cost.
    static bool PrefersSoftwareSceneGraph(const Facts &facts);
    /// The facts of the running application's display and environment; needs the
    /// application object. Asks the X server in one round trip.
    static Facts Probe();
};

} // namespace desktop
