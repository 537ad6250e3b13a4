// Makers for the window's controls.

#include "WidgetKit.h"

#include "Catalogue.h"
#include "FieldControls.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TSpinEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <string>

namespace Kit {
namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// A key the catalogue does not know is a fault of the window's make-up,
// found the first time the window is built.
const Catalogue::Field& FieldOf(std::string_view key) {
    // FindField gives null for an unknown key, and qFatal then ends the program.
    const Catalogue::Field* f = Catalogue::FindField(key);
    if (!f)
        qFatal("The catalogue has no field %s", std::string(key).c_str());
    return *f;
}

template <class W> W* Named(W* w, const QString& name) {
    // An empty name from ControlName stops the program, so every control made from a field carries
    // an object name.
    if (name.isEmpty())
        qFatal("The window has no control for the field");
    w->setObjectName(name);
    return w;
}

} // namespace

TSpinEdit* Spin(QWidget* parent, std::string_view key) {
    const Catalogue::Field& f = FieldOf(key);
    auto* s = Named(new TSpinEdit(parent), ControlName(f));
    s->SetLimits(f.low, f.high);
    // The wider field is for upper limits of three digits or more: a high of 255 gives 50, a high
    // of 60 gives 44.
    s->setFixedWidth(f.high > 99 ? 50 : 44);
    return s;
}

TEdit* Edit(QWidget* parent, std::string_view key) {
    const Catalogue::Field& f = FieldOf(key);
    auto* e = Named(new TEdit(parent), ControlName(f));
    // An unseen field gets 0; a Code field takes its size and any other kind its typed length.
    const std::size_t typed = !f.seen ? 0 : f.kind == Catalogue::Kind::Code ? f.size : f.typed;
    e->SetTypingLimit(static_cast<int>(typed));
    return e;
}

TMemo* Memo(QWidget* parent, std::string_view key) {
    return Named(new TMemo(parent), ControlName(FieldOf(key)));
}

QCheckBox* FlagCheck(QWidget* parent, std::string_view key, std::string_view flag) {
    const Catalogue::Field& f = FieldOf(key);
    const Catalogue::Flag* bit = f.FindFlag(flag);
    if (!bit)
        qFatal("The field %s has no flag %s", f.key.c_str(), std::string(flag).c_str());
    return Check(parent, CheckBoxName(f, *bit), Text(bit->label));
}

void WrapCaption(QCheckBox* box, int width) {
    const QStyle* style = box->style();
    // The caption's room is the width less the indicator and the gap after it: a width of 200 with
    // a 13-pixel indicator and a 4-pixel gap leaves 183.
    const int room = width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    const QFontMetrics metrics = box->fontMetrics();
    QString caption = box->text();
    // A caption that already fits is left as it is.
    if (metrics.horizontalAdvance(caption) <= room)
        return;
    // Spaces are tried from the last one back, so the break falls at the rightmost space whose
    // left part fits; a space at index 0 is never used, and with no fitting part the caption stays
    // on one line.
    for (qsizetype space = caption.lastIndexOf(u' '); space > 0;
         space = caption.lastIndexOf(u' ', space - 1))
        if (metrics.horizontalAdvance(caption.left(space)) <= room) {
            // Only one break is made, so the part after it can still be wider than the room.
            caption[space] = u'\n';
            box->setText(caption);
            return;
        }
}

QLabel* FieldLabel(QWidget* parent, std::string_view key, const QString& name) {
    return Label(parent, Text(FieldOf(key).label), name);
}

QLabel* UnitLabel(QWidget* parent, std::string_view key, const QString& name) {
    return Label(parent, u'[' + Text(FieldOf(key).unit) + u']', name);
}

QString RowCaption(std::string_view key) {
    return Text(FieldOf(key).place.item);
}

QString GroupTitle(std::string_view entryKey) {
    const auto& entries = Catalogue::Entries();
    // The entry is looked up by its exact key, one entry after another.
    const auto e =
        std::find_if(entries.begin(), entries.end(),
                     [entryKey](const Catalogue::Entry& x) { return x.key == entryKey; });
    if (e == entries.end())
        qFatal("The catalogue has no entry %s", std::string(entryKey).c_str());
    // The entry's group number indexes the catalogue's groups directly.
    return Text(Catalogue::Groups()[std::size_t(e->place.group)].label);
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QLabel* Label(QWidget* parent, const QString& text, const QString& name) {
    auto* l = new QLabel(text, parent);
    // With an empty name the label keeps Qt's default object name.
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without auto-default the button does not become the default when it takes focus, so Enter in
    // the window does not press it.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, const QRect& place) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(name);
    // The geometry is relative to the parent, which places the group without a layout.
    g->setGeometry(place);
    return g;
}

QFrame* HLine(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace Kit
