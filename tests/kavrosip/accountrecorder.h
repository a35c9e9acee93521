/*
 * Turns an account's callbacks into short texts, such as "status 200" for a message status with
 * code 200, which a test reads back in order. Callbacks may come on another thread than the
 * test's, so writers and readers share one mutex and the readers hand out copies. Every callback
 * ends in Add, which also notes the calling thread for AllOn.
 */
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QtCore/QStringList>

#include "KavroSIP/account.h"
#include "KavroSIP/callinfo.h"
#include "KavroSIP/reference.h"
#include "KavroSIP/smartreference.h"

namespace kstest {

using KavroSIP::IAccount;
using KavroSIP::ICall;
using KavroSIP::ICallInfo;
using KavroSIP::ICallRecordInfo;
using KavroSIP::SameIid;

/// An account handler that records each callback with the registration state it saw.
class Recorder final : public KavroSIP::IAccount::IEventHandler4
{
public:
    /// keepCalls: the recorder holds a reference on each incoming call for the test.
    explicit Recorder(int versions = 4, bool keepCalls = false)
        : m_versions(versions)
        , m_keepCalls(keepCalls)
    {
    }

    // Nothing is counted and Release never deletes: the test owns the recorder and must keep it
    // alive for as long as an account may call it.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    IReference *QueryInterface(const char *iid) override
    {
        // Lets a test pose as an older handler: with m_versions 2 a query for IEventHandler2 gets
        // this object, while 3 and 4 get null. An unknown interface counts as 99, above the
        // versions a test would pass.
        const int version = SameIid(iid, IEventHandler2::IID) ? 2
            : SameIid(iid, IEventHandler3::IID)               ? 3
            : SameIid(iid, IEventHandler4::IID)               ? 4
                                                              : 99;
        return version <= m_versions ? static_cast<IEventHandler4 *>(this) : nullptr;
    }

    void OnRegStateChanged(IAccount *account) override
    {
        Add("state " + std::to_string(account->GetRegState()));
    }
    void OnIncomingCall(IAccount *, ICall *call) override
    {
        // The call is stored before "incoming" is recorded, so whoever sees the event also finds
        // the call in Calls(). The lock ends with the block because Add takes the same mutex,
        // which is not recursive.
        if (m_keepCalls) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back(KavroSIP::CSmartReference<ICall>(call));
        }
        Add("incoming");
    }
    void OnCallNotify(IAccount *, ICallInfo *) override { Add("info"); }
    void OnMessageReceived(IAccount *, const char *number, const char *text) override
    {
        {
            // Locked in a block of its own, since Add locks again; the sender is there before the
            // event shows.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_senders << QString::fromUtf8(number);
        }
        Add(std::string("message ") + text);
    }
    void OnMessageStatus(IAccount *, void *, const char *, int code, const char *) override
    {
        Add("status " + std::to_string(code));
    }
    void OnCallRecordNotify(IAccount *, ICallRecordInfo *) override { Add("record"); }
    void OnRegisterError(IAccount *, int error, const char *) override
    {
        Add("error " + std::to_string(error));
    }
    void OnRegisterFailed(IAccount *, int error, const char *) override
    {
        Add("failed " + std::to_string(error));
    }
    void OnUnRegisterError(IAccount *, int, const char *) override { Add("unregister error"); }
    void OnUnRegisterFailed(IAccount *, int, const char *) override { Add("unregister failed"); }
    void OnPresenceUpdated(IAccount *, const char *number, int state) override
    {
        Add(std::string("presence ") + number + " " + std::to_string(state));
    }

    /// The incoming calls kept so far.
    std::vector<KavroSIP::CSmartReference<ICall>> Calls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    /// The numbers messages came from.
    QStringList Senders()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_senders;
    }
    QStringList Events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Also true when nothing was recorded, so it says something only together with a check of
    // Events().
    bool AllOn(std::thread::id thread)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &seen : m_threads) {
            if (seen != thread)
                return false;
        }
        return true;
    }

private:
    void Add(const std::string &event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events << QString::fromStdString(event);
        // Stored under the same lock as the text, so entry i of both lists belongs to the same
        // callback.
        m_threads.push_back(std::this_thread::get_id());
    }

    int m_versions;
    bool m_keepCalls;
    // Filled only with m_keepCalls and never emptied, so a test can notice a new call by the
    // growing count and take the last one.
    std::vector<KavroSIP::CSmartReference<ICall>> m_calls;
    std::mutex m_mutex;
    QStringList m_events;
    QStringList m_senders;
    std::vector<std::thread::id> m_threads;
};

} // namespace kstest
