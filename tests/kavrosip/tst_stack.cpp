/*
 * Drives the KavroSIP interfaces against a simulated stack and checks result codes, reference
 * counts, callback order and argument checks. A test takes a factory from the entry point, has it
 * create a core and usually an account, then plays the far side through the Sim calls, which act
 * on state shared by the whole process. init() puts that state back before each test, and
 * cleanup() requires that no counted object is left. Recorders are declared before the smart
 * references, so that they are destroyed after the objects that may call them.
 */
#include <QtTest/QtTest>

#include "KavroSIP/kavrosip.h"
#include "KavroSIP/test.h"
#include "accountrecorder.h"

// Named, so that the file's helpers stay its own when sources share a translation unit.
namespace kavrosip_stack_test {

namespace Sim = KavroSIP::Test;
using namespace KavroSIP;
using kstest::Recorder;

namespace {

// Adopt takes over the reference that came with the pointer and adds none, so the result holds a
// count of one. A failed call gives a null reference, which StartCore() doesn't check for.
CSmartReference<IFactory> Factory()
{
    void *out = nullptr;
    if (kvsip_get_interface(Iid::Factory, &out) != 0)
        return {};
    return CSmartReference<IFactory>::Adopt(static_cast<IFactory *>(out));
}

CSmartReference<ICore> StartCore()
{
    CoreSettings settings {};
    // The size is compared by the callee: coreRecordIsChecked() shows a record one byte short
    // being refused.
    settings.size = sizeof settings;
    settings.sipPort = 5080;
    settings.logLevel = 1;
    // The temporary factory is released at the end of this statement; the core lives on without
    // the caller holding a factory.
    return CSmartReference<ICore>::Adopt(Factory()->CreateCore(&settings));
}

// The handler goes in as a plain pointer to the caller's local recorder, so the recorder has to
// outlive the account or be detached with SetEventHandler(nullptr).
CSmartReference<IAccount> MakeAccount(ICore *core, IAccount::IEventHandlerEx *handler)
{
    AccountRecord record {};
    record.size = sizeof record;
    record.handler = handler;
    record.userName = "1001";
    record.password = "secret";
    record.registrar = "pbx.test";
    record.domain = "pbx.test";
    return CSmartReference<IAccount>::Adopt(core->CreateAccount(&record));
}

} // namespace

class TestStack : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A failed check returns from a test at once and skips its own switch back to inline
        // delivery, so the mode is set again here.
        Sim::SetDelivery(Sim::Delivery::Inline);
        Sim::Reset();
    }
    void cleanup()
    {
        // Objects are counted only once the stack is idle, so that work still going on can't
        // change the count.
        Sim::WaitIdle();
        QVERIFY2(Sim::LiveObjects() == 0, Sim::LiveObjectReport().c_str());
    }

    void entryPoint();
    void referencesCountLiveObjects();
    void coreRecordIsChecked();
    void callbacksInline();
    void callbacksFromTheStackThread();
    void shutdownSilencesTheStack();
    void handlerVersionsAreHonoured();
    void textBuffersAreBounded();
    void callCodes();
};

void TestStack::entryPoint()
{
    // Starts as a non-null value, so the check below proves that the refused call cleared it.
    void *out = reinterpret_cast<void *>(1);
    QCOMPARE(
        kvsip_get_interface("{00000000-0000-0000-0000-000000000000}", &out), Result::NotSupported);
    QVERIFY(!out);
    QCOMPARE(kvsip_get_interface(Iid::Factory, nullptr), Result::InvalidArgument);

    CSmartReference<IFactory> factory = Factory();
    QVERIFY(factory);
    auto same = QueryRef<IFactory>(factory.Get());
    QCOMPARE(same.Get(), factory.Get());
    uint32_t v[4] = {};
    QCOMPARE(factory->GetVersion(&v[0], &v[1], &v[2], &v[3]), 0);
    QCOMPARE(v[0], 3u);

    // The two faults differ: "entry" returns an error code, while "entry.null" reports success and
    // still hands out a null pointer. Each hits only the next call.
    Sim::FailNext("entry", 0);
    QCOMPARE(kvsip_get_interface(Iid::Factory, &out), Result::Failed);
    Sim::FailNext("entry.null", 0);
    QCOMPARE(kvsip_get_interface(Iid::Factory, &out), 0);
    QVERIFY(!out);
}

