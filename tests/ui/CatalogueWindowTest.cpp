// The settings catalogue against the window as it is built: the listing,
// the report, the documents and the command line name each field and
// check its values by the catalogue, the installer types into the window.
// Each test walks every field of the catalogue and finds its control by the
// names the window gives its controls; a field the window shows under
// another label, with other limits or other rules fails here.

#include "WindowFixture.h"

#include "Catalogue.h"
#include "TMemo.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include <algorithm>
#include <bit>
#include <map>
#include <set>

namespace {

using Catalogue::Field;
using Catalogue::Kind;

// The control of a field, by the names of the window's families; empty when
// the window has none (reserved bytes, the reaction byte of an output's
// confirmation, the option bits shown as boxes in several groups). An
// unknown key fails: a new field needs its control named here.
QString ControlOf(const Field& f) {
    static const QRegularExpression indexed(
        QStringLiteral(R"(^(\w+)\[(\d)\]\.(?:reactions\[(\d)\]\.)?(\w+)$)"));
    const QString key = QString::fromStdString(f.key);
    if (const QRegularExpressionMatch m = indexed.match(key); m.hasMatch()) {
        const QString family = m.captured(1), n = m.captured(2), r = m.captured(3);
        const QString part = m.captured(4);
        if (family == u"users")
            return QStringLiteral("%1%2").arg(part == u"phone"  ? QStringLiteral("Enruser")
                                              : part == u"name" ? QStringLiteral("Eosoba")
                                                                : QStringLiteral("Muser"),
                                              n);
        if (family == u"outputs")
            return (part == u"on_code"    ? QStringLiteral("EZalWy")
                    : part == u"off_code" ? QStringLiteral("EwylWy")
                                          : QStringLiteral("SEWy_offTimer")) +
                   n;
        // The special inputs' controls carry "Spec" in their names.
        const QString specialMark = family == u"special" ? QStringLiteral("Spec") : QString();
        if (part == u"reaction_time")
            return QStringLiteral("SEtimerPod") + n;
        if (part == u"lock_time")
            return QStringLiteral("SEtimerTorBuf") + n;
        if (part == u"sms_text")
            return QStringLiteral("ET%1SMS_We%2_Re%3").arg(specialMark, n, r);
        if (part == u"notify")
            return QStringLiteral("BBConfigWork%1We%2Re%3").arg(specialMark, n, r);
        if (part == u"outputs") // the output confirmations have no such button
            return specialMark.isEmpty() || n.toInt() > 2
                       ? QStringLiteral("BB_ConfigNumer%1We%2Re%3").arg(specialMark, n, r)
                       : QString();
    }
    static const std::map<std::string, const char*> single = {
        {"pin", "EPin"},
        {"sms_centre", "Ecsms"},
        {"sms_confirm_time", "SEInNONCSTAT18"},
        {"sms_send_attempts", "SEInONstat916"},
        {"report_period", "SEtestokr"},
        {"sms_access_code", "EPINMOD"},
        {"calling_time", "SEcallingTimer"},
        {"reject_time", "SECALL_TIMER"},
        {"arming_time", "SE1190"},
        {"input_delay_time", "SE1191"},
        {"siren_time", "SE1192"},
        {"clip_user", "GroupBox8"}, // a flag byte: its group of check boxes
        {"clip_unknown", "GroupBox9"},
        {"options", ""},
        {"reserved13", ""},
        {"reserved40", ""},
        {"reserved85", ""},
    };
    const auto it = single.find(f.key);
    if (it == single.end()) {
        ADD_FAILURE() << "no control named for the field " << f.key;
        return {};
    }
    return QString::fromLatin1(it->second);
}

// The check box of one bit of a flag byte on the main window; empty when
// the bit has one only in a reaction dialog.
QString BoxOf(const Field& f, Byte mask) {
    const int bit = std::countr_zero(unsigned(mask));
    if (f.key == "clip_user")
        return QStringLiteral("ChbClipVerif%1").arg(bit);
    if (f.key == "clip_unknown")
        return QStringLiteral("ChBClipNotVerif%1").arg(bit);
    if (f.key == "options")
        return QStringLiteral("ChBFlags_%1").arg(bit);
    if (f.key == "special[5].reactions[2].outputs" && mask == 0x01)
        return QStringLiteral("CHB_funkcjaczaswy");
    return {};
}

QString Normal(QString s) {
    return s.replace(u'\n', u' ').simplified();
}

// What the window shows as text: a label, a check box's caption, a group's title.
QString ShownText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return Normal(l->text());
    if (auto* c = qobject_cast<const QCheckBox*>(w))
        return Normal(c->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return Normal(g->title());
    return {};
}

// The grid the widget sits in, nested layouts searched too.
QGridLayout* GridHolding(QLayout* layout, QWidget* w) {
    if (!layout)
        return nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(layout); grid && grid->indexOf(w) >= 0)
        return grid;
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* found = GridHolding(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// The texts that name a control: in its row of a grid and above it in its
// column (a column's header), or else everything in its box; and the
// titles of the groups around it.
QStringList NamesOf(QWidget* control) {
    QStringList texts;
    QWidget* parent = control->parentWidget();
    if (QGridLayout* grid = GridHolding(parent->layout(), control)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(control), &row, &column, &rows, &columns);
        for (int i = 0; i < grid->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &c, &rs, &cs);
            const bool sameRow = r <= row && row < r + rs;
            const bool header = r < row && c <= column && column < c + cs;
            if (QWidget* w = grid->itemAt(i)->widget(); w && (sameRow || header))
                texts << ShownText(w);
        }
    } else {
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            texts << ShownText(w);
    }
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(w))
            texts << ShownText(g);
    texts.removeAll(QString());
    return texts;
}

