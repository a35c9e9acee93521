#include <csignal>

#include <execinfo.h>
#include <unistd.h>

#include "clientsetup.h"
#include "common/logger/logger.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/application.h"
#include "libks/app/clientoptions.h"
#include "libks/app/services.h"
#include "libks/app/startuptrace.h"
#include "settings/launcher/launcher.h"
#include "solvek/client/videocallmanager.h"
#include "videocallringer.h"

namespace {

// Until the crash-dump handler replaces it, an abort leaves at least its stack on stderr: the
// log and the dumps are not there yet.
void OnEarlyAbort(int number)
{
    static const char header[] = "Aborted at start-up; the stack:\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, header, sizeof header - 1);
    void *frames[64];
    ::backtrace_symbols_fd(frames, ::backtrace(frames, 64), STDERR_FILENO);
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void ReportEarlyAborts()
{
    // The first backtrace loads the unwinder; inside the handler it must not.
    void *warmUp[1];
    ::backtrace(warmUp, 1);
    struct sigaction action = {};
    action.sa_handler = OnEarlyAbort;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGABRT, &action, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    ReportEarlyAborts();
    // Until the launcher configures the log, Qt's warnings (a display it cannot open among
    // them) go to stderr rather than nowhere.
    common::logger::GetLogger()->SetLevel(common::logger::Warning);
    ks::app::StartupTrace::Mark(QStringLiteral("libraries loaded, main entered"));
    const int renderingOption =
        ks::app::ClientOptions::StoredRenderingOption(ks::app::ClientOptions::DataFolderAtStart());
    ks::app::ClientOptions::PrepareProcess(renderingOption);

    ks::Application *client = nullptr;
    // Outlive the application object and its service hub, which use what they keep. The
    // address book comes after the video-call manager: callers are looked up when they ring.
    VideoCallRinger ringer(ks::call::EmployeeContactLookup([&client] {
        ks::Services *hub = client ? client->GetServices() : nullptr;
        return hub ? hub->GetAddressBookManager().data() : nullptr;
    }));
    ClientSetup setup(&ringer);

    Launcher launcher;
    launcher.setApplicationName(QStringLiteral("solvek"));
    launcher.setOptionsStep(&ks::app::ClientOptions::Options);
    launcher.setApplicationFactory([&]() -> QCoreApplication * {
        auto *application = new ks::Application(argc, argv, setup.applicationSetup());
        ks::app::ClientOptions::PickSceneGraph(renderingOption);
        ks::app::StartupTrace::Mark(QStringLiteral("application made"));
        client = application;
        setup.follow(application);
        return application;
    });
    const int result = launcher.execute([](QCoreApplication *application) {
        return static_cast<ks::Application *>(application)->run();
    });
    setup.close();
    return result;
}