void TestStack::referencesCountLiveObjects()
{
    QCOMPARE(Sim::LiveObjects(), 0);
    CSmartReference<IFactory> factory = Factory();
    QCOMPARE(Sim::LiveObjects(), 1);
    // Both calls return the count after the change: Factory() left one reference, so this gives 2
    // and the release gives 1.
    QCOMPARE(factory->AddRef(), 2u);
    QCOMPARE(factory->Release(), 1u);
    {
        CSmartReference<IFactory> copy = factory;
        // A move passes the reference on without adding one: factory and moved hold two, so the
        // AddRef below returns 3. Its Release and the end of the block bring the count back to 1.
        CSmartReference<IFactory> moved = std::move(copy);
        QVERIFY(copy.IsNull());
        QCOMPARE(factory->AddRef(), 3u);
        factory->Release();
    }
    QCOMPARE(Sim::LiveObjectReport(), std::string("Factory=1"));
    CSmartReference<ICore> core = StartCore();
    QCOMPARE(Sim::LiveObjects(), 2); // StartCore's own factory is gone again
    factory.Reset();
    core.Reset();
    QCOMPARE(Sim::LiveObjects(), 0);
}

void TestStack::coreRecordIsChecked()
{
    CSmartReference<IFactory> factory = Factory();
    QVERIFY(!factory->CreateCore(nullptr));
    CoreSettings settings {};
    settings.size = sizeof settings - 1;
    QVERIFY(!factory->CreateCore(&settings));
    // The reason for a refusal comes back in the caller's own record, since the return value is
    // only a null pointer.
    QCOMPARE(settings.errorCode, Result::InvalidArgument);

    settings.size = sizeof settings;
    settings.errorCode = 0;
    // A non-zero reserved field doesn't stop the core from being created; the simulator only notes
    // it in the last configuration.
    settings.reserved74[3] = 1;
    auto core = CSmartReference<ICore>::Adopt(factory->CreateCore(&settings));
    QVERIFY(core);
    QVERIFY(!Sim::LastCoreConfig().reservedZero);
    QCOMPARE(core->Shutdown(), 0);
    QCOMPARE(core->Shutdown(), Result::NotRunning);
}

void TestStack::callbacksInline()
{
    Recorder recorder;
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &recorder);
    QCOMPARE(account->Register(), 0);
    // Inline: delivered on this thread before the call returned, each seeing its state.
    QCOMPARE(recorder.Events(), (QStringList { "state 2", "state 1" }));
    QVERIFY(recorder.AllOn(std::this_thread::get_id()));
    QVERIFY(!Sim::OnStackThread());
    account->SetEventHandler(nullptr);
}

void TestStack::callbacksFromTheStackThread()
{
    Sim::SetDelivery(Sim::Delivery::Thread);
    Recorder recorder;
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &recorder);
    // In manual mode the registration waits for the test's answer, so the rejection and the later
    // acceptance come in a known order.
    Sim::SetRegistrarMode(Sim::ServerMode::Manual);
    QCOMPARE(account->Register(), 0);
    QVERIFY(Sim::RejectRegistration(Sim::LastAccount(), 503, "Busy", false));
    QVERIFY(Sim::AcceptRegistration(Sim::LastAccount()));
    QVERIFY(Sim::ReceiveMessage(Sim::LastAccount(), "2002", "one"));
    QVERIFY(Sim::ReceiveMessage(Sim::LastAccount(), "2002", "two"));
    // Events arrive on another thread; read before the stack is idle, the list could still be
    // short.
    Sim::WaitIdle();
    QCOMPARE(recorder.Events(),
        (QStringList { "state 2", "error 503", "state 1", "message one", "message two" }));
    QVERIFY(!recorder.AllOn(std::this_thread::get_id()));
    account->SetEventHandler(nullptr);
    // Released by hand, so that both are gone before delivery goes back to inline; at the end of
    // the scope they would go after it.
    account.Reset();
    core.Reset();
    Sim::SetDelivery(Sim::Delivery::Inline);
}

