// Names, buddies, mnemonics and the tab order of the window's controls.

#include "KeyboardAccess.h"

#include "Catalogue.h"
#include "FieldControls.h"
#include "WindowHost.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QWidget>

#include <map>
#include <vector>

namespace {

using Catalogue::Field;
using Catalogue::Flag;

// What a screen reader says for the control: its label first, then where
// it stands.
QString AccessibleName(const TFieldControl& c) {
    const Field& f = *c.field;
    const auto& groups = Catalogue::Groups();
    QStringList parts;
    if (c.flag) {
        parts << QString::fromStdString(c.flag->label);
        if (c.flag->ownLine)
            parts << QString::fromStdString(groups[std::size_t(c.flag->ownLine->group)].label);
        else
            parts << QString::fromStdString(f.label);
    } else {
        parts << QString::fromStdString(f.label);
        if (!f.place.item.empty())
            parts << QString::fromStdString(f.place.item);
        parts << QString::fromStdString(groups[std::size_t(f.place.group)].label);
    }
    parts.removeDuplicates();
    return parts.join(QStringLiteral(", "));
}

Catalogue::Tab TabOf(const TFieldControl& c) {
    const int group = c.flag && c.flag->ownLine ? c.flag->ownLine->group : c.field->place.group;
    return Catalogue::Groups()[std::size_t(group)].tab;
}

QString Plain(QString caption) {
    caption.remove(u'&');
    return caption.replace(u'\n', u' ').simplified();
}

// The labels standing beside the controls, each parent's read once with
// their captions as the installer reads them: the window has a few hundred
// controls in a few dozen groups.
class Labels {
public:
    // The label beside the control that shows the field's label ("Pin
    // karty", "Odrzuć po", "Kod załączenia:"); nullptr when the window has
    // none there or more than one.
    QLabel* Of(QWidget& control, const QString& label) {
        QLabel* found = nullptr;
        for (const auto& [text, l] : InParent(*control.parentWidget())) {
            if (text != label && text != label + u':')
                continue;
            if (found)
                return nullptr;
            found = l;
        }
        return found;
    }

private:
    const std::vector<std::pair<QString, QLabel*>>& InParent(QWidget& parent) {
        auto [at, fresh] = m_byParent.try_emplace(&parent);
        if (fresh)
            for (QLabel* l : parent.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                at->second.emplace_back(Plain(l->text()), l);
        return at->second;
    }

    std::map<QWidget*, std::vector<std::pair<QString, QLabel*>>> m_byParent;
};

// Puts "&" before the first free letter of the caption, preferring the
// starts of words; false when every letter is taken.
bool Underline(QString& caption, QSet<QChar>& taken) {
    for (const bool wordStart : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i].toLower();
            if (c < u'a' || c > u'z' || taken.contains(c))
                continue;
            if (wordStart && i > 0 && caption[i - 1].isLetter())
                continue;
            taken.insert(c);
            caption.insert(i, u'&');
            return true;
        }
    }
    return false;
}

} // namespace

TKeyboardAccess::TKeyboardAccess(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("KeyboardAccess"));

    struct Placed {
        QWidget* control;
        QWidget* captioned; // the label or the check box that may get a mnemonic
        QString caption;
    };
    std::map<Catalogue::Tab, std::vector<Placed>> tabs;
    Labels labels;
    for (const TFieldControl& c : WindowFieldControls()) {
        QWidget* control = m_host.ControlNamed(c.name);
        if (!control)
            continue;
        control->setAccessibleName(AccessibleName(c));
        ++m_named;
        Placed placed{control, nullptr, {}};
        if (auto* box = qobject_cast<QAbstractButton*>(control); box && box->isCheckable()) {
            placed.captioned = box;
            placed.caption = Plain(box->text());
        } else if (!c.flag) {
            const QString label = QString::fromStdString(c.field->label);
            if (QLabel* l = labels.Of(*control, label)) {
                l->setBuddy(control);
                ++m_buddies;
                placed.captioned = l;
                placed.caption = Plain(l->text());
            }
        }
        tabs[TabOf(c)].push_back(placed);
        // The SMS centre's presets stand right after the PIN, above the number.
        if (c.field->key == "pin")
            if (QWidget* presets = m_host.ControlNamed(QStringLiteral("CBcentrum"))) {
                presets->setAccessibleName(QStringLiteral("centrum sms, podstawowe"));
                ++m_named;
                QLabel* l = labels.Of(*presets, QStringLiteral("centrum sms"));
                if (l) {
                    l->setBuddy(presets);
                    ++m_buddies;
                }
                tabs[Catalogue::Tab::Basic].push_back(
                    {presets, l, l ? Plain(l->text()) : QString()});
            }
    }
    // The notification dialog's boxes have no caption of their own: the
    // user's name stands beside them.
    for (const TFieldControl& c :
         DialogFieldControls(*Catalogue::FindField("inputs[1].reactions[1].notify")))
        if (QWidget* box = m_host.ControlNamed(c.name)) {
            box->setAccessibleName(QString::fromStdString(c.flag->label));
            ++m_named;
        }
    // F10 opens the first menu, as on most desktops; every command of the
    // menus is then a few arrow keys away.
    m_host.AddMenuKey(QKeySequence(Qt::Key_F10));
    if (QWidget* port = m_host.ControlNamed(QStringLiteral("CBcom"))) {
        port->setAccessibleName(QStringLiteral("Port szeregowy"));
        ++m_named;
    }

    for (auto& [tab, placed] : tabs) {
        // Tab order: each control after the one before it in reading order.
        for (std::size_t i = 1; i < placed.size(); ++i)
            QWidget::setTabOrder(placed[i - 1].control, placed[i].control);
        // Mnemonics only where the caption is the only one of its kind on
        // the tab ("tel." stands in four blocks: none of them gets one).
        std::map<QString, int> count;
        for (const Placed& p : placed)
            if (p.captioned)
                ++count[p.caption];
        QSet<QChar> taken;
        for (const Placed& p : placed) {
            if (!p.captioned || count[p.caption] != 1)
                continue;
            // Underlined in the caption as it is shown: a caption broken
            // over two lines keeps its break, and so the room it was given.
            auto* label = qobject_cast<QLabel*>(p.captioned);
            auto* button = qobject_cast<QAbstractButton*>(p.captioned);
            if (!label && !button)
                continue;
            QString caption = label ? label->text() : button->text();
            if (!Underline(caption, taken))
                continue;
            if (label)
                label->setText(caption);
            else
                button->setText(caption);
            ++m_mnemonics;
        }
    }
}
