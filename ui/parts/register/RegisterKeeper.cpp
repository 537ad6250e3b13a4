// Opening the register for the window, and a damaged one replaced.

#include "RegisterKeeper.h"

#include "GuardedAction.h"
#include "LocalRegister.h"
#include "WindowHost.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// The keeper is parented to the host, so it is deleted with the window, and m_register with it.
TRegisterKeeper::TRegisterKeeper(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("RegisterKeeper"));
}

TRegisterKeeper::~TRegisterKeeper() = default;

// This method never makes a file: it opens a register only when its file already exists. After a
// refusal it keeps returning nullptr without asking again, until Needed clears m_refused.
LocalRegister* TRegisterKeeper::Existing() {
    if (m_register)
        return m_register.get();
    if (m_refused || !QFileInfo::exists(LocalRegister::ChosenPath()))
        return nullptr;
    return OpenRegister();
}

// The refusal is forgotten here, and Open is tried even when the file is absent.
LocalRegister* TRegisterKeeper::Needed() {
    if (m_register)
        return m_register.get();
    m_refused = false;
    return OpenRegister();
}

LocalRegister* TRegisterKeeper::OpenRegister() {
    RegisterResult<std::unique_ptr<LocalRegister>> opened =
        LocalRegister::Open(LocalRegister::ChosenPath());
    if (!opened) {
        // A damaged register gets the offer of a new one, while any other failure is only shown.
        // Both cases end refused.
        if (opened.failure().fault == RegisterFault::Damaged)
            OfferNewRegister(opened.failure());
        else
            ShowErrorBox(m_host.DialogParent(), QString::fromStdString(opened.error()));
        m_refused = true;
        return nullptr;
    }
    m_register = std::move(opened).value();
    // A read-only register is still kept and returned; only the log says why it cannot be written.
    if (m_register->ReadOnly())
        m_host.AddLogLine(m_register->ReadOnlyReason());
    // The signal is emitted after m_register is set, so a slot that calls Existing gets the new
    // register.
    emit Opened();
    return m_register.get();
}

void TRegisterKeeper::OfferNewRegister(const RegisterError& error) {
    // While the question is open, another damaged result raises no second box.
    if (m_asking)
        return;
    m_asking = true;
    // Not modal for the program: the window works on without the register
    // while the question waits.
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Rejestr obiektów"),
        QStringLiteral("%1\n\nProgram działa dalej bez rejestru. Można założyć nowy rejestr; "
                       "uszkodzony plik zostanie zachowany obok pod nazwą z dzisiejszą datą.")
            .arg(QString::fromStdString(error.message)),
        QMessageBox::NoButton, m_host.DialogParent());
    box->setObjectName(QStringLiteral("DamagedRegisterBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* replace =
        box->addButton(QStringLiteral("Załóż nowy rejestr"), QMessageBox::AcceptRole);
    replace->setObjectName(QStringLiteral("NewRegister"));
    QPushButton* without =
        box->addButton(QStringLiteral("Pracuj bez rejestru"), QMessageBox::RejectRole);
    without->setObjectName(QStringLiteral("WithoutRegister"));
    // Both Enter and Escape choose to work without a register, so the damaged file is replaced
    // only after a click on "Załóż nowy rejestr".
    box->setDefaultButton(without);
    box->setEscapeButton(without);
    connect(box, &QMessageBox::finished, this, [this, box, replace] {
        m_asking = false;
        // Any other way of closing the box leaves the keeper refused and without a register.
        if (box->clickedButton() == replace)
            ReplaceDamaged();
    });
    // open() returns at once, so OpenRegister has already returned nullptr by the time the
    // installer answers. A replacement arrives later through Opened.
    box->open();
}

void TRegisterKeeper::ReplaceDamaged() {
    RegisterResult<LocalRegister::Replacement> replaced =
        LocalRegister::ReplaceDamaged(LocalRegister::ChosenPath());
    if (!replaced) {
        // On failure m_register stays empty and m_refused stays set.
        ShowErrorBox(m_host.DialogParent(), QString::fromStdString(replaced.error()));
        return;
    }
    LocalRegister::Replacement replacement = std::move(replaced).value();
    m_register = std::move(replacement.reg);
    // The refusal is cleared so that Existing returns the new register instead of nullptr.
    m_refused = false;
    m_host.AddLogLine(
        QStringLiteral("Założono nowy rejestr obiektów; uszkodzony zachowano jako %1.")
            .arg(QDir::toNativeSeparators(replacement.keptAs)));
    emit Opened();
}