// The label as the window writes it: alone, or followed by a colon, "na:"
// or the unit in brackets ("Czas reakcji  [ x 0,1s]").
bool Names(const QStringList& texts, const QString& label) {
    const QRegularExpression form(QStringLiteral(R"(^%1(:| na:|\.? ?\[[^\]]*\])?$)")
                                      .arg(QRegularExpression::escape(Normal(label))));
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return form.match(t).hasMatch(); });
}

// "× 0,1 s" and "[ x 0,1s]" alike.
QString UnitForm(QString s) {
    return s.replace(QStringLiteral("×"), QStringLiteral("x")).remove(u' ');
}

bool ShowsUnit(const QStringList& texts, const QString& unit) {
    const QString wanted = u'[' + UnitForm(unit) + u']';
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& t) { return UnitForm(t).contains(wanted); });
}

// Fields the catalogue names in words of its own, for the listing and the
// report, where the window gives the control no label of that name.
const std::set<std::string> OwnWords = {
    "report_period",                  // the window: "Przyślij raport co" [spin] "[h]"
    "special[1].reactions[1].notify", // the confirmations' column reads "Komunikat SMS gdy:"
    "special[1].reactions[2].notify",
    "special[2].reactions[1].notify",
    "special[2].reactions[2].notify",
};

class CatalogueWindow : public WindowTest {
protected:
    QWidget* ControlFor(const Field& f) const {
        const QString name = ControlOf(f);
        return name.isEmpty() ? nullptr : Found<QWidget>(name);
    }

    // The caption of the tab the widget is on.
    QString TabOf(QWidget* w) const {
        for (; w; w = w->parentWidget())
            if (const int i = window->PageControl2->indexOf(w); i >= 0)
                return window->PageControl2->tabText(i);
        return {};
    }

    // Each group's label on the window: a group box around the control, or
    // a label of the control's tab page (a row of inputs, a user's block).
    bool ShowsGroup(QWidget* control, const std::string& label) const {
        for (QWidget* w = control; w; w = w->parentWidget())
            if (auto* g = qobject_cast<QGroupBox*>(w);
                g && Normal(g->title()) == QString::fromStdString(label))
                return true;
        QWidget* page = control;
        while (page && window->PageControl2->indexOf(page) < 0)
            page = page->parentWidget();
        if (!page)
            return false;
        for (QLabel* l : page->findChildren<QLabel*>())
            if (Normal(l->text()) == QString::fromStdString(label))
                return true;
        return false;
    }

