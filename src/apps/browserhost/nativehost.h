#pragma once

namespace ks::browserhost {

/// The host's whole run: origin check, one frame, one start of the client.
class NativeHost
{
public:
    /// Checks the caller's origin, the first argument. Returns ExitCode::Started when
    /// it passes, else NoOrigin or WrongOrigin.
    static int CheckOrigin(int argc, const char *const *argv);

    /// Runs the host over the process's standard input; returns the exit code.
    static int Run(int &argc, char **argv);
};

} // namespace ks::browserhost
