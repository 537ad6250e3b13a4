// The buttons of the tabs "Wejścia", "Wejścia specjalne" and "Wyjścia" that
// open the output-reaction and notification dialogs.

#include "Uformagl.h"

#include "GuardedAction.h"
#include "ReactionOpeners.h"
#include "UFconfigNumberWeRe.h"
#include "UfconfigWorkWeRe.h"

#include <QPushButton>

void TGlownaF::WireReactionButtons() {
    using Opener = void (TGlownaF::*)(QObject*);
    // The longer stems first: "BB_ConfigNumerSpecWe" also begins "BB_ConfigNumer".
    const std::pair<QString, Opener> stems[] = {
        {QStringLiteral("BB_ConfigNumerSpecWe"), &TGlownaF::BB_ConfigNumerSpecWe1Re1Click},
        {QStringLiteral("BB_ConfigNumerWe"), &TGlownaF::BB_ConfigNumerWe1Re1Click},
        {QStringLiteral("BBConfigWorkSpecWe"), &TGlownaF::BBConfigWorkSpecWe1Re1Click},
        {QStringLiteral("BBConfigWorkWe"), &TGlownaF::BBConfigWorkWe1Re1Click},
    };
    for (QPushButton* button : findChildren<QPushButton*>()) {
        for (const auto& [stem, opener] : stems) {
            if (!button->objectName().startsWith(stem))
                continue;
            // The opener is copied into the lambda because the stems array ends with this
            // function, while the connection lasts as long as the button.
            connect(button, &QPushButton::clicked, this,
                    [this, button, opener = opener] { (this->*opener)(button); });
            break;
        }
    }
}

// Nothing happens unless Sender is a widget and the dialog object exists; otherwise the button and
// Settings are handed to the editor behind the error boundary.
void TGlownaF::BB_ConfigNumerWe1Re1Click(QObject* Sender) {
    auto* button = qobject_cast<QWidget*>(Sender);
    if (button && FconfigNumberWeRe)
        RunGuarded(this, [&] { EditInputReaction(*FconfigNumberWeRe, *button, Settings); });
}

void TGlownaF::BB_ConfigNumerSpecWe1Re1Click(QObject* Sender) {
    auto* button = qobject_cast<QWidget*>(Sender);
    if (button && FconfigNumberWeRe)
        RunGuarded(this, [&] { EditSpecialReaction(*FconfigNumberWeRe, *button, Settings); });
}

void TGlownaF::BBConfigWorkWe1Re1Click(QObject* Sender) {
    auto* button = qobject_cast<QWidget*>(Sender);
    if (button && FConfigWorkWeRe)
        RunGuarded(this, [&] {
            // CurrentNotifyUsers runs inside the guarded call, so anything it raises is caught by
            // the same boundary as the dialog.
            EditInputNotify(*FConfigWorkWeRe, *button, CurrentNotifyUsers(*this), Settings);
        });
}

void TGlownaF::BBConfigWorkSpecWe1Re1Click(QObject* Sender) {
    auto* button = qobject_cast<QWidget*>(Sender);
    if (button && FConfigWorkWeRe)
        RunGuarded(this, [&] {
            EditSpecialNotify(*FConfigWorkWeRe, *button, CurrentNotifyUsers(*this), Settings);
        });
}