    // Every check box of a flag byte that the main window shows, by mask.
    std::vector<std::pair<Byte, QCheckBox*>> Boxes(const Field& f) const {
        std::vector<std::pair<Byte, QCheckBox*>> boxes;
        for (const Catalogue::Flag& flag : f.flags)
            if (const QString name = BoxOf(f, flag.mask); !name.isEmpty())
                boxes.emplace_back(flag.mask, Check(name));
        return boxes;
    }
};

TEST_F(CatalogueWindow, EveryFieldShownStandsOnItsTabInItsGroupUnderItsLabel) {
    for (const Field& f : Catalogue::Fields()) {
        SCOPED_TRACE(f.key);
        QWidget* control = ControlFor(f);
        if (!control) {
            EXPECT_FALSE(f.seen) << "the window shows no control for it";
            continue;
        }
        EXPECT_EQ(!control->isHidden(), f.seen);
        if (!f.seen)
            continue;
        const Catalogue::Group& group = Catalogue::Groups()[std::size_t(f.place.group)];
        EXPECT_EQ(TabOf(control),
                  QString::fromStdString(std::string(Catalogue::TabLabel(group.tab))));
        EXPECT_TRUE(ShowsGroup(control, group.label)) << group.label;
        const QStringList names = NamesOf(control);
        const std::string among = " among: " + names.join(u'|').toStdString();
        if (!OwnWords.count(f.key)) {
            EXPECT_TRUE(Names(names, QString::fromStdString(f.label))) << f.label << among;
        }
        if (!f.unit.empty()) {
            EXPECT_TRUE(ShowsUnit(names, QString::fromStdString(f.unit))) << f.unit << among;
        }
        // A reaction's row names the edge: the button's caption.
        if (auto* button = qobject_cast<QPushButton*>(control);
            button && f.key.ends_with(".outputs")) {
            EXPECT_EQ(button->text(), QString::fromStdString(f.place.item));
        }
    }
}

// A spin field holds every value of its field's range and nothing beyond
// it: a value set above the upper limit reads back as the upper limit, one
// below the lower limit as the lower limit, and a number above the upper
// limit cannot be typed.
TEST_F(CatalogueWindow, SpinFieldsAcceptTheRangeOfTheirFields) {
    for (const Field& f : Catalogue::Fields()) {
        if (f.kind != Kind::Number)
            continue;
        SCOPED_TRACE(f.key);
        auto* spin = Spin(ControlOf(f));
        ASSERT_NE(spin, nullptr);
        for (const auto& [set, read] : {std::pair{f.high, f.high}, std::pair{f.high + 1, f.high},
                                        std::pair{f.low, f.low}, std::pair{f.low - 1, f.low}}) {
            spin->setValue(set);
            EXPECT_EQ(spin->Value(), read) << "set " << set;
        }
        spin->selectAll();
        TypeText(spin, QString::number(f.high + 1));
        EXPECT_LE(spin->Value(), f.high) << "typed " << f.high + 1;
    }
}

// What the installer can type into a text box: as many characters as the
// field lets them type and no more; a box with no typing limit (the SMS
// centre, the names, the texts of the slots the window never shows) takes
// more characters than its field holds, and storing cuts them.
TEST_F(CatalogueWindow, TextBoxesTakeAsManyCharactersAsTheirFieldsLetTheInstallerType) {
    // Every option on, so no box is disabled by its rule.
    for (const auto& [mask, box] : Boxes(*Catalogue::FindField("options")))
        box->setChecked(true);
    for (const Field& f : Catalogue::Fields()) {
        if (f.kind != Kind::Text && f.kind != Kind::Code)
            continue;
        SCOPED_TRACE(f.key);
        QWidget* control = ControlFor(f);
        ASSERT_NE(control, nullptr);
        if (auto* memo = qobject_cast<TMemo*>(control)) {
            EXPECT_EQ(f.typed, 0u) << "a memo has no typing limit";
            const QString notes(int(f.capacity) + 1, u'1');
            TypeText(memo, notes);
            EXPECT_EQ(memo->toPlainText(), notes);
            continue;
        }
        auto* edit = qobject_cast<TEdit*>(control);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        const std::size_t typed = !f.seen ? 0 : f.kind == Kind::Code ? f.size : f.typed;
        const int tried = int(typed ? typed : f.size) + 1; // beyond the limit, or the field
        edit->setText({});
        TypeText(edit, QString(tried, u'1'));
        EXPECT_EQ(edit->text().size(), typed ? int(typed) : tried);
    }
}

