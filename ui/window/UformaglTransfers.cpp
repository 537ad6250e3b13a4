// The window's side of programming and reading the module: the click
// handlers, the receive handler and the time-out keep their names here and
// hand the work to the transfer engine, which holds the states.

#include "Uformagl.h"

#include "Configuration.h"
#include "GuardedAction.h"
#include "LineGuard.h"
#include "Refusals.h"
#include "TTransferEngine.h"
#include "Udecl.h"
#include "WindowHost.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

void TGlownaF::WireTransfersAndFiles() {
    connect(Bprogramuj, &QPushButton::clicked, this, [this] { BprogramujClick(); });
    connect(BBload, &QPushButton::clicked, this, [this] { BBloadClick(); });
    connect(Zapiszjako1, &QAction::triggered, this, [this] { Button1Click(); });
    connect(Odczytaj1, &QAction::triggered, this, [this] { Button2Click(); });
}

bool TGlownaF::CheckUserNumbers() {
    const auto refusals = Catalogue::RefusalsBeforeProgramming(ShownConfiguration());
    return std::none_of(refusals.begin(), refusals.end(), [](const Catalogue::Refusal& r) {
        return r.rule == Catalogue::TooShort::UserNumber;
    });
}

void TGlownaF::BprogramujClick() {
    if (!CheckUserNumbers()) {
        AddLogLine(QString::fromUtf8(Catalogue::UserNumbersTooShort.data(),
                                     qsizetype(Catalogue::UserNumbersTooShort.size())));
        return;
    }
    // The exit rules run only when the focus leaves a box; a short PIN set
    // otherwise (typed and never left, loaded from a file) must not reach
    // the module either.
    if (RefuseIncompleteCodes())
        return;
    RunGuarded(this, [this] {
        StoreSettings();
        SettingsToImage();
        // A part may take it over (a backup first or a check afterwards,
        // when the installer asked for them); otherwise the plain transfer.
        if (m_host->ProgrammingTakenOver())
            return;
        // Busy cursor and buttons come first inside; a port that cannot be
        // opened gives them back before the error box shows.
        Transfer->StartProgramming(CBcom->currentText());
    });
}

void TGlownaF::BBloadClick() {
    RunGuarded(this, [this] { Transfer->StartReading(CBcom->currentText()); });
    Line->Update(); // a read disables no button, but the commands that use the line wait
}

void TGlownaF::SendDataFrame(int size) {
    RunGuarded(this, [this, size] { Transfer->SendDataFrame(size); });
}

void TGlownaF::ComDataPacket2CustomStop(const QByteArray& Str) {
    Transfer->ComDataPacket2CustomStop(Str);
}

void TGlownaF::Timer1Timer() { Transfer->Timer1Timer(); }

void TGlownaF::AddReceivedByte(quint8 b) { Transfer->AddReceivedByte(b); }

void TGlownaF::ReceivedBytesToImage() {
    RunGuarded(this, [this] { Transfer->ReceivedBytesToImage(); });
}
