#pragma once

// Requests, replies, records and updates carried by ks::chat::Client. Strings are UTF-8.

#include "kschat/kschat_export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks::chat::api {

class KSCHAT_EXPORT Object
{
public:
    virtual ~Object();
    /// Names the concrete type.
    virtual std::uint8_t Type() const = 0;
};

/// Base of requests.
class KSCHAT_EXPORT Function : public Object
{
};

/// Base of service updates.
class KSCHAT_EXPORT Update : public Object
{
};

/// Reply of a request that carries nothing.
class KSCHAT_EXPORT Ok final : public Object
{
public:
    static constexpr std::uint8_t kType = 1;
    std::uint8_t Type() const override { return kType; }
};

/// Reply of a request that failed: refused by the service, or not sent at all.
class KSCHAT_EXPORT Error final : public Object
{
public:
    static constexpr std::uint8_t kType = 6;
    std::uint8_t Type() const override { return kType; }
    std::int32_t code = 0;
    std::string message;
};

class KSCHAT_EXPORT FolderInfo final : public Object
{
public:
    static constexpr std::uint8_t kType = 3;
    std::uint8_t Type() const override { return kType; }
    std::string id;
    std::string name;
    std::int32_t order = 0;
    std::vector<std::string> chats;
};

class KSCHAT_EXPORT CreateFolder final : public Function
{
public:
    static constexpr std::uint8_t kType = 7;
    std::uint8_t Type() const override { return kType; }
    std::string name;
    std::vector<std::string> chats;
};

class KSCHAT_EXPORT ChangeFolder final : public Function
{
public:
    static constexpr std::uint8_t kType = 8;
    std::uint8_t Type() const override { return kType; }
    std::string id;
    std::string name;
    std::optional<std::vector<std::string>> chats;
};

class KSCHAT_EXPORT DeleteFolders final : public Function
{
public:
    static constexpr std::uint8_t kType = 9;
    std::uint8_t Type() const override { return kType; }
    std::vector<std::string> ids;
};

class KSCHAT_EXPORT ReorderFolders final : public Function
{
public:
    static constexpr std::uint8_t kType = 11;
    std::uint8_t Type() const override { return kType; }
    std::vector<std::string> ids;
};

class KSCHAT_EXPORT FoldersAdded final : public Update
{
public:
    static constexpr std::uint8_t kType = 13;
    std::uint8_t Type() const override { return kType; }
    std::vector<FolderInfo> folders;
};

class KSCHAT_EXPORT FoldersDeleted final : public Update
{
public:
    static constexpr std::uint8_t kType = 14;
    std::uint8_t Type() const override { return kType; }
    std::vector<std::string> ids;
};

class KSCHAT_EXPORT FoldersChanged final : public Update
{
public:
    static constexpr std::uint8_t kType = 15;
    std::uint8_t Type() const override { return kType; }
    std::vector<FolderInfo> folders;
};

class KSCHAT_EXPORT FolderMoved final : public Update
{
public:
    static constexpr std::uint8_t kType = 16;
    std::uint8_t Type() const override { return kType; }
    std::string id;
    std::int32_t order = 0;
};

class KSCHAT_EXPORT DownloadFile final : public Function
{
public:
    static constexpr std::uint8_t kType = 20;
    std::uint8_t Type() const override { return kType; }
    std::int64_t fileId = 0;
    std::int64_t offset = 0;
    std::int64_t limit = 0;
};

/// What this computer holds of a file.
struct KSCHAT_EXPORT LocalFile
{
    std::string path; ///< where the file is (or is being written), UTF-8
    bool isDownloadingActive = false;
    bool isDownloadingCompleted = false;
    std::int64_t downloadedSize = 0;
};

/// A file of the service: the reply of record-file and download requests.
class KSCHAT_EXPORT File final : public Object
{
public:
    static constexpr std::uint8_t kType = 19;
    std::uint8_t Type() const override { return kType; }
    std::int64_t id = 0;
    std::int64_t size = 0; ///< 0 while the size is not known yet
    std::int64_t expectedSize = 0;
    LocalFile local;
};

/// A file changed: download progress, completion or failure.
class KSCHAT_EXPORT UpdateFile final : public Update
{
public:
    static constexpr std::uint8_t kType = 21;
    std::uint8_t Type() const override { return kType; }
    File file;
};

class KSCHAT_EXPORT CancelDownloadFile final : public Function
{
public:
    static constexpr std::uint8_t kType = 23;
    std::uint8_t Type() const override { return kType; }
    std::int64_t fileId = 0;
};

class KSCHAT_EXPORT GetVcsRecordFile : public Function
{
public:
    static constexpr std::uint8_t kType = 24;
    std::uint8_t Type() const override { return kType; }
    std::string recordId;
    bool expired = false;
};

class KSCHAT_EXPORT GetVcsTranscriptionRecordFile final : public GetVcsRecordFile
{
public:
    static constexpr std::uint8_t kType = 25;
    std::uint8_t Type() const override { return kType; }
};

class KSCHAT_EXPORT GetVcsSummaryRecordFile final : public GetVcsRecordFile
{
public:
    static constexpr std::uint8_t kType = 26;
    std::uint8_t Type() const override { return kType; }
};

/// Reply of a record-file request while the material has no file: 0 not requested,
/// 1 being processed.
class KSCHAT_EXPORT RecordProcessingState final : public Object
{
public:
    static constexpr std::uint8_t kType = 27;
    std::uint8_t Type() const override { return kType; }
    std::int32_t state = 0;
};

/// The AI minutes of the user's tariff are used up: the service refused an AI material of
/// the recording.
class KSCHAT_EXPORT AiMinutesExhausted final : public Update
{
public:
    static constexpr std::uint8_t kType = 38;
    std::uint8_t Type() const override { return kType; }
    std::string recordId;
};

} // namespace ks::chat::api
