#pragma once

#include <QtCore/QString>

namespace ks::updater {

/// The texts the updater window shows for the engine's states, steps and errors, in the
/// interface language (translation context of the window class).
class UpdaterTexts
{
public:
    enum Step { InitStep = 0, ReceivingStep = 1, InstallingStep = 2 };

    UpdaterTexts() = delete;

    /// What the engine is doing in the named state; empty for an unknown name.
    static QString StateText(const QString &state);
    /// What went wrong, from the error's code (network codes first) and the state in which
    /// it arrived.
    static QString ErrorText(int code, const QString &failingState);
    /// The heading of the progress page; `version` fills the installing step.
    static QString StepText(int step, const QString &version);
    /// The window's title.
    static QString Title();
    /// The close button's text.
    static QString CloseText();
};

} // namespace ks::updater