void TestStack::shutdownSilencesTheStack()
{
    Sim::SetDelivery(Sim::Delivery::Thread);
    Recorder recorder;
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &recorder);
    // A burst of messages, so that some may still be waiting for delivery when Shutdown is called.
    for (int i = 0; i < 50; ++i)
        Sim::ReceiveMessage(Sim::LastAccount(), "2002", "late");
    QCOMPARE(core->Shutdown(), 0);
    // How many of the fifty got through is left open; what counts is that the number doesn't grow
    // once Shutdown has returned.
    const int seen = recorder.Events().size();
    QVERIFY(Sim::ReceiveMessage(Sim::LastAccount(), "2002", "after"));
    Sim::WaitIdle();
    QCOMPARE(recorder.Events().size(), seen);
    QCOMPARE(account->Register(), Result::NotRunning);
    QVERIFY(!core->CreateAccount(nullptr));
    QVERIFY(!core->GetMediaEngine());
    account.Reset();
    core.Reset();
    Sim::SetDelivery(Sim::Delivery::Inline);
}

void TestStack::handlerVersionsAreHonoured()
{
    Recorder oldHandler(2);
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &oldHandler);
    QCOMPARE(Sim::Account(Sim::LastAccount()).handlerVersion, 2);
    // Differs from the password MakeAccount() sends, so the registration fails and the state goes
    // from 2 to 0.
    Sim::SetCredentials("1001", "other");
    QCOMPARE(account->Register(), 0);
    // The failure callback is of version 3: this handler only hears the state change.
    QCOMPARE(oldHandler.Events(), (QStringList { "state 2", "state 0" }));
    QVERIFY(Sim::NotifyCallRecord(Sim::LastAccount(), Sim::CallRecordData()));
    QCOMPARE(oldHandler.Events().last(), QStringLiteral("record"));
}

void TestStack::textBuffersAreBounded()
{
    Recorder recorder;
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &recorder);
    Sim::SetRegistrarMode(Sim::ServerMode::Manual);
    QCOMPARE(account->Register(), 0);
    // The call is told of three bytes, so "Re" and its terminator fill indexes 0 to 2 and the last
    // 'x' must survive. A shortened text still counts as success.
    char buffer[4] = { 'x', 'x', 'x', 'x' };
    QCOMPARE(account->GetStatusText(buffer, 3), 0);
    QCOMPARE(QByteArray(buffer), QByteArray("Re"));
    QCOMPARE(buffer[3], 'x');
    QCOMPARE(account->GetStatusText(nullptr, 10), Result::InvalidArgument);
    QCOMPARE(account->GetStatusText(buffer, 0), Result::InvalidArgument);
    account->SetEventHandler(nullptr);
}

void TestStack::callCodes()
{
    Recorder recorder;
    CSmartReference<ICore> core = StartCore();
    CSmartReference<IAccount> account = MakeAccount(core.Get(), &recorder);
    QVERIFY(!account->MakeCall(nullptr, "2002", false, false)); // not a URI
    QVERIFY(!account->MakeCall(nullptr, "<sip:2002@pbx.test?Subject=x>", false, false));
    auto call = CSmartReference<ICall>::Adopt(
        account->MakeCall(nullptr, "<sip:2002@pbx.test>", false, true));
    QVERIFY(call);
    QCOMPARE(call->Mute(true), Result::NotConnected);
    QCOMPARE(call->SendDtmf("1", 0), Result::InvalidState);
    QVERIFY(Sim::Answer(Sim::LastCall()));
    QCOMPARE(call->GetState(), CallState::Connected);
    QCOMPARE(call->Mute(true), 0);
    // One refusal is ordered: the next digit gets Busy and the one after it goes through.
    QVERIFY(Sim::SetDtmfBusy(Sim::LastCall(), 1));
    QCOMPARE(call->SendDtmf("1", 0), Result::Busy);
    QCOMPARE(call->SendDtmf("1", 0), 0);
    QCOMPARE(call->SendDtmf("12", 0), Result::InvalidArgument);
    QCOMPARE(call->SendDtmf("1", 9), Result::InvalidArgument);
    // Of the five SendDtmf calls above only the one that returned 0 left a digit.
    QVERIFY(
        Sim::Call(Sim::LastCall()).digits == (std::vector<std::pair<char, int>> { { '1', 0 } }));

    auto calls = QueryRef<IAccountCalls>(account.Get());
    MakeCallRequest request {};
    request.size = 40; // not the record's size
    request.target = "<sip:3003@pbx.test>";
    QVERIFY(!calls->MakeCall(&request));
    account->SetEventHandler(nullptr);
}

} // namespace kavrosip_stack_test

QTEST_GUILESS_MAIN(kavrosip_stack_test::TestStack)
#include "tst_stack.moc"
