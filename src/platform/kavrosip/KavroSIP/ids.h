#pragma once

// Interface identifiers of the stack, as braced GUID texts.
namespace KavroSIP::Iid {

constexpr const char *Factory = "{89CD9209-DC2A-4EB1-997B-4B48B763F478}";

// Core
constexpr const char *NetworkSettings = "{6D42E4B5-5CF9-4F01-B0F0-9FCBF5C8DEC4}";
constexpr const char *TelephoneEvents = "{C0944B2B-5798-43BF-96FB-260128521F2D}";

// Account
constexpr const char *AccountTransport = "{DE88AFF8-27BC-4595-87CB-B00B631F6E55}";
constexpr const char *AccountOption = "{C8FA095F-4C3E-4018-B65F-E3301666E4C1}";
constexpr const char *Presence = "{2CB759B6-AAC3-4734-98BE-AE8906C35BA5}";
constexpr const char *AccountCalls = "{B720E3F6-5D66-4C2C-B6B3-3828A13BA294}";
constexpr const char *AccountEventHandler2 = "{4AAF0066-B50D-4E2F-BBC0-D3FB57BA4CAA}";
constexpr const char *AccountEventHandler3 = "{A9AA8804-E38A-4ED1-9DEB-1B2A3C1BDEB1}";
constexpr const char *AccountEventHandler4 = "{F8A1295C-F002-4B14-9131-CADA9EAB7C64}";

// Call
constexpr const char *Call2 = "{9BC62BF4-A1D4-4575-854F-454BED2AE537}";
constexpr const char *Call3 = "{B36EB41C-D485-4F78-B399-5D0422E2666A}";
constexpr const char *Call4 = "{1F4EA5FC-FB50-4DC1-9C60-017B16C7F3E5}";
constexpr const char *Call5 = "{02472F57-9F3C-4B27-8319-427ECD2F587F}";
constexpr const char *Call6 = "{02472F57-9F3C-4B27-8319-427ECD2F5877}";
constexpr const char *CallRecording = "{E1070E57-69B7-4813-B34F-B835979099C1}";

// Media
constexpr const char *Player = "{4397FE1A-27B2-4FC2-9986-CF991EEF2726}";
constexpr const char *AudioInputDevice = "{89060032-54C7-48E3-A20E-81186FA49430}";
constexpr const char *ToneGenerator = "{83AFF66D-9874-4272-B2A3-4101F65E5A33}";
constexpr const char *MediaSettings = "{5E1062B5-7073-4321-97E3-6395C415BADC}";
constexpr const char *MediaSettings2 = "{9D62BDE4-354E-4801-9ABD-969E702C5A69}";
constexpr const char *VolumeControl = "{E3EAEDDA-E45B-4FB5-AE78-019B9F31D6A1}";
constexpr const char *Device = "{EC1763B9-2226-49A1-8CDE-18087CDC1A98}";
constexpr const char *AudioOutputDevice = "{31170B46-24F9-4948-983B-EC6EBED6CD08}";
constexpr const char *Recorder = "{5B99C33D-124A-4419-AA05-8CCCA4ED8B47}";
constexpr const char *AudioDevice = "{9DE4271D-9459-440F-A011-5576A706FD71}";
constexpr const char *AudioDeviceManager = "{62CE1046-3FD4-4942-8555-2638463B82B6}";
constexpr const char *VideoDeviceItem = "{1990F3C5-CD6E-41ED-BF94-D37F5C7A76E9}";
constexpr const char *VideoCaptureDevice = "{D0531241-687A-4E21-970A-1928CD1BDC34}";
constexpr const char *VideoRenderDevice = "{AA33327D-5738-4F69-9254-8BB3E550C51D}";
constexpr const char *VideoDevice = "{25EEF4AD-E600-4BF2-B719-73078E016C8E}";

} // namespace KavroSIP::Iid
