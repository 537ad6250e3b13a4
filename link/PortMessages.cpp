// Error texts of the serial layer.

#include "PortMessages.h"

#include <cerrno>
#include <cstring>

namespace {

QString ModemManagerBusyHint() {
    return QStringLiteral(
        "W systemie działa ModemManager: po podłączeniu przejściówki sprawdza jej port, bo moduł GSM "
        "odpowiada na polecenia modemu, i w tym czasie go zajmuje. Poczekaj chwilę i spróbuj ponownie; "
        "jeśli to nie pomoże, zatrzymaj go poleceniem: sudo systemctl stop ModemManager");
}

} // namespace

QString OpenFailureMessage(const QString& portName, int errorCode) {
    return QStringLiteral("Unable to open com port (error %1: %2): %3")
        .arg(errorCode)
        .arg(QString::fromLocal8Bit(std::strerror(errorCode)), portName);
}

QString OpenFailureExplanation(const QString& portName, int errorCode, const QString& deviceGroup,
                               bool modemManagerRuns) {
    if (portName.trimmed().isEmpty())
        return QStringLiteral("Nie wybrano portu. Wybierz z listy port, do którego podłączona jest "
                              "przejściówka modułu, albo wpisz jego nazwę (np. /dev/ttyUSB0).");
    switch (errorCode) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return QStringLiteral("Nie ma portu %1. Sprawdź, czy przejściówka USB modułu jest podłączona do "
                              "komputera, i wybierz jej port z listy; po ponownym podłączeniu port może "
                              "mieć inną nazwę (np. /dev/ttyUSB1).")
            .arg(portName);
    case EBUSY: {
        QString text = QStringLiteral("Port %1 jest zajęty przez inny program. Zamknij program, który go "
                                      "używa (np. drugie okno Velotar albo program terminala), i spróbuj "
                                      "ponownie.")
                           .arg(portName);
        if (modemManagerRuns)
            text += QStringLiteral("\n\n") + ModemManagerBusyHint();
        return text;
    }
    case EACCES:
    case EPERM:
        return QStringLiteral("Brak uprawnień do portu: dodaj swoje konto do grupy %1 "
                              "(sudo usermod -aG %1 $USER), potem wyloguj się i zaloguj ponownie.")
            .arg(deviceGroup);
    case EISDIR:
    case ENOTTY:
        return QStringLiteral("%1 nie jest portem szeregowym. Wybierz port z listy albo wpisz nazwę "
                              "urządzenia przejściówki (np. /dev/ttyUSB0).")
            .arg(portName);
    default:
        return {};
    }
}

QString LineLossReasons(bool modemManagerRuns) {
    QString text = QStringLiteral("Najczęstsze przyczyny (opis w nawiasie podaje system): przejściówka USB "
                                  "została wyjęta lub ma luźny styk, przewód do modułu jest uszkodzony "
                                  "albo moduł stracił zasilanie.");
    if (modemManagerRuns)
        text += QStringLiteral(" Po ponownym podłączeniu przejściówki port może przez chwilę zajmować "
                               "ModemManager.");
    return text;
}
