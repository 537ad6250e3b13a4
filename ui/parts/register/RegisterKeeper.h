#pragma once
// The window's way to the register of sites. The register is opened only
// when the installer uses it or its file is already there, so a window that
// never uses it leaves no file behind; and never before the window is on
// screen (the part asks once the program's start has painted it).
//
// A damaged register is never written to: the installer reads a message
// naming the file and may start a new register, the damaged one kept beside
// it renamed with the date; otherwise the window works on without one. A
// register of a newer Velotar (or one this account may not write) is read
// but not written, and the log says so.

#include <QObject>
#include <QString>

#include <memory>

class LocalRegister;
class QWidget;
class TWindowHost;
struct RegisterError;

class TRegisterKeeper final : public QObject {
    Q_OBJECT
public:
    explicit TRegisterKeeper(TWindowHost& host);
    ~TRegisterKeeper() override;

    // The register when it is open or its file is there and opens; nullptr
    // otherwise. A damaged register is offered for replacement once.
    LocalRegister* Existing();
    // The register, made when there is none; nullptr when it cannot be
    // opened (the installer has been told why).
    LocalRegister* Needed();

signals:
    // A register has been opened (or a new one put in place of a damaged
    // one): whatever shows its contents reads them again.
    void Opened();

private:
    LocalRegister* OpenRegister();
    void OfferNewRegister(const RegisterError& error);
    void ReplaceDamaged();

    TWindowHost& m_host;
    std::unique_ptr<LocalRegister> m_register;
    // The damaged register was refused: asked about again only when the
    // installer asks for the register himself.
    bool m_refused = false;
    bool m_asking = false; // the question about a damaged register is open
};
