// The "Obiekty" items of the team's server and the sync's status line.

#include "TeamSyncPart.h"

#include "GuardedAction.h"
#include "LocalRegister.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "RegisterSentences.h"
#include "ServerPasswords.h"
#include "TeamServerDialog.h"
#include "TeamSyncWorker.h"
#include "WindowHost.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace {

// Width in pixels passed to elidedText in ShowStatus; a longer text ends in an ellipsis while the
// tooltip and accessible name keep it whole.
constexpr int StatusWidth = 420; // the status bar keeps room for the rest

} // namespace

TTeamSyncPart::TTeamSyncPart(TRegisterPart& part) : QObject(&part), m_part(part) {
    setObjectName(QStringLiteral("TeamSyncPart"));
    QMenu* menu = m_part.SitesMenu;
    menu->addSeparator();
    ServerSettings = menu->addAction(QStringLiteral("Serwer rejestru zespołu…"));
    ServerSettings->setObjectName(QStringLiteral("Serwerrejestru1"));
    SyncNow = menu->addAction(QStringLiteral("Synchronizuj teraz"));
    SyncNow->setObjectName(QStringLiteral("Synchronizuj1"));
    // StartWorker enables this item and StopWorker disables it, so it is enabled exactly while a
    // worker exists.
    SyncNow->setEnabled(false);
    SyncNow->setToolTip(QStringLiteral("Wysyła nowe wpisy na serwer zespołu i pobiera "
                                       "wpisy innych instalatorów."));

    QWidget* parent = m_part.Host().DialogParent();
    // The dialog parent is taken once, here at construction, and ServerClick runs inside
    // RunGuarded with it.
    connect(ServerSettings, &QAction::triggered, this,
            [this, parent] { RunGuarded(parent, [this] { ServerClick(); }); });
    connect(SyncNow, &QAction::triggered, this, &TTeamSyncPart::SyncNowClick);

    // Every recorded version, new site or edit goes up soon; what the sync
    // itself brought down needs no sync back.
    connect(&m_part, &TRegisterPart::RegisterChanged, this, [this] {
        // m_fromServer is true only while StartWorker's own handler re-emits the change, so data
        // pulled down by the worker does not trigger another Request; with no worker the change is
        // dropped.
        if (m_worker && !m_fromServer)
            m_worker->Request();
    });
    // Another register in place of a damaged one: its own server, if any.
    connect(&m_part.Keeper(), &TRegisterKeeper::Opened, this, [this] {
        // Stopping first clears m_server, so Follow starts again even when the new register names
        // the same server as before.
        StopWorker();
        Follow();
    });
    // After the register part has looked at its file.
    QTimer::singleShot(0, this, [this] { Follow(); });
}

TTeamSyncPart::~TTeamSyncPart() = default;

void TTeamSyncPart::Follow() {
    // A missing register is read as a default TeamLink and a failed Link as no server; an empty
    // server stops any worker and ends here.
    LocalRegister* reg = m_part.Keeper().Existing();
    RegisterResult<TeamLink> link = reg ? reg->Link() : RegisterResult<TeamLink>(TeamLink{});
    const QString server = link ? link->server : QString();
    if (server.isEmpty()) {
        StopWorker();
        return;
    }
    // m_server is set before the keyring answers, so a second Follow for the same server during
    // the wait returns here instead of starting a second read.
    if (server == m_server)
        return; // syncing with it, or about to
    StopWorker();
    m_server = server;
    ShowStatus(QStringLiteral("Rejestr: synchronizacja…"));
    // The captured generation is compared when the keyring answers; any StopWorker in between
    // increments m_generation, so an answer tagged 3 arriving after the counter reached 4 is
    // dropped.
    const int generation = m_generation;
    ServerPasswords::Read(server, this, [this, server, generation](const QString& password,
                                                                    const QString& error) {
        if (generation != m_generation)
            return; // stopped or changed while the keyring answered
        // A keyring error is only logged; the worker still starts, with whatever password came
        // back.
        if (!error.isEmpty())
            m_part.Host().AddLogLine(error);
        StartWorker(server, password);
    });
}

void TTeamSyncPart::StartWorker(const QString& server, const QString& password) {
    // Stopping first bumps the generation and discards any previous worker, so only one
    // TeamSyncWorker exists at a time; m_server is set again because StopWorker cleared it.
    StopWorker();
    m_server = server;
    // The worker is given the path from LocalRegister::ChosenPath, not the Keeper's register
    // object.
    m_worker = std::make_unique<TeamSyncWorker>(LocalRegister::ChosenPath());
    m_worker->SetPassword(password);
    connect(m_worker.get(), &TeamSyncWorker::Status, this, &TTeamSyncPart::ShowStatus);
    // The flag is true only for the duration of this emit, so the constructor's RegisterChanged
    // handler skips Request for the worker's own change.
    connect(m_worker.get(), &TeamSyncWorker::RegisterChanged, this, [this] {
        m_fromServer = true;
        emit m_part.RegisterChanged();
        m_fromServer = false;
    });
    connect(m_worker.get(), &TeamSyncWorker::Conflicting, this, &TTeamSyncPart::TellConflicts);
    SyncNow->setEnabled(true);
    ShowStatus(QStringLiteral("Rejestr: synchronizacja…"));
    m_worker->Start();
}

