#pragma once

// The keys of the chat service's WebSocket frames, shared by the transport and the
// simulated service's host so that both sides speak the same protocol.

#include <QtCore/QLatin1String>

namespace ks::chat::frames {

inline const QLatin1String kId("id");
inline const QLatin1String kToken("token");
inline const QLatin1String kMethod("method");
inline const QLatin1String kParams("params");
inline const QLatin1String kError("error");
inline const QLatin1String kText("text");
inline const QLatin1String kData("data");
inline const QLatin1String kSeq("seq");
inline const QLatin1String kAccount("account");
inline const QLatin1String kUpdate("update");
inline const QLatin1String kLost("lost");
/// Binds a signed-in token to a new connection: {"since": last push seen}.
inline const QLatin1String kAttach("connection.attach");

} // namespace ks::chat::frames
