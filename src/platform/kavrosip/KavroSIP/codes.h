#pragma once

// Result codes, call and registration states of the stack. 0 is success everywhere.
namespace KavroSIP {

namespace Result {
constexpr int Ok = 0;

// Codes the user-agent adapter reports of its own.
constexpr int InvalidObject = 200002; // an argument of another implementation or of the wrong kind
constexpr int OutOfMemory = 200006;
constexpr int NoStackObject = 200010;
constexpr int WrongDeviceKind = 200014;
constexpr int AccountNotCreated = 200018;
constexpr int NoMediaObject = 200022;

// Codes of the stack itself.
constexpr int Failed = 200001;
constexpr int InvalidState = 200003; // the operation does not fit the object's state
constexpr int InvalidArgument = 200005;
constexpr int InvalidUri = 200007;
constexpr int NotConnected = 200008; // no audio session yet (mute before the call is connected)
constexpr int NotRunning = 200009; // the core has been shut down
constexpr int NotSupported = 200011;
constexpr int PortInUse = 200013; // core creation: no free SIP port in the range
constexpr int Busy = 200027; // try again later (DTMF while the previous digit is still playing)
} // namespace Result

// Disconnect codes of calls the stack ends itself, outside SIP's answer codes.
namespace CallEnd {
constexpr int NoMedia = 200029; // nothing came from the far end for the media time-out
} // namespace CallEnd

namespace CallState {
constexpr int Unknown = 0;
constexpr int Disconnected = 1;
constexpr int Proceeding = 2;
constexpr int Alerting = 3;
constexpr int Connecting = 4;
constexpr int Offered = 5;
constexpr int Ringing = 6;
constexpr int Answering = 7;
constexpr int Connected = 8;
constexpr int Hold = 9; // held by this side
constexpr int OnHold = 10; // held by the other side
constexpr int Replaced = 11;
constexpr int Transferring = 12;
constexpr int Transferred = 13;
constexpr int Redirection = 14;
constexpr int Idle = 15;
constexpr int Trying = 16;
} // namespace CallState

namespace CallDirection {
constexpr int Incoming = 1;
constexpr int Outgoing = 2;
} // namespace CallDirection

namespace RegState {
constexpr int Unregistered = 0;
constexpr int Registered = 1;
constexpr int Registering = 2;
constexpr int Unregistering = 3;
} // namespace RegState

// Kinds of the call attribute callback.
namespace CallAttribute {
constexpr int SwitchCallId = 0;
constexpr int ContextId = 1;
constexpr int ParticipantUuid = 2;
} // namespace CallAttribute

// Answers of the redirection callback. The stack follows a redirection only when told to:
// RedirectDontFollow (the user agent's answer) ends the call with 302 and leaves the new
// target to the application, so a remote party cannot divert a call on its own. Any other
// value refuses the redirection the same way.
constexpr int RedirectFollow = 1;
constexpr int RedirectDontFollow = 2;

// DTMF modes: RTP telephone events, SIP INFO, in-band audio.
namespace DtmfMode {
constexpr int Rfc2833 = 0;
constexpr int Info = 1;
constexpr int InBand = 2;
} // namespace DtmfMode

namespace RecordState {
constexpr int Started = 1;
constexpr int Stopped = 2;
constexpr int Failed = 3;
} // namespace RecordState

// Every text operation writes at most this many bytes, the closing zero included.
constexpr unsigned TextBufferSize = 512;

} // namespace KavroSIP