void TTeamSyncPart::TellConflicts(const QList<int>& sites) {
    // Each site is read again from the register, because the list may be stale by the time it
    // arrives; with no register nothing is logged.
    LocalRegister* reg = m_part.Keeper().Existing();
    if (!reg)
        return;
    for (int site : sites) {
        RegisterResult<SiteRecord> record = reg->Site(site);
            // A site that cannot be read, or is no longer marked conflicting, is skipped without a
            // log line.
            if (!record || !record->summary.conflicting)
            continue; // chosen meanwhile
        m_part.Host().AddLogLine(RegisterSentences::Conflicting(record->summary) +
                                 QStringLiteral(" (zmienione na dwóch komputerach): wybierz "
                                                "w rejestrze obiektów, „Rozstrzygnij…”."));
    }
}

void TTeamSyncPart::StopWorker() {
    // Incrementing the generation makes any keyring answer still pending from Follow be ignored;
    // resetting the pointer destroys the worker, and with it the connections made in StartWorker.
    ++m_generation;
    m_worker.reset();
    m_server.clear();
    SyncNow->setEnabled(false);
    // The label is hidden, not deleted, so the next ShowStatus reuses it.
    if (m_status)
        m_status->hide();
}

void TTeamSyncPart::ShowStatus(const QString& text) {
    // The label is created on the first status only, so a register with no server adds nothing to
    // the status bar; it is parented to the status bar.
    if (!m_status) {
        m_status = new QLabel(&m_part.Host().StatusBar());
        m_status->setObjectName(QStringLiteral("RegisterSync"));
        m_part.Host().StatusBar().addPermanentWidget(m_status);
    }
    // A long error of the server is cut here and read in full on hover.
    m_status->setText(m_status->fontMetrics().elidedText(text, Qt::ElideRight, StatusWidth));
    m_status->setToolTip(text);
    m_status->setAccessibleName(text);
    m_status->show();
}

void TTeamSyncPart::SyncNowClick() {
    if (!m_worker)
        return;
    ShowStatus(QStringLiteral("Rejestr: synchronizacja…"));
    m_worker->Request();
}

void TTeamSyncPart::ServerClick() {
    // Needed is used here rather than Existing; a null result ends the click silently.
    LocalRegister* reg = m_part.Keeper().Needed();
    if (!reg)
        return;
    RegisterResult<TeamLink> link = reg->Link();
    if (!link) {
        ShowErrorBox(m_part.Host().DialogParent(), QString::fromStdString(link.error()));
        return;
    }
    // The link is copied so the lambdas below keep their own TeamLink after this function returns.
    const TeamLink known = *link;
    const auto open = [this, known](const QString& password, const QString& problem) {
        TTeamServerDialog dialog(known, password, problem, m_part.Host().DialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        RunGuarded(m_part.Host().DialogParent(), [&] {
            Apply(dialog.Server(), dialog.Password(),
                  dialog.Chosen() == TTeamServerDialog::Choice::Disconnect);
        });
    };
    // With no server known yet, the keyring is not asked and the dialog opens at once with an
    // empty password and problem.
    if (known.server.isEmpty())
        return open({}, {});
    // Out of the keyring's answer before the dialog's own event loop runs.
    ServerPasswords::Read(known.server, this,
                          [this, open](const QString& password, const QString& problem) {
                              // open is copied into the timer's lambda, so the captured TeamLink
                              // lives until the dialog runs.
                              QTimer::singleShot(0, this, [open, password, problem] {
                                  open(password, problem);
                              });
                          });
}

void TTeamSyncPart::Apply(const QString& server, const QString& password, bool disconnect) {
    // With no register open, Apply changes nothing.
    LocalRegister* reg = m_part.Keeper().Existing();
    if (!reg)
        return;
    RegisterResult<TeamLink> before = reg->Link();
    // The old server is read before SetServer, so a disconnect can clear the password stored under
    // that name.
    const QString previous = before ? before->server : QString();
    // A disconnect stores an empty server; if SetServer fails, the error is shown and the worker
    // and keyring are left as they were.
    if (RegisterStatus set = reg->SetServer(disconnect ? QString() : server); !set) {
        ShowErrorBox(m_part.Host().DialogParent(), QString::fromStdString(set.error()));
        return;
    }
    if (disconnect) {
        StopWorker();
        m_part.Host().AddLogLine(QStringLiteral(
            "Rejestr odłączony od serwera zespołu; zostaje na tym komputerze."));
        // The password has nothing left to open.
        ServerPasswords::Write(previous, {}, this, [](const QString&) {});
        return;
    }
    // The sync starts with the password at once; the keyring keeps it for
    // the next start.
    StartWorker(server, password);
    // The worker already uses the password, so a failed keyring write only loses it for later
    // starts; the log says so.
    ServerPasswords::Write(server, password, this, [this](const QString& error) {
        if (!error.isEmpty())
            m_part.Host().AddLogLine(error + QStringLiteral(" Hasło działa do zamknięcia programu."));
    });
}
