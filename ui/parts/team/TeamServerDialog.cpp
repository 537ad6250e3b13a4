// The dialog of the team's server.

#include "TeamServerDialog.h"

#include "ServerConnection.h"
#include "SyncSentences.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty server means nothing syncs. Otherwise the sentence shows the last sync and the number
// of changes still waiting to be sent.
QString LastSync(const TeamLink& link) {
    if (link.server.isEmpty())
        return QStringLiteral("Rejestr jest tylko na tym komputerze.");
    return QStringLiteral("Ostatnia synchronizacja: %1; czeka na wysłanie: %2.")
        .arg(SyncSentences::LastSync(link.lastSync), QString::number(link.waiting));
}

} // namespace

// The fields start with the register's current server and the keyring's password. m_problem first
// shows the keyring's trouble and is reused later by SaveClick for connection errors.
TTeamServerDialog::TTeamServerDialog(const TeamLink& link, const QString& password,
                                     const QString& keyringProblem, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TeamServerDialog"));
    setWindowTitle(QStringLiteral("Serwer rejestru zespołu"));
    m_connection = new QLineEdit(link.server, this);
    m_connection->setObjectName(QStringLiteral("ServerConnection"));
    m_connection->setPlaceholderText(
        QStringLiteral("host=rejestr.firma.pl dbname=velotar user=jan sslmode=verify-full"));
    m_connection->setToolTip(QStringLiteral(
        "Połączenie z serwerem PostgreSQL firmy: parametry libpq (klucz=wartość), adres "
        "postgresql://… albo nazwa usługi (service=firma)."));
    m_passwordField = new QLineEdit(password, this);
    m_passwordField->setObjectName(QStringLiteral("ServerPassword"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_passwordField->setToolTip(QStringLiteral(
        "Trzymane w pęku kluczy pulpitu, nigdy w plikach programu. Puste: hasło z ~/.pgpass "
        "albo certyfikat."));
    auto* state = new QLabel(LastSync(link), this);
    state->setObjectName(QStringLiteral("ServerState"));
    m_problem = new QLabel(keyringProblem, this);
    m_problem->setObjectName(QStringLiteral("ServerProblem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00000"));
    // The label stays hidden when the keyring answered with no problem.
    m_problem->setVisible(!keyringProblem.isEmpty());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Połączenie:"), m_connection);
    form->addRow(QStringLiteral("&Hasło:"), m_passwordField);

    auto* buttons = new QDialogButtonBox(this);
    // Save's click goes only to SaveClick, and buttons' accepted signal is never connected. The
    // dialog therefore closes on Save only after the connection parses.
    m_save = buttons->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("ServerSave"));
    m_save->setDefault(true);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    m_disconnect =
        buttons->addButton(QStringLiteral("Odłącz od serwera"), QDialogButtonBox::DestructiveRole);
    m_disconnect->setObjectName(QStringLiteral("ServerDisconnect"));
    // Disconnecting only makes sense once a server is set, so the button is hidden for a register
    // kept only on this computer.
    m_disconnect->setVisible(!link.server.isEmpty());
    m_disconnect->setToolTip(QStringLiteral(
        "Rejestr zostaje na tym komputerze; nic nie znika z serwera ani z rejestru."));
    connect(m_save, &QPushButton::clicked, this, &TTeamServerDialog::SaveClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Disconnect accepts without touching m_server or m_password. Callers tell the two outcomes
    // apart by Chosen(), not by the dialog's result.
    connect(m_disconnect, &QPushButton::clicked, this, [this] {
        m_choice = Choice::Disconnect;
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(state);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    // Only the width is fixed; the height follows whatever the layout needs.
    resize(560, sizeHint().height());
}

// If the text does not parse, the parser's message is shown and focus returns to the connection.
// The dialog then stays open and m_choice is left unchanged.
void TTeamServerDialog::SaveClick() {
    const QString typed = m_connection->text().trimmed();
    ServerResult<ServerConnection::Parameters> parameters = ServerConnection::Parse(typed);
    if (!parameters) {
        m_problem->setText(QString::fromStdString(parameters.error()));
        m_problem->show();
        m_connection->setFocus();
        return;
    }
    m_choice = Choice::Save;
    // Only the connection without its password is handed back, so the register never stores one.
    m_server = ServerConnection::WithoutPassword(*parameters);
    // A password written into the connection is the newest one given.
    const QString carried = ServerConnection::Value(*parameters, QStringLiteral("password"));
    // For example, "host=a password=x" with "y" in the password field gives m_password "x"; with
    // no password in the connection, the field's text is used, even if it is empty.
    m_password = carried.isEmpty() ? m_passwordField->text() : carried;
    accept();
}
