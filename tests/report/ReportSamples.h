#pragma once
// Configurations that push the report's layout to its limits, made over the
// catalogue so that a field added later is pushed too.

#include "Catalogue.h"
#include "FieldValue.h"
#include "SampleConfigurations.h"

#include <stdexcept>

namespace ReportSamples {

inline void Require(const Status& status) {
    if (!status)
        throw std::logic_error(status.error());
}

// Every text as long as its record holds, in the widest letters and with no
// space to wrap at; every flag on (inactive reactions aside, which would
// hide the rest); every number at 255.
inline Configuration Widest() {
    Configuration c = Configuration::Defaults();
    for (const Catalogue::Field& field : Catalogue::Fields()) {
        switch (field.kind) {
        case Catalogue::Kind::Text:
            Require(Catalogue::SetText(c, field, Samples::Exactly("WŻ", field.capacity)));
            break;
        case Catalogue::Kind::Number:
            Require(Catalogue::SetNumber(c, field, 255));
            break;
        case Catalogue::Kind::Code:
            Require(Catalogue::SetCode(c, field, "WW"));
            break;
        case Catalogue::Kind::Flags: {
            std::vector<std::string> names;
            for (const Catalogue::Flag& flag : field.flags)
                if (flag.name != "inactive")
                    names.push_back(flag.name);
            Require(Catalogue::SetFlags(c, field, names));
            break;
        }
        case Catalogue::Kind::Reserved:
            break;
        }
    }
    return c;
}

// Notes made of short lines, as many as the 250 characters hold.
inline Configuration ShortLines() {
    Configuration c = Samples::FullConfiguration();
    for (int k = 1; k <= 4; ++k)
        Samples::Set(c, "users[" + std::to_string(k) + "].notes=" + Samples::Exactly("x\r\n", 250));
    return c;
}

} // namespace ReportSamples
