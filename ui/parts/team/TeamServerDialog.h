#pragma once
// "Serwer rejestru zespołu": the team's server as the installer writes it
// (a libpq connection string, a URI or "service=firma"), its password, what
// the last sync did, and a way to stop syncing. The dialog only reads what
// was typed; the caller keeps the server in the register and the password
// in the desktop's keyring. A password typed inside the connection is taken
// out of it: the register never remembers one.

#include "RegisterRecords.h"
#include "RowCopies.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TTeamServerDialog final : public QDialog {
    Q_OBJECT
public:
    // link: what the register knows of its server now; password: the one
    // the keyring holds for it; keyringProblem: why the keyring could not
    // be read (then a password typed works until the program closes).
    TTeamServerDialog(const TeamLink& link, const QString& password, const QString& keyringProblem,
                      QWidget* parent = nullptr);

    enum class Choice { Save, Disconnect };
    Choice Chosen() const { return m_choice; }
    // After Save: the connection without a password, and the password.
    const QString& Server() const { return m_server; }
    const QString& Password() const { return m_password; }

    QLineEdit* ConnectionField() const { return m_connection; }
    QLineEdit* PasswordField() const { return m_passwordField; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* DisconnectButton() const { return m_disconnect; }

private:
    void SaveClick();

    QLineEdit* m_connection = nullptr;
    QLineEdit* m_passwordField = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_disconnect = nullptr;
    Choice m_choice = Choice::Save;
    QString m_server;
    QString m_password;
};
