// The catalogue's help on the controls, as tooltips.

#include "FieldTips.h"

#include "Catalogue.h"
#include "FieldControls.h"
#include "FieldHelp.h"
#include "WindowHost.h"

#include <QAbstractButton>
#include <QWidget>

namespace {

QString Help(const TFieldControl& c) {
    return QString::fromStdString(Catalogue::HelpText(*c.field, c.flag));
}

} // namespace

TFieldTips::TFieldTips(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("FieldTips"));
    for (const TFieldControl& c : WindowFieldControls()) {
        QWidget* control = m_host.ControlNamed(c.name);
        if (!control)
            continue;
        control->setToolTip(Help(c));
        ++m_explained;
        // A button of a reaction: the dialog it opens explains this reaction.
        if (!c.flag && c.field->kind == Catalogue::Kind::Flags)
            if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                const Catalogue::Field* field = c.field;
                connect(button, &QAbstractButton::pressed, this,
                        [this, field] { ExplainDialog(*field); });
            }
    }
    // The SMS centre's presets fill in the number below them.
    if (QWidget* presets = m_host.ControlNamed(QStringLiteral("CBcentrum")))
        presets->setToolTip(
            QString::fromStdString(Catalogue::HelpText(*Catalogue::FindField("sms_centre"))));
    // Until a button says otherwise, the first input's reactions.
    ExplainDialog(*Catalogue::FindField("inputs[1].reactions[1].outputs"));
    ExplainDialog(*Catalogue::FindField("inputs[1].reactions[1].notify"));
}

void TFieldTips::ExplainDialog(const Catalogue::Field& field) {
    for (const TFieldControl& c : DialogFieldControls(field))
        if (QWidget* box = m_host.ControlNamed(c.name))
            box->setToolTip(Help(c));
}
