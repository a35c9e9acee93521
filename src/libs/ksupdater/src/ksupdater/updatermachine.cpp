#include "ksupdater/updatermachine.h"

#include <QtStateMachine/QFinalState>
#include <QtStateMachine/QSignalTransition>
#include <QtStateMachine/QState>
#include <QtStateMachine/QStateMachine>

#include "common/logger/logger.h"
#include "ksupdater/updater.h"

KS_LOG_CATEGORY("ksupdater.core")

namespace updater {

namespace {

using Action = void (Updater::*)();
using NamedAction = void (Updater::*)(const QString &);

/// What every state runs first when it is entered and when it is left.
struct CommonActions
{
    NamedAction enter;
    NamedAction exit;
};

/// Makes a state whose entry and exit first run the common actions, then the given ones
/// in order.
template<typename StateType = QState>
StateType *MakeState(Updater *updater, const CommonActions &common, const char *name,
    QState *parent, std::initializer_list<Action> onEntry = {},
    std::initializer_list<Action> onExit = {})
{
    auto *state = new StateType(parent);
    const QString stateName = QString::fromLatin1(name);
    state->setObjectName(stateName);
    QObject::connect(state, &QAbstractState::entered, updater,
        [updater, enter = common.enter, stateName] { (updater->*enter)(stateName); });
    for (Action action : onEntry)
        QObject::connect(state, &QAbstractState::entered, updater, action);
    QObject::connect(state, &QAbstractState::exited, updater,
        [updater, exit = common.exit, stateName] { (updater->*exit)(stateName); });
    for (Action action : onExit)
        QObject::connect(state, &QAbstractState::exited, updater, action);
    return state;
}

/// While the installed folder is being replaced or put back, stopping would leave it
/// half-done: `cancel` is consumed without leaving the state.
void RefuseCancel(Updater *updater, QState *state)
{
    auto *refusal = new QSignalTransition(updater, &Updater::cancel, state);
    QObject::connect(refusal, &QSignalTransition::triggered, updater, [state] {
        LOG_WARN() << state->objectName() << ": Cancel refused until this step has finished.";
    });
}

} // namespace

QStateMachine *UpdaterMachine::Build(Updater *u)
{
    auto *machine = new QStateMachine(u);
    using U = Updater;
    const CommonActions common { &U::OnStateEnter, &U::OnStateExit };

    QState *waiting = MakeState(u, common, "WAITING", machine, { &U::waiting });
    QObject::connect(waiting, &QState::entered, &u->m_checkTimer, qOverload<>(&QTimer::start));
    QObject::connect(waiting, &QState::exited, &u->m_checkTimer, &QTimer::stop);

    QState *checking = MakeState(u, common, "CHECKING", machine, { &U::checking });
    QState *querying = MakeState(u, common, "QUERYING", checking, { &U::OnQueryingStateEnter });
    QState *scanning = MakeState(
        u, common, "SCANNING", checking, { &U::OnScanningStateEnter }, { &U::OnScanningStateExit });
    QState *available = MakeState(u, common, "AVAILABLE", checking, { &U::OnAvailableStateEnter });
    QState *actual = MakeState(u, common, "ACTUAL", checking, { &U::actual });
    checking->setInitialState(querying);

    QState *preparing =
        MakeState(u, common, "PREPARING", machine, { &U::prepairing, &U::OnPreparingStateEnter });
    QState *copying = MakeState(u, common, "COPYING", preparing,
        { &U::copying, &U::OnCopyingStateEnter }, { &U::OnCopyingStateExit });
    QState *downloading = MakeState(u, common, "DOWNLOADING", preparing,
        { &U::downloading, &U::OnDownloadingStateEnter }, { &U::OnDownloadingStateExit });
    QState *creatingSymlinks = MakeState(u, common, "CREATINGSYMLINKS", preparing,
        { &U::creatingSymlinks, &U::OnCreatingSymlinksStateEnter },
        { &U::OnCreatingSymlinksStateExit });
    QState *verification = MakeState(u, common, "VERIFICATION", preparing,
        { &U::verification, &U::OnVerificationStateEnter }, { &U::OnVerificationStateExit });
    preparing->setInitialState(copying);

    QState *installing = MakeState(u, common, "INSTALLING", machine, { &U::installing });
    QState *appCallback = MakeState(u, common, "APPCALLBACK", installing,
        { &U::OnAppCallbackStateEnter }, { &U::OnAppCallbackStateExit });
    QState *backupRemoving = MakeState(u, common, "BACKUPREMOVING", installing,
        { &U::OnBackupRemovingStateEnter }, { &U::OnBackupRemovingStateExit });
    QState *backuping = MakeState(u, common, "BACKUPING", installing, { &U::OnBackupingStateEnter },
        { &U::OnBackupingStateExit });
    QState *moving = MakeState(
        u, common, "MOVING", installing, { &U::OnMovingStateEnter }, { &U::OnMovingStateExit });
    QState *backupClearing = MakeState(u, common, "BACKUPCLEARING", installing,
        { &U::OnBackupClearingStateEnter }, { &U::OnBackupClearingStateExit });
    QState *reverting = MakeState(u, common, "REVERTING", installing, { &U::OnRevertingStateEnter },
        { &U::OnRevertingStateExit });
    QState *restoring = MakeState(u, common, "RESTORING", installing, { &U::OnRestoringStateEnter },
        { &U::OnRestoringStateExit });
    installing->setInitialState(appCallback);

    QState *failed = MakeState(u, common, "FAILED", machine, { &U::failed });
    QState *canceled = MakeState(u, common, "CANCELED", machine, { &U::canceled });
    QFinalState *success = MakeState<QFinalState>(u, common, "SUCCESS", machine);
    machine->setInitialState(waiting);

    waiting->addTransition(&u->m_checkTimer, &QTimer::timeout, checking);
    waiting->addTransition(u, &U::check, checking);
    waiting->addTransition(u, &U::cancel, canceled);
    waiting->addTransition(u, &U::install, installing);

    checking->addTransition(u, &U::error, failed);
    checking->addTransition(u, &U::cancel, canceled);
    checking->addTransition(u, &U::wait, waiting);
    querying->addTransition(u, &U::packageReady, scanning);
    querying->addTransition(u, &U::packageActual, actual);
    scanning->addTransition(u, &U::packageChanged, available);
    scanning->addTransition(u, &U::packageActual, actual);
    available->addTransition(u, &U::download, preparing);
    available->addTransition(u, &U::check, checking);
    actual->addTransition(u, &U::finish, success);

    preparing->addTransition(u, &U::error, failed);
    preparing->addTransition(u, &U::wait, waiting);
    preparing->addTransition(u, &U::cancel, canceled);
    copying->addTransition(u, &U::copyingComplete, downloading);
    downloading->addTransition(u, &U::downloadingComplete, creatingSymlinks);
    creatingSymlinks->addTransition(u, &U::creatingSymlinksComplete, verification);
    verification->addTransition(u, &U::verificationComplete, success);

    installing->addTransition(u, &U::cancel, canceled);
    appCallback->addTransition(u, &U::appcallbackComplete, backupRemoving);
    appCallback->addTransition(u, &U::error, failed);
    appCallback->addTransition(u, &U::wait, waiting);
    backupRemoving->addTransition(u, &U::backupRemovingComplete, backuping);
    backupRemoving->addTransition(u, &U::error, failed);
    backupRemoving->addTransition(u, &U::wait, waiting);
    backuping->addTransition(u, &U::backupingComplete, moving);
    backuping->addTransition(u, &U::error, failed);
    moving->addTransition(u, &U::movingComplete, backupClearing);
    moving->addTransition(u, &U::error, reverting);
    backupClearing->addTransition(u, &U::backupClearingComplete, success);
    backupClearing->addTransition(u, &U::error, success);
    backupClearing->addTransition(u, &U::wait, waiting);
    reverting->addTransition(u, &U::revertingComplete, restoring);
    reverting->addTransition(u, &U::error, failed);
    restoring->addTransition(u, &U::error, failed);
    for (QState *state : { moving, reverting, restoring })
        RefuseCancel(u, state);

    failed->addTransition(u, &U::check, checking);
    failed->addTransition(u, &U::wait, waiting);
    failed->addTransition(u, &U::cancel, canceled);
    canceled->addTransition(u, &U::check, checking);
    canceled->addTransition(u, &U::wait, waiting);

    QObject::connect(machine, &QStateMachine::finished, u, &IUpdater::finished);
    return machine;
}

} // namespace updater
