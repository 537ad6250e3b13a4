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

// What each system says where the explanations differ. Linux speaks of
// device files, the device's group and ModemManager; Windows of COM numbers,
// Device Manager and the one program that may hold a port.
struct SystemHints {
    const char* examplePort;   // a port name as the installer would type it
    const char* renamedPort;   // after "po ponownym podłączeniu port może mieć "
    const char* busyPort;      // added to the port-in-use sentence ("" for nothing)
    const char* lineLossAfter; // added to the common reasons of a lost line
};

const SystemHints& HintsOf(PortSystemKind system) {
    static const SystemHints linux{"/dev/ttyUSB0", "inną nazwę (np. /dev/ttyUSB1).", "", ""};
    static const SystemHints windows{
        "COM3",
        "inny numer (np. COM4): sprawdź go w Menedżerze urządzeń, w gałęzi „Porty (COM i LPT)”.",
        " Windows pozwala używać portu COM tylko jednemu programowi naraz.",
        " Po ponownym podłączeniu przejściówka może dostać inny numer portu COM: sprawdź go w "
        "Menedżerze urządzeń."};
    return system == PortSystemKind::Windows ? windows : linux;
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A permission refused on Windows is not a matter of groups: the port is
// held, or its driver refuses.
QString WindowsAccessHint(const QString& portName) {
    return QStringLiteral("Brak dostępu do portu %1. Zamknij inne programy, które mogą go używać, "
                          "a jeśli to nie pomoże, sprawdź w Menedżerze urządzeń, czy przejściówka "
                          "działa poprawnie.")
        .arg(portName);
}

} // namespace

PortSystemKind ThisPortSystem() {
#ifdef Q_OS_WIN
    return PortSystemKind::Windows;
#else
    return PortSystemKind::Linux;
#endif
}

int OpenErrorOfWindowsError(unsigned long windowsError) {
    switch (windowsError) {
    case 2:   // ERROR_FILE_NOT_FOUND
    case 3:   // ERROR_PATH_NOT_FOUND
    case 123: // ERROR_INVALID_NAME
        return ENOENT;
    case 5:  // ERROR_ACCESS_DENIED: Windows' answer for a port another program holds
    case 32: // ERROR_SHARING_VIOLATION
        return EBUSY;
    case 21:   // ERROR_NOT_READY
    case 31:   // ERROR_GEN_FAILURE: the adapter is going
    case 1167: // ERROR_DEVICE_NOT_CONNECTED
        return ENODEV;
    case 1: // ERROR_INVALID_FUNCTION: the device takes no line settings
        return ENOTTY;
    default:
        return EIO;
    }
}

QString ExamplePortName(PortSystemKind system) {
    return Text(HintsOf(system).examplePort);
}

QString WriteTimeoutReason() {
    return QStringLiteral("przekroczony czas zapisu");
}

QString OpenFailureMessage(const QString& portName, int errorCode) {
    return QStringLiteral("Unable to open com port (error %1: %2): %3")
        .arg(errorCode)
        .arg(QString::fromLocal8Bit(std::strerror(errorCode)), portName);
}

QString OpenFailureExplanation(const QString& portName, int errorCode, const QString& deviceGroup,
                               bool modemManagerRuns) {
    return OpenFailureExplanation(ThisPortSystem(), portName, errorCode, deviceGroup,
                                  modemManagerRuns);
}

QString OpenFailureExplanation(PortSystemKind system, const QString& portName, int errorCode,
                               const QString& deviceGroup, bool modemManagerRuns) {
    const SystemHints& hints = HintsOf(system);
    if (portName.trimmed().isEmpty())
        return QStringLiteral("Nie wybrano portu. Wybierz z listy port, do którego podłączona jest "
                              "przejściówka modułu, albo wpisz jego nazwę (np. %1).")
            .arg(ExamplePortName(system));
    switch (errorCode) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return QStringLiteral(
                   "Nie ma portu %1. Sprawdź, czy przejściówka USB modułu jest podłączona do "
                   "komputera, i wybierz jej port z listy; po ponownym podłączeniu port może "
                   "mieć %2")
            .arg(portName, Text(hints.renamedPort));
    case EBUSY: {
        QString text =
            QStringLiteral("Port %1 jest zajęty przez inny program. Zamknij program, który go "
                           "używa (np. drugie okno Velotar albo program terminala), i spróbuj "
                           "ponownie.")
                .arg(portName) +
            Text(hints.busyPort);
        if (modemManagerRuns && system == PortSystemKind::Linux)
            text += QStringLiteral("\n\n") + ModemManagerBusyHint();
        return text;
    }
    case EACCES:
    case EPERM:
        if (system == PortSystemKind::Windows)
            return WindowsAccessHint(portName);
        return QStringLiteral("Brak uprawnień do portu: dodaj swoje konto do grupy %1 "
                              "(sudo usermod -aG %1 $USER), potem wyloguj się i zaloguj ponownie.")
            .arg(deviceGroup);
    case EISDIR:
    case ENOTTY:
        return QStringLiteral(
                   "%1 nie jest portem szeregowym. Wybierz port z listy albo wpisz nazwę "
                   "urządzenia przejściówki (np. %2).")
            .arg(portName, ExamplePortName(system));
    default:
        return {};
    }
}

QString LineLossReasons(bool modemManagerRuns) {
    return LineLossReasons(ThisPortSystem(), modemManagerRuns);
}

QString LineLossReasons(PortSystemKind system, bool modemManagerRuns) {
    QString text =
        QStringLiteral("Najczęstsze przyczyny (opis w nawiasie podaje system): przejściówka USB "
                       "została wyjęta lub ma luźny styk, przewód do modułu jest uszkodzony "
                       "albo moduł stracił zasilanie.") +
        Text(HintsOf(system).lineLossAfter);
    if (modemManagerRuns && system == PortSystemKind::Linux)
        text += QStringLiteral(" Po ponownym podłączeniu przejściówki port może przez chwilę zajmować "
                               "ModemManager.");
    return text;
}
