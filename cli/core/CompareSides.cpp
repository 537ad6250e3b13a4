// Comparing two configurations, either of them a module's.

#include "CompareSides.h"

#include "CliExit.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "Differences.h"
#include "ModuleSession.h"
#include "PortMessages.h"
#include "RegisterSentences.h"

using RegisterSentences::Quoted;

namespace {

const QString PortPrefix = QStringLiteral("port:");

} // namespace

std::optional<CompareSide> SideNamed(CliOutput& output, const QString& text) {
    CompareSide side{text, {}, std::nullopt};
    if (!text.startsWith(PortPrefix))
        return side;
    side.portName = text.mid(PortPrefix.size());
    if (side.portName.isEmpty()) {
        output.Error(
            QStringLiteral("velotar-cli: %1: po port: podaj port modułu, np. port:%2")
                .arg(Quoted(text), ExamplePortName()));
        return std::nullopt;
    }
    return side;
}

bool ReadModuleSides(ModuleSession& session, CompareSides& sides) {
    // A module holds no names or notes and not every byte of the record,
    // and some fields do not come back quite as they went in (an empty
    // access code comes back as four zero characters). Against a
    // configuration at hand, the module is unpacked over it and it stands
    // as the module would give it back, as the check after programming
    // compares them: only what the module really holds otherwise can differ.
    for (std::size_t i = 0; i < sides.size(); ++i) {
        CompareSide& side = sides[i];
        if (side.portName.isEmpty())
            continue;
        const std::optional<TDeviceImage> image = session.ReadImage(side.portName);
        if (!image)
            return false;
        CompareSide& other = sides[1 - i];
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
    return true;
}

int PrintDifferences(CliOutput& output, const CompareSides& sides) {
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

int CompareNamed(CliOutput& output, const QStringList& names, const LoadSide& load) {
    CompareSides sides;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        std::optional<CompareSide> side = SideNamed(output, names.at(qsizetype(i)));
        if (!side)
            return ExitBadInput;
        sides[i] = *side;
    }
    for (CompareSide& side : sides) {
        if (!side.portName.isEmpty())
            continue;
        side.configuration = load(side);
        if (!side.configuration)
            return ExitBadInput;
    }
    ModuleSession session(output);
    if (!ReadModuleSides(session, sides))
        return ExitLineFailed;
    return PrintDifferences(output, sides);
}
