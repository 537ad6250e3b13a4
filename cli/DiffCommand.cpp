// velotar-cli diff: two configurations, from files or read from modules,
// compared field by field in words.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "Differences.h"
#include "ModuleSession.h"

#include <array>
#include <optional>

namespace {

const QString PortPrefix = QStringLiteral("port:");

struct Side {
    QString name;     // as typed
    QString portName; // empty for a file
    std::optional<Configuration> configuration;
};

} // namespace

int RunDiff(const CliRequest& request, CliOutput& output) {
    std::array<Side, 2> sides;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Side& side = sides[i];
        side.name = request.Arguments.at(qsizetype(i));
        if (side.name.startsWith(PortPrefix)) {
            side.portName = side.name.mid(PortPrefix.size());
            if (side.portName.isEmpty()) {
                output.Error(
                    QStringLiteral(
                        "velotar-cli: „%1”: po port: podaj port modułu, np. port:/dev/ttyUSB0")
                        .arg(side.name));
                return ExitBadInput;
            }
        }
    }
    // Files first: a bad one is refused before any port is opened.
    for (Side& side : sides) {
        if (!side.portName.isEmpty())
            continue;
        side.configuration = LoadInput(request, output, side.name);
        if (!side.configuration)
            return ExitBadInput;
    }
    // A module holds no names or notes and not every byte of the record,
    // and some fields do not come back quite as they went in (an empty
    // access code comes back as four zero characters). Against a file, the
    // module is unpacked over the file and the file stands as the module
    // would give it back, as the check after programming compares them: only
    // what the module really holds otherwise can differ.
    ModuleSession session(output);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Side& side = sides[i];
        if (side.portName.isEmpty())
            continue;
        const std::optional<TDeviceImage> image = session.ReadImage(side.portName);
        if (!image)
            return ExitLineFailed;
        Side& other = sides[1 - i];
        if (!other.portName.isEmpty()) {
            side.configuration = Configuration::FromModule(*image);
            continue;
        }
        const Configuration file = *other.configuration;
        TDeviceImage sent{};
        SettingsToImage(file.settings, sent);
        other.configuration = ConfigurationFromImage(sent, file);
        side.configuration = ConfigurationFromImage(*image, file);
    }

    const auto differences =
        Catalogue::DifferencesOf(*sides[0].configuration, *sides[1].configuration);
    if (differences.empty()) {
        output.Result(QStringLiteral("Bez różnic."));
        return ExitDone;
    }
    QString text = FromUtf8(Catalogue::DifferencesText(differences, sides[0].name.toStdString(),
                                                       sides[1].name.toStdString()));
    if (text.endsWith(u'\n'))
        text.chop(1);
    output.Result(text);
    output.Result(QStringLiteral("Różnic: %1.").arg(differences.size()));
    return ExitDifferences;
}
