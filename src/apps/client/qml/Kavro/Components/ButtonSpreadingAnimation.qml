import QtQuick
import Kavro.Style

// The press ripple of buttons; it runs only with effects on.
Ripple {}
