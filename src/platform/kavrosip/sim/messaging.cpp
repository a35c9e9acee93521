/*
 * Plays the message and presence servers for an account and turns their answers into account
 * events. Send and Subscribe change the account's data under the world mutex, while Report,
 * Receive, Publish and the two Notify methods act as the network and post events. Handlers are
 * reached only through SimAccount::Post, so no callback is called directly from here.
 */
#include "sim/messaging.h"

#include <algorithm>
#include <cctype>

#include "KavroSIP/codes.h"
#include "base/text.h"
#include "sim/simaccount.h"
#include "sim/simcallinfo.h"
#include "sim/simcallrecordinfo.h"
#include "sim/simcore.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

namespace {

// The caller's userData travels with the status, which lets the handler match the answer to its
// message.
AccountEvent Status(void *userData, const std::string &uri, int code, const std::string &text)
{
    AccountEvent event;
    event.kind = AccountEvent::MessageStatus;
    event.userData = userData;
    event.first = uri;
    event.code = code;
    event.second = text;
    return event;
}

// "sip:1001@host" and "1001@host" name the same presentity; the scheme's case does not matter.
std::string Presentity(const std::string &text)
{
    std::string s = Trim(text);
    // Shorter text cannot hold the prefix. "SIP:1001@host" becomes "1001@host", while the rest
    // keeps its case, so "Bob@host" and "bob@host" stay different.
    if (s.size() >= 4) {
        std::string scheme = s.substr(0, 4);
        std::transform(scheme.begin(), scheme.end(), scheme.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (scheme == "sip:")
            s.erase(0, 4);
    }
    return s;
}

} // namespace

int Messaging::Send(
    SimAccount &account, const std::string &uri, const std::string &text, void *userData)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    // A refused address is neither recorded nor traced, so it takes no index that Report could
    // use.
    if (!IsDialableUri(uri))
        return Result::InvalidUri;
    AccountData &d = account.Data();
    d.messages.push_back(Test::SentMessage { uri, text, userData });
    account.Core()->PostTrace(3, "MESSAGE " + uri);
    const WorldScript &script = World::Get().Script();
    // In any other mode the message stays without a status until Report is called for it.
    if (script.messageMode == Test::ServerMode::Auto)
        account.Post({ Status(userData, uri, script.messageCode, script.messageText) });
    return Result::Ok;
}

bool Messaging::Report(SimAccount &account, size_t index, int code, const std::string &text)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    const AccountData &d = account.Data();
    // The index is the position in sending order, from 0. Messages are not removed here, so one
    // message can be reported several times, for example first with 100 and then with 200.
    if (index >= d.messages.size())
        return false;
    const Test::SentMessage &sent = d.messages[index];
    account.Post({ Status(sent.userData, sent.uri, code, text) });
    return true;
}

bool Messaging::Receive(SimAccount &account, const std::string &from, const std::string &text)
{
    AccountEvent event;
    event.kind = AccountEvent::MessageReceived;
    event.first = from;
    event.second = text;
    account.Post({ event });
    return true;
}

bool Messaging::Subscribe(SimAccount &account, const std::string &target)
{
    // The trimmed text is used only for the check; the target is stored as given.
    if (Trim(target).empty() || HasControl(target))
        return false;
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    auto &subscriptions = account.Data().subscriptions;
    // A repeated target is stored once but is traced again and still succeeds.
    if (std::find(subscriptions.begin(), subscriptions.end(), target) == subscriptions.end())
        subscriptions.push_back(target);
    account.Core()->PostTrace(4, "SUBSCRIBE " + target);
    return true;
}

int Messaging::Unsubscribe(SimAccount &account, const std::string &target)
{
    std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
    auto &subscriptions = account.Data().subscriptions;
    // The text must equal the stored one exactly: after subscribing to "sip:1001@host", removing
    // "1001@host" gives InvalidArgument.
    auto it = std::find(subscriptions.begin(), subscriptions.end(), target);
    if (it == subscriptions.end())
        return Result::InvalidArgument;
    subscriptions.erase(it);
    return Result::Ok;
}

bool Messaging::Publish(SimAccount &account, const std::string &number, int state)
{
    {
        std::lock_guard<std::recursive_mutex> lock(World::Get().Mutex());
        const auto &subscriptions = account.Data().subscriptions;
        const std::string wanted = Presentity(number);
        // Both sides are normalised, so a subscription to "sip:1001@host" matches a publish for
        // "1001@host". A number without the host part does not match.
        const bool subscribed = std::any_of(subscriptions.begin(), subscriptions.end(),
            [&](const std::string &s) { return Presentity(s) == wanted; });
        if (!subscribed)
            return false;
    }
    AccountEvent event;
    event.kind = AccountEvent::Presence;
    // The handler gets the number as the caller wrote it, not the normalised form.
    event.first = number;
    event.code = state;
    account.Post({ event });
    return true;
}

bool Messaging::NotifyCallInfo(SimAccount &account, const Test::CallInfoData &data)
{
    AccountEvent event;
    event.kind = AccountEvent::CallInfo;
    // The event holds the object by smart reference, which keeps it available until the queued
    // delivery hands it to the handler.
    event.object = CSmartReference<IReference>::Adopt(SimCallInfo::Create(data));
    account.Post({ event });
    return true;
}

bool Messaging::NotifyCallRecord(SimAccount &account, const Test::CallRecordData &data)
{
    AccountEvent event;
    event.kind = AccountEvent::CallRecord;
    event.object = CSmartReference<IReference>::Adopt(SimCallRecordInfo::Create(data));
    account.Post({ event });
    return true;
}

} // namespace KavroSIP::Sim