// Unticking an option box empties exactly the fields the catalogue says it
// empties, and they stay disabled until it is ticked again.
TEST_F(CatalogueWindow, OptionBoxesEmptyTheFieldsTheCatalogueSays) {
    const Field& options = *Catalogue::FindField("options");
    const int optionsIndex = Catalogue::FieldIndex("options");
    std::vector<std::pair<const Field*, TEdit*>> texts;
    for (const Field& f : Catalogue::Fields())
        if ((f.kind == Kind::Text || f.kind == Kind::Code) && f.seen)
            if (auto* edit = qobject_cast<TEdit*>(ControlFor(f)))
                texts.emplace_back(&f, edit);
    for (const auto& [mask, box] : Boxes(options)) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setChecked(true);
        for (const auto& [f, edit] : texts)
            edit->setText(QStringLiteral("12"));
        box->setChecked(false);
        const auto emptied = [&, mask = mask](const Field* f) {
            return f->emptiedUnlessField == optionsIndex && f->emptiedUnlessMask == mask;
        };
        for (const auto& [f, edit] : texts) {
            EXPECT_EQ(edit->text().isEmpty(), emptied(f)) << f->key;
            if (emptied(f)) {
                EXPECT_FALSE(edit->isEnabled()) << f->key;
            }
        }
        box->setChecked(true);
        for (const auto& [f, edit] : texts) {
            if (emptied(f)) {
                EXPECT_TRUE(edit->isEnabled()) << f->key;
            }
        }
        box->setChecked(false);
    }
}

// Ticking one CLIP action disables exactly the others of the catalogue's
// sets it belongs to, unticking one that was ticked; unticking it frees them.
TEST_F(CatalogueWindow, ClipActionsExcludeEachOtherAsTheCatalogueSays) {
    for (const char* key : {"clip_user", "clip_unknown"}) {
        const Field& f = *Catalogue::FindField(key);
        const auto boxes = Boxes(f);
        const auto allOff = [&] {
            for (const auto& [mask, box] : boxes)
                box->setChecked(false);
        };
        for (const auto& [mask, box] : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            Byte excluded = 0;
            for (Byte set : f.exclusive)
                if (set & mask)
                    excluded |= Byte(set & ~mask);
            allOff();
            box->setChecked(true);
            for (const auto& [otherMask, other] : boxes)
                if (other != box) {
                    EXPECT_EQ(other->isEnabled(), !(otherMask & excluded))
                        << other->objectName().toStdString();
                }
            box->setChecked(false);
            for (const auto& [otherMask, other] : boxes)
                EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
            for (const auto& [otherMask, other] : boxes) {
                if (!(otherMask & excluded))
                    continue;
                allOff();
                other->setChecked(true);
                box->setChecked(true);
                EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
                EXPECT_FALSE(other->isEnabled()) << other->objectName().toStdString();
            }
        }
        allOff();
    }
}

// The check boxes of the main window read as the catalogue's flags; a bit
// with no flag in the catalogue has no box the installer sees.
TEST_F(CatalogueWindow, CheckBoxesReadAsTheirFlags) {
    for (const Field& f : Catalogue::Fields()) {
        SCOPED_TRACE(f.key);
        for (const Catalogue::Flag& flag : f.flags)
            if (const QString name = BoxOf(f, flag.mask); !name.isEmpty()) {
                EXPECT_EQ(Normal(Check(name)->text()), QString::fromStdString(flag.label))
                    << name.toStdString();
                EXPECT_FALSE(Check(name)->isHidden()) << name.toStdString();
            }
        if (f.key != "clip_user" && f.key != "clip_unknown" && f.key != "options")
            continue;
        for (int bit = 0; bit < 8; ++bit) {
            auto* box = window->Control<QCheckBox>(BoxOf(f, Byte(1 << bit)));
            if (box && !(f.NamedMask() & (1 << bit))) {
                EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
            }
        }
    }
}

} // namespace
