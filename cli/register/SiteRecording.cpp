// Recording transfers as versions of a site.

#include "SiteRecording.h"

#include "CliExit.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "ModuleRecognition.h"
#include "PortTools.h"
#include "ProgramModule.h"
#include "RegisterSentences.h"
#include "TComPort.h"

#include <cstring>

namespace {

// The version's line: the device as opened, and the serial number of the
// USB adapter behind it, which tells two alike adapters apart.
VersionInput AtPort(VersionEvent event, const Configuration& configuration,
                    const QString& portName) {
    VersionInput input;
    input.event = event;
    input.configuration = configuration;
    input.port = TComPort::DevicePath(portName);
    input.adapterSerial = PortInfoOf(input.port).serialNumber;
    return input;
}

// The recording, said; false when it failed.
bool RecordAndSay(SiteTarget& target, CliOutput& output, const VersionInput& input) {
    RegisterResult<VersionEntry> recorded = target.reg->RecordVersion(target.site.number, input);
    if (!recorded) {
        SayRegisterFailure(output, recorded.failure());
        return false;
    }
    output.Result(RegisterSentences::Recorded(target.site, *recorded));
    return true;
}

// A read as the installer wrote the version the module holds. Without the
// names a read would differ from the version programmed in every name, which
// the module never held. And the module does not give back every value as it
// went in (an empty access code comes back as four zero characters): when it
// gives back exactly what the version would, the read is that version's
// settings, so the history shows no change that nobody made.
void TakeFromVersion(Configuration& read, bool notesGiven, const Configuration& version,
                     const TDeviceImage& image) {
    if (!notesGiven)
        read.notes = version.notes;
    TDeviceImage packed{};
    SettingsToImage(version.settings, packed);
    TSettings fromVersion{};
    TSettings fromModule{};
    ImageToSettings(packed, fromVersion);
    ImageToSettings(image, fromModule);
    if (std::memcmp(&fromVersion, &fromModule, sizeof fromModule) == 0)
        read.settings = version.settings;
}

} // namespace

void RecordProgramming(SiteTarget& target, CliOutput& output, const QString& portName,
                       const Configuration& programmed, const ModuleOutcome& outcome) {
    if (!outcome.Event) {
        output.Warning(QStringLiteral("Nic nie zapisano w rejestrze: moduł nie był programowany."));
        return;
    }
    VersionInput input = AtPort(*outcome.Event, programmed, portName);
    input.moduleImage = outcome.ModuleImage;
    input.check = outcome.Check;
    if (RecordAndSay(target, output, input) || *outcome.Event == VersionEvent::ProgramFailed)
        return;
    output.Error(QStringLiteral("Moduł jest zaprogramowany, ale rejestr tego nie zapisał. Gdy "
                                "rejestr znów przyjmie zapis, zapisz w nim, co moduł zawiera: "
                                "velotar-cli read --site %1 --port %2 -o PLIK.zmk")
                     .arg(QString::number(target.site.number), portName));
}

RecognisedRead RecogniseRead(SiteTarget& target, CliOutput& output, const QString& portName,
                             Configuration& read, bool notesGiven, const TDeviceImage& image) {
    // Recognised before the read is recorded: afterwards it would match itself.
    RecognisedRead recognised;
    recognised.exit = ExitDone;
    RegisterResult<SiteRecognition> recognition =
        RecogniseForSite(*target.reg, target.site.number, image);
    if (!recognition) {
        SayRegisterFailure(output, recognition.failure());
    } else {
        output.Result(recognition->sentence);
        if (recognition->result == SiteRecognition::Result::DiffersFromLatest) {
            recognised.exit = ExitDifferences;
            QString text = FromUtf8(Catalogue::VerificationText(
                recognition->differences,
                QStringLiteral("wersja %1").arg(recognition->version->number).toStdString(),
                "moduł"));
            output.Result(text.chopped(text.endsWith(u'\n') ? 1 : 0));
        }
        if (recognition->version)
            if (RegisterResult<StoredVersion> version =
                    target.reg->Version(target.site.number, recognition->version->number))
                TakeFromVersion(read, notesGiven, version->configuration, image);
        recognised.recognition = *recognition;
    }
    recognised.input = AtPort(VersionEvent::ReadFromModule, read, portName);
    recognised.input.moduleImage = image;
    return recognised;
}

int RecordRead(SiteTarget& target, CliOutput& output, const QString& portName, Configuration& read,
               bool notesGiven, const TDeviceImage& image) {
    const RecognisedRead recognised =
        RecogniseRead(target, output, portName, read, notesGiven, image);
    RecordAndSay(target, output, recognised.input);
    return recognised.exit;
}
