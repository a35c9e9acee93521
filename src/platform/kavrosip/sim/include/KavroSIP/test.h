#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "KavroSIP/coreconfig.h"

// Controller of the simulated SIP world: tests and tools script the registrar, the far ends
// of calls and the message and presence servers through it, and read back what the stack was
// asked to do. Objects are named by the ids it hands out. Remote events are queued like
// network input: with Delivery::Thread they reach the callbacks on the stack thread later,
// with Delivery::Inline before the call returns. Only test programs link it (KavroSIPSim);
// linking it puts its stack behind the library's entry point, before main runs.
namespace KavroSIP::Test {

/// Which stack the entry point hands out: this simulated world, or the network back end
/// (whose version, hidden interfaces, injected entry failures and video still come from here).
enum class Backend { Simulation, Network };

/// Chooses the back end of the cores created from now on. Without a choice the test
/// program's environment variable KAVROSIP_BACKEND ("network" or "simulation") decides, so
/// that one suite runs over either; else the simulation.
void SetBackend(Backend backend);
Backend GetBackend();
/// "network" and "simulation"; false for any other text.
bool ParseBackend(const char *text, Backend *backend);

enum class Delivery { Inline, Thread };

void SetDelivery(Delivery delivery);
Delivery GetDelivery();
/// Returns once the stack thread has delivered everything queued (at once when inline).
void WaitIdle();
bool OnStackThread();
/// Forgets scripts, modes, credentials, injected failures and hidden interfaces.
void Reset();

/// Stack objects alive now (factories, cores, accounts, calls, notifications, media).
int64_t LiveObjects();
/// The live objects by kind, e.g. "Call=1 Account=1".
std::string LiveObjectReport();

/// Makes the next `times` calls of an operation fail with code. Operations:
/// "entry" (the entry point answers code), "entry.null" (it answers 0 and no object),
/// "factory.createCore", "core.createAccount", "core.setLogLevel", "network.userAgent",
/// "network.rtpPorts", "network.stun", "network.option", "network.secondOption",
/// "telephoneEvents.enable", "account.update", "account.register", "account.unregister",
/// "account.makeCall", "account.message", "account.transportOption", "account.localPorts",
/// "account.option", "account.videoDevice", "presence.subscribe", "call.<operation>"
/// with operation one of drop, accept, answer, hold, unhold, blindTransfer, childCall,
/// completeTransfer, mute, audioInput, audioOutput, action, pairAction, videoDevice,
/// startRecording; "media.<operation>" with switch, settings, setDefault, player,
/// recorder, tone, volume, connect.
void FailNext(const std::string &operation, int code, int times = 1);
/// Every stack object answers the identifier with null while it is hidden.
void HideInterface(const std::string &iid, bool hidden = true);
void SetVersion(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision);

// ---- Cores ----------------------------------------------------------------------------

struct CoreSnapshot
{
    bool exists = false;
    bool running = false;
    CoreConfig config;
    uint32_t logLevel = 0;
    std::string userAgent;
    std::string stunServer;
    uint16_t rtpPort = 0;
    uint16_t rtpPortCount = 0;
    uint8_t option = 0;
    uint8_t secondOption = 0;
    bool telephoneEvents = false;
    int traceLines = 0; // lines handed to the logger
};

uint64_t LastCore();
CoreSnapshot Core(uint64_t core);
/// The record of the last core creation, also of one that failed.
CoreConfig LastCoreConfig();
/// A trace line from the stack; reaches the logger when level <= the core's log level.
bool Trace(uint64_t core, int level, const std::string &text);

// ---- Registrar ------------------------------------------------------------------------

enum class ServerMode { Auto, Manual };

/// Auto: REGISTER is answered 200 at once (403 when credentials are set and differ).
void SetRegistrarMode(ServerMode mode);
/// Auto: un-REGISTER is answered 200 at once.
void SetUnregisterMode(ServerMode mode);
/// The password the registrar expects of a user; an empty one forgets it.
void SetCredentials(const std::string &user, const std::string &password);
bool AcceptRegistration(uint64_t account);
/// final: registration failed (unregistered); else a transient error while it retries.
bool RejectRegistration(uint64_t account, int code, const std::string &text, bool final);
/// A registered account loses its registration and is registering again.
bool LoseRegistration(uint64_t account, int code, const std::string &text);
bool CompleteUnregistration(uint64_t account);
bool RejectUnregistration(uint64_t account, int code, const std::string &text, bool final);

struct SentMessage
{
    std::string uri;
    std::string text;
    void *userData = nullptr;
};

struct AccountSnapshot
{
    bool exists = false;
    uint64_t core = 0;
    // As last sent in a record.
    std::string userName, password, registrar, domain, outboundProxy, displayText;
    uint32_t registrationExpires = 0, secondTimerValue = 0, thirdTimerValue = 0;
    uint32_t keepAliveInterval = 0;
    uint8_t secondOptionOff = 0, transportOptionOff = 0;
    uint16_t localPortFirst = 0, localPortCount = 0;
    bool reservedZero = true;
    int records = 0; // creation and updates
    int updates = 0;
    // Live values.
    uint8_t transportOption = 0;
    uint8_t option = 0;
    int regState = 0;
    int lastStatusCode = 0;
    std::string statusText;
    int registers = 0, unregisters = 0;
    bool handlerSet = false;
    int handlerVersion = 0; // newest handler version the handler answered
    uint32_t stackValue = 0;
    bool videoCaptureDevice = false, videoRenderDevice = false;
    std::vector<std::string> subscriptions;
    std::vector<SentMessage> messages;
};

uint64_t LastAccount();
std::vector<uint64_t> Accounts();
AccountSnapshot Account(uint64_t account);
bool SetStackValue(uint64_t account, uint32_t value);

// ---- Calls ----------------------------------------------------------------------------

struct RemoteStep
{
    enum Kind { Proceed, Alert, AlertWithEarlyMedia, Answer, Refuse, Hangup, Redirect };
    RemoteStep(Kind step = Proceed, int status = 0, std::string uri = std::string())
        : kind(step)
        , code(status)
        , target(std::move(uri))
    {
    }
    Kind kind = Proceed;
    int code = 0; // Refuse, Hangup
    std::string target; // Redirect
};

/// What the far end of an outgoing call to user does by itself, step by step; user ""
/// applies to every user without a script of its own. No script: it waits for the
/// controller.
void SetRemoteScript(const std::string &user, std::vector<RemoteStep> steps);

struct CallSnapshot
{
    bool exists = false;
    uint64_t account = 0;
    uint64_t parent = 0; // call it was placed from
    int state = 0;
    int direction = 0;
    int disconnectCode = 0;
    std::string target; // as the stack was asked
    std::string remoteUri;
    bool flagA = false, flagB = false;
    bool placedByRequest = false; // through IAccountCalls
    std::string textA, textB;
    bool handlerSet = false;
    bool answeredWithVideo = false;
    bool muted = false;
    bool localHold = false, remoteHold = false;
    bool audioRx = false, audioTx = false;
    bool audioInput = false, audioOutput = false; // connected to the devices
    std::vector<std::pair<char, int>> digits; // sent DTMF with their modes
    std::string transferTarget; // blind transfer
    uint64_t transferWith = 0; // attended transfer
    int redirectAnswer = -1; // last answer of the redirection callback
    int actions[5] = {}; // Action1 .. Action5 at 0 .. 4
    std::vector<uint64_t> pairActions[2]; // other calls of PairAction1 and PairAction2
    std::vector<int> recordings; // flags of StartRecording
    int recordingActions = 0;
    int recordingCloses = 0;
    bool videoCaptureDevice = false;
};

uint64_t LastCall();
std::vector<uint64_t> Calls();
CallSnapshot Call(uint64_t call);

// The far end of an outgoing call. Each answers false when the call does not exist or
// the step does not fit its state.
bool Proceed(uint64_t call);
bool Alert(uint64_t call, bool earlyMedia);
bool Answer(uint64_t call);
bool Refuse(uint64_t call, int code);
bool Redirect(uint64_t call, const std::string &target);
/// The far end hangs up a call in any state but Disconnected.
bool Hangup(uint64_t call, int code);

struct IncomingOffer
{
    std::string user = "2002";
    std::string host = "sim.invalid";
    std::string displayName;
};

/// A call offered to the account; 0 when the account does not exist.
uint64_t OfferIncoming(uint64_t account, const IncomingOffer &offer);
/// The caller gives up before the call is answered (487).
bool Abandon(uint64_t call);

bool RemoteHold(uint64_t call);
bool RemoteResume(uint64_t call);

enum class TransferOutcome { Accepted, Unavailable, Complete, Fail };
/// Answers a transfer under way (blind, or attended through CompleteTransfer).
bool FinishTransfer(uint64_t call, TransferOutcome outcome);
/// The call is replaced by another dialog (the far end's attended transfer).
bool Replace(uint64_t call);

/// The next `times` digits sent on the call are answered Busy.
bool SetDtmfBusy(uint64_t call, int times);
bool ReceiveDtmf(uint64_t call, char digit);
bool SetVideo(uint64_t call, bool rx, bool tx);
/// Any kind is passed to the callback; kinds 0 and 1 also set the switch or context id.
bool SendAttribute(uint64_t call, int kind, const std::string &value);

enum class Detail {
    UserAgentInfo,
    UserAgentInfo2,
    UserAgentInfo3,
    Text1,
    LocalName,
    LocalHost,
    RemoteHost,
    RemoteName,
    RemoteDisplayName,
    AudioConferenceId,
    CodecName,
    CallId
};
bool SetDetail(uint64_t call, Detail detail, const std::string &value);
enum class Value { Value1, Value2, UserAgentNumber, Quality };
bool SetValue(uint64_t call, Value value, int number);
/// flag: 1 to 5.
bool SetFlag(uint64_t call, int flag, bool on);

// ---- Notifications --------------------------------------------------------------------

struct CallInfoData
{
    std::string callId, switchId;
    int state = 0;
    int direction = 0;
    std::string localUri, localContact, localName, localDisplay;
    std::string remoteUri, remoteContact, remoteName, remoteDisplay;
};

struct CallRecordData
{
    std::string callId, switchId;
    int errorCode = 0;
    std::string errorText;
    int recordState = 0;
    int executor = 0;
    int targets = 0;
};

bool NotifyCallInfo(uint64_t account, const CallInfoData &info);
bool NotifyCallRecord(uint64_t account, const CallRecordData &record);

// ---- Messages and presence ------------------------------------------------------------

/// Auto: every MESSAGE is answered at once with code and text.
void SetMessageMode(ServerMode mode, int code = 200, const std::string &text = "OK");
/// Answers the index-th MESSAGE the account sent.
bool ReportMessage(uint64_t account, size_t index, int code, const std::string &text);
bool ReceiveMessage(uint64_t account, const std::string &from, const std::string &text);
/// Delivered only when the account subscribed to number (with or without "sip:").
bool PublishPresence(uint64_t account, const std::string &number, int state);

// ---- Media ----------------------------------------------------------------------------
// One simulated media world serves every core: devices, codecs, engine switches and the
// volume control are global; each running core's engine lists what its last rescan saw.

enum class Medium { Audio, Video };

struct MediaDevice
{
    std::string id;
    std::string name;
    bool input = false, output = false; // audio
    bool capture = false, render = false; // video
};

struct MediaCodec
{
    std::string name; // "PCMU/8000/1"
    std::string description;
    int type = 1;
    int priority = 0;
    Medium medium = Medium::Audio;
};

/// Whether a running core gets a media engine (true unless told otherwise).
void SetMediaEngineAvailable(bool available);
/// Replaces a medium's devices; engines see them at their next rescan (or creation).
/// Setting the audio devices, their defaults or the codecs also keeps this world's audio
/// side in the media engines of network cores made afterwards (until Reset), where they
/// would otherwise list the system's sound devices.
void SetDevices(Medium medium, const std::vector<MediaDevice> &devices);
std::vector<MediaDevice> Devices(Medium medium);
/// Device changes the way hardware makes them: the world changes and every device manager
/// gets the plug-and-play notice (on the stack thread with Delivery::Thread).
bool PlugDevice(Medium medium, const MediaDevice &device);
bool UnplugDevice(const std::string &id);
bool RenameDevice(const std::string &id, const std::string &name);
/// Only the notice, without a change.
void NotifyDeviceListChanged();

struct DeviceState
{
    bool exists = false;
    std::string name;
    bool defaultInput = false, defaultOutput = false; // audio, or capture and render
    bool secondaryInput = false, secondaryOutput = false;
    double volume = 0.0;
    int level = 0;
    double inputValue = 0.0;
    int setDefaultCalls = 0;
};

DeviceState Device(const std::string &id);
/// The level a device's meter reads.
bool SetDeviceLevel(const std::string &id, int level);
/// Marks the defaults of each kind; "" leaves none.
void SetDefaultDevices(const std::string &input, const std::string &output);
void SetSecondaryDevices(const std::string &input, const std::string &output);

void SetCodecs(const std::vector<MediaCodec> &codecs);
/// With the priorities the stack was given.
std::vector<MediaCodec> Codecs();

struct MediaSnapshot
{
    bool echoCancellation = false;
    int echoMode = 0; // last switch-on argument
    int echoSwitches = 0;
    bool voiceActivityDetection = false;
    bool comfortNoise = false;
    int jitterBuffer = 0;
    uint8_t dtmfPayloadType = 0;
    bool gainControl = false;
    bool mediaOption = false;
    float decreaseLevel = 0.0f;
    int decreases = 0, restores = 0, volumeCalls = 0;
    int rescans = 0;
    int engines = 0; // engines created so far
    int handlers = 0; // plug-and-play handlers registered now
};

MediaSnapshot Media();

struct PlayerSnapshot
{
    bool exists = false;
    std::string owner; // device id, or "call:<id>"
    std::vector<std::vector<std::string>> starts; // the files of each start
    uint8_t firstFlag = 0, secondFlag = 0; // of the last start
    uint64_t recordSize = 0;
    bool handler = false;
    bool playing = false;
};

struct RecorderSnapshot
{
    bool exists = false;
    std::string owner;
    std::vector<std::string> starts;
    uint64_t firstValue = 0, thirdValue = 0;
    uint8_t flag = 0;
    uint64_t recordSize = 0;
    bool handler = false;
    bool recording = false;
};

struct ToneSnapshot
{
    bool exists = false;
    std::string owner;
    std::vector<int> tones;
    std::vector<std::string> digits;
    int stops = 0;
};

uint64_t LastPlayer();
std::vector<uint64_t> Players();
PlayerSnapshot Player(uint64_t player);
/// Ends the playing: the player's handler hears of it.
bool FinishPlayer(uint64_t player);
uint64_t LastRecorder();
std::vector<uint64_t> Recorders();
RecorderSnapshot Recorder(uint64_t recorder);
bool FinishRecorder(uint64_t recorder);
uint64_t LastToneGenerator();
ToneSnapshot ToneGenerator(uint64_t generator);

struct CaptureSnapshot
{
    int connects = 0, disconnects = 0;
    uint64_t recordSize = 0; // of the last connection
    std::string renderId; // the device last connected, "" for none
};
CaptureSnapshot Capture(const std::string &id);

} // namespace KavroSIP::Test
