#pragma once

namespace ks::browserhost {

/// The host's only answer to the browser: the value returned from main().
enum ExitCode : int {
    Started = 0,
    ReadFailed = -1,
    NotAnObject = -2,
    NoTarget = -3,
    StartFailed = -4,
    NoOrigin = -100,
    WrongOrigin = -101,
};

} // namespace ks::browserhost
