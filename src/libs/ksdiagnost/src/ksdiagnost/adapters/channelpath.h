#pragma once

#include <QtCore/QString>

#include <ksdiagnost/ksdiagnost_export.h>

namespace ks::diagnost::adapters {

/// Size of the one value a client writes on the crash channel: its process id, signed
/// 64-bit, big-endian.
constexpr int kPidFrameSize = 8;

/// What a client writes after its process id as it quits on purpose (a crash writes
/// nothing more): the server has nothing left to wait for.
constexpr char kGoodbye = 'Q';

/// The socket of the crash channel for a server name: in the user's runtime folder, named
/// apart from the single-instance socket of the same id so that the two never meet.
KSDIAGNOST_EXPORT QString CrashChannelPath(const QString &serverName);

} // namespace ks::diagnost::adapters
