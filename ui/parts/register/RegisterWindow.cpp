// The register's window: the search, the list, a site's details and history,
// and which commands the choice allows (they live in RegisterWindowCommands.cpp).

#include "RegisterWindow.h"

#include "GuardedAction.h"
#include "LocalRegister.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "RegisterSentences.h"
#include "ServiceTerms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// This is the role under which each row's first cell holds the number of its site, version or
// visit.
constexpr int NumberRole = Qt::UserRole;

// Rows are read-only and chosen whole, and the column count comes from the headers.
QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    return table;
}

// A row of cells; the first carries the number the row stands for.
void AddRow(QTableWidget* table, int number, const QStringList& cells) {
    // Only the first cell gets the number, and RowNumber reads it back from column 0. Fewer cells
    // than columns leave the rest empty.
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (c == 0)
            item->setData(NumberRole, number);
        table->setItem(row, c, item);
    }
}

int RowNumber(const QTableWidget* table, int row) {
    const QTableWidgetItem* item = table->item(row, 0);
    // A row with no first cell gives 0, the same value that means nothing is chosen.
    return item ? item->data(NumberRole).toInt() : 0;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // The button is not auto-default, so Enter in the search field presses no button.
    button->setAutoDefault(false);
    return button;
}

QString Escaped(const QString& text) {
    // The text is escaped before the newlines become <br>. In the other order the tags would be
    // escaped too, and the breaks would show as text.
    return text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
}

// "3", with the differences in words on hover.
QString ChangesTip(const std::vector<Catalogue::Difference>& changes) {
    QStringList lines;
    // Each difference makes one line: its path, then its a and b values. An empty list gives an
    // empty tip.
    for (const Catalogue::Difference& d : changes)
        lines << QStringLiteral("%1: %2 → %3")
                     .arg(QString::fromStdString(d.path), QString::fromStdString(d.a),
                          QString::fromStdString(d.b));
    return lines.join(u'\n');
}

} // namespace

TRegisterWindow::TRegisterWindow(TRegisterPart& part, QWidget* parent)
    : QDialog(parent), m_part(part) {
    setObjectName(QStringLiteral("RegisterWindow"));
    setWindowTitle(QStringLiteral("Rejestr obiektów"));
    // A window of its own beside the main one, not a dialog in its way.
    setWindowFlag(Qt::Window);
    // The window is not modal, so the main window can be used while the register stays open.
    setModal(false);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SiteSearch"));
    m_search->setPlaceholderText(
        QStringLiteral("Szukaj: nazwa, adres, numer SIM, notatki lub numer telefonu"));
    m_search->setClearButtonEnabled(true);
    m_readOnly = new QLabel(this);
    m_readOnly->setObjectName(QStringLiteral("RegisterReadOnly"));
    m_readOnly->setWordWrap(true);
    // The label stays hidden until Refresh finds a register that cannot be written.
    m_readOnly->hide();

    m_sites = Table(this, "SiteList",
                    {QStringLiteral("Nazwa"), QStringLiteral("Adres"), QStringLiteral("SIM"),
                     QStringLiteral("Ostatnia zmiana"), QStringLiteral("Ostatni wynik")});
    // Only one site can be chosen at a time, so ChosenSite always refers to a single site.
    m_sites->setSelectionMode(QAbstractItemView::SingleSelection);
    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("SiteDetails"));
    // The text is rich text; the site's own details are passed through Escaped before they go in.
    m_details->setTextFormat(Qt::RichText);
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_history = Table(this, "SiteHistory",
                      {QStringLiteral("Nr"), QStringLiteral("Czas"), QStringLiteral("Instalator"),
                       QStringLiteral("Co się stało"), QStringLiteral("Zmiany")});
    // Any two versions compare: the installer chooses them with Ctrl.
    m_history->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_visits =
        Table(this, "SiteVisits",
              {QStringLiteral("Nr"), QStringLiteral("Data"), QStringLiteral("Rodzaj"),
               QStringLiteral("Instalator"), QStringLiteral("Wynik"), QStringLiteral("Moduł")});
    // Only one visit can be chosen at a time.
    m_visits->setSelectionMode(QAbstractItemView::SingleSelection);

    m_setCurrent = Button(this, "SetCurrent", QStringLiteral("Ustaw jako bieżący"));
    m_load = Button(this, "LoadVersion", QStringLiteral("Wczytaj wersję"));
    m_compareVersions = Button(this, "CompareVersions", QStringLiteral("Porównaj wersje"));
    m_compareScreen = Button(this, "CompareWithScreen", QStringLiteral("Porównaj z ekranem"));
    m_edit = Button(this, "EditSite", QStringLiteral("Edytuj dane obiektu…"));
    m_archive = Button(this, "ArchiveSite", QStringLiteral("Archiwizuj"));
    m_export = Button(this, "ExportSite", QStringLiteral("Eksportuj…"));
    m_import = Button(this, "ImportFiles", QStringLiteral("Importuj pliki .zmk…"));
    m_resolve = Button(this, "ResolveSite", QStringLiteral("Rozstrzygnij…"));
    m_resolve->setToolTip(QStringLiteral(
        "Dane obiektu zmieniono na dwóch komputerach: wybierz te, które zostają."));

    auto* siteBox = new QWidget(this);
    auto* siteLayout = new QVBoxLayout(siteBox);
    siteLayout->setContentsMargins(0, 0, 0, 0);
    siteLayout->addWidget(m_details);
    auto* records = new QTabWidget(siteBox);
    records->setObjectName(QStringLiteral("SiteRecords"));
    records->addTab(m_history, QStringLiteral("Historia wersji"));
    records->addTab(m_visits, QStringLiteral("Przeglądy"));
    siteLayout->addWidget(records, 1);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_sites);
    split->addWidget(siteBox);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* buttons = new QGridLayout;
    const QList<QPushButton*> row1{m_setCurrent, m_load, m_compareVersions, m_compareScreen};
    const QList<QPushButton*> row2{m_edit, m_archive, m_export, m_import};
    // The buttons form two rows of four, with "Rozstrzygnij…" at the end of the first row.
    for (int i = 0; i < 4; ++i) {
        buttons->addWidget(row1[i], 0, i);
        buttons->addWidget(row2[i], 1, i);
    }
    buttons->addWidget(m_resolve, 0, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_readOnly);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(820, 600);

    // Every keystroke in the search field runs the search again.
    connect(m_search, &QLineEdit::textChanged, this, [this] { FillSites(); });
    // Choosing a site fills its details, history and visits.
    connect(m_sites, &QTableWidget::itemSelectionChanged, this, [this] { FillSite(); });
    // Choosing versions only changes which buttons are enabled.
    connect(m_history, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    const auto guarded = [this](void (TRegisterWindow::*click)()) {
        return [this, click] { RunGuarded(this, [this, click] { (this->*click)(); }); };
    };
    connect(m_setCurrent, &QPushButton::clicked, this, guarded(&TRegisterWindow::SetCurrentClick));
    connect(m_load, &QPushButton::clicked, this, guarded(&TRegisterWindow::LoadVersionClick));
    connect(m_compareVersions, &QPushButton::clicked, this,
            guarded(&TRegisterWindow::CompareVersionsClick));
    connect(m_compareScreen, &QPushButton::clicked, this,
            guarded(&TRegisterWindow::CompareWithScreenClick));
    connect(m_edit, &QPushButton::clicked, this, guarded(&TRegisterWindow::EditSiteClick));
    connect(m_archive, &QPushButton::clicked, this, guarded(&TRegisterWindow::ArchiveClick));
    connect(m_export, &QPushButton::clicked, this, guarded(&TRegisterWindow::ExportClick));
    connect(m_import, &QPushButton::clicked, this, guarded(&TRegisterWindow::ImportClick));
    connect(m_resolve, &QPushButton::clicked, this, guarded(&TRegisterWindow::ResolveClick));
    // What the main window records shows here at once.
    connect(&m_part, &TRegisterPart::RegisterChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
}

// Existing never creates the register, and it returns nullptr after the installer has refused a
// damaged one. Refresh, FillSites, FillSite and UpdateButtons each check for nullptr.
LocalRegister* TRegisterWindow::Register() const {
    return m_part.Keeper().Existing();
}

void TRegisterWindow::Fail(const std::string& message) {
    ShowErrorBox(this, QString::fromStdString(message));
}

// Refresh runs before the window is shown, and on RegisterChanged while the window is visible.
void TRegisterWindow::Refresh() {
    LocalRegister* reg = Register();
    // The reason is shown only for a read-only register.
    m_readOnly->setVisible(reg && reg->ReadOnly());
    if (reg)
        m_readOnly->setText(reg->ReadOnlyReason());
    FillSites();
}

void TRegisterWindow::FillSites() {
    // The choice is read before the rows are cleared, so it can be restored after.
    const int chosen = ChosenSite();
    {
        // Signals are blocked while the rows are rebuilt, so FillSite does not run for each row
        // but once at the end.
        const QSignalBlocker quiet(m_sites);
        m_sites->setRowCount(0);
        LocalRegister* reg = Register();
        if (reg) {
            RegisterResult<std::vector<SiteSummary>> sites = reg->Sites(m_search->text());
            // A failed search is shown in a box and leaves the list empty.
            if (!sites) {
                Fail(sites.error());
            } else {
                for (const SiteSummary& s : *sites) {
                    // The current site is marked by comparing numbers, so refreshing after
                    // SetCurrentSite moves the mark.
                    const QString current =
                        s.number == m_part.CurrentSite() ? QStringLiteral(" (bieżący)") : QString();
                    const QString conflicting =
                        s.conflicting ? QStringLiteral(" (sprzeczne dane)") : QString();
                    AddRow(m_sites, s.number,
                           {s.details.name + current + conflicting, s.details.address,
                            s.details.sim, RegisterSentences::LocalTime(s.lastChange),
                            s.lastEvent ? EventWords(*s.lastEvent) : QString()});
                    if (s.conflicting)
                        m_sites->item(m_sites->rowCount() - 1, 0)
                            ->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
                }
            }
        }
        m_sites->resizeColumnsToContents();
        // Stretching is set again after resizing, so the last column still fills the width.
        m_sites->horizontalHeader()->setStretchLastSection(true);
    }
    // The site chosen before stays chosen while the list still shows it;
    // a search that finds exactly one site chooses it.
    if (!ChooseSite(chosen) && m_sites->rowCount() == 1)
        m_sites->selectRow(0);
    FillSite();
}

// With single selection, all selected items lie in one row, and the first item gives that row.
int TRegisterWindow::ChosenSite() const {
    const QList<QTableWidgetItem*> chosen = m_sites->selectedItems();
    return chosen.isEmpty() ? 0 : RowNumber(m_sites, chosen.first()->row());
}

bool TRegisterWindow::ChooseSite(int site) {
    // A site of 0 is never matched, so nothing gets chosen and false is returned.
    for (int r = 0; site && r < m_sites->rowCount(); ++r)
        if (RowNumber(m_sites, r) == site) {
            m_sites->selectRow(r);
            return true;
        }
    return false;
}

// The numbers are sorted ascending whatever the order of clicks: choosing version 7 and then 3
// gives {3, 7}.
QList<int> TRegisterWindow::ChosenVersions() const {
    QList<int> numbers;
    for (const QModelIndex& row : m_history->selectionModel()->selectedRows())
        numbers << RowNumber(m_history, row.row());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Numbers that are not in the table are passed over.
void TRegisterWindow::ChooseVersions(const QList<int>& numbers) {
    m_history->clearSelection();
    for (int r = 0; r < m_history->rowCount(); ++r)
        if (numbers.contains(RowNumber(m_history, r)))
            m_history->selectionModel()->select(m_history->model()->index(r, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
}

// Everything is cleared first, so a failed read or no chosen site leaves the tables empty.
// m_conflicting is reset here and set again by ConflictText before UpdateButtons reads it.
void TRegisterWindow::FillSite() {
    const int site = ChosenSite();
    m_history->setRowCount(0);
    m_visits->setRowCount(0);
    m_details->clear();
    m_conflicting = false;
    LocalRegister* reg = Register();
    if (site && reg) {
        RegisterResult<SiteRecord> record = reg->Site(site);
        RegisterResult<std::vector<HistoryEntry>> history = reg->History(site);
        if (!record || !history) {
            // When both reads fail, only the record's error is shown.
            Fail(!record ? record.error() : history.error());
        } else {
            const SiteDetails& d = record->summary.details;
            m_details->setText(
                QStringLiteral("<b>%1</b> (obiekt nr %2)<br>Adres: %3<br>SIM: %4<br>Notatki: %5"
                               "<br>Założony %6 przez %7")
                    .arg(Escaped(d.name), QString::number(site), Escaped(d.address), Escaped(d.sim),
                         Escaped(d.notes), RegisterSentences::LocalTime(record->created),
                         Escaped(record->createdBy)) +
                ServiceText(*reg, site) + ConflictText(*reg, record->summary));
            // Newest first: the installer looks for what happened last.
            for (auto h = history->rbegin(); h != history->rend(); ++h) {
                const VersionEntry& v = h->version;
                // Version 1 has nothing before it, so its Zmiany cell stays empty and gets no tip.
                const bool first = v.number == 1;
                AddRow(m_history, v.number,
                       {QString::number(v.number), RegisterSentences::LocalTime(v.time),
                        v.installer, EventWords(v.event),
                        first ? QString() : QString::number(h->changes.size())});
                // Column 4 is Zmiany; its tip lists the differences, or says there were none.
                QTableWidgetItem* changes = m_history->item(m_history->rowCount() - 1, 4);
                if (!h->changes.empty())
                    changes->setToolTip(ChangesTip(h->changes));
                else if (!first)
                    changes->setToolTip(QStringLiteral("Bez zmian od poprzedniej wersji."));
            }
            m_history->resizeColumnsToContents();
            m_history->horizontalHeader()->setStretchLastSection(true);
            // Visits are filled only when both the record and the history were read.
            FillVisits(*reg, site);
        }
    }
    UpdateButtons();
}

// Errors become a line in the details instead of a box, so the rest of the site still shows.
QString TRegisterWindow::ServiceText(LocalRegister& reg, int site) {
    RegisterResult<ServiceDue> due = reg.SiteService(site, QDate::currentDate());
    if (!due)
        return QStringLiteral("<br>") + Escaped(QString::fromStdString(due.error()));
    QString text =
        QStringLiteral("<br>Przeglądy: %1").arg(ServiceTerms::IntervalWords(due->months));
    // A next date is given only when visits fall due at some interval of months and the date is
    // valid.
    if (due->months > 0 && due->next.isValid())
        text += QStringLiteral("; następny %1 (%2)")
                    .arg(ServiceTerms::DateWords(due->next), ServiceTerms::WhenWords(*due));
    if (due->lastVisit.isValid())
        text += QStringLiteral("; ostatni %1").arg(ServiceTerms::DateWords(due->lastVisit));
    return text;
}

void TRegisterWindow::FillVisits(LocalRegister& reg, int site) {
    RegisterResult<std::vector<VisitEntry>> visits = reg.Visits(site);
    // A failure is shown in a box and leaves the visits table as FillSite cleared it, empty.
    if (!visits)
        return Fail(visits.error());
    // Newest first, as the history.
    for (auto v = visits->rbegin(); v != visits->rend(); ++v) {
        AddRow(m_visits, v->number,
               {QString::number(v->number), ServiceTerms::DateWords(v->visit.date),
                KindWords(v->visit.kind), v->installer, OverallWords(v->visit),
                CheckWords(v->visit.check)});
        if (!v->visit.notes.isEmpty())
            m_visits->item(m_visits->rowCount() - 1, 4)->setToolTip(v->visit.notes);
    }
    m_visits->resizeColumnsToContents();
    m_visits->horizontalHeader()->setStretchLastSection(true);
}

void TRegisterWindow::UpdateButtons() {
    LocalRegister* reg = Register();
    const bool site = ChosenSite() != 0;
    const bool writable = reg && !reg->ReadOnly();
    // The versions counted are the rows selected in the history of the chosen site.
    const int versions = int(ChosenVersions().size());
    m_setCurrent->setEnabled(site && writable);
    // "Wczytaj wersję" and "Porównaj z ekranem" need exactly one chosen version, and "Porównaj
    // wersje" exactly two. None of the three asks whether the register is writable. With three
    // versions chosen, all three are disabled.
    m_load->setEnabled(versions == 1);
    m_compareVersions->setEnabled(versions == 2);
    m_compareScreen->setEnabled(versions == 1);
    m_edit->setEnabled(site && writable);
    m_archive->setEnabled(site && writable);
    // Export needs only a chosen site, so it works on a read-only register. Import needs only a
    // writable register.
    m_export->setEnabled(site);
    m_import->setEnabled(writable);
    // This follows m_conflicting, which the last FillSite set for the chosen site.
    m_resolve->setEnabled(m_conflicting && writable);
}

QString TRegisterWindow::ConflictText(LocalRegister& reg, const SiteSummary& site) {
    // A site without conflicting details adds nothing to the details text.
    if (!site.conflicting)
        return {};
    RegisterResult<SiteConflict> conflict = reg.Conflict(site.number);
    // If the conflict cannot be read, the error shows in the details and m_conflicting stays
    // false, so "Rozstrzygnij…" stays disabled.
    if (!conflict)
        return QStringLiteral("<br>") + Escaped(QString::fromStdString(conflict.error()));
    m_conflicting = true;
    QString text = QStringLiteral("<br><b>%1</b>").arg(Escaped(RegisterSentences::Conflicting(site)));
    for (const QString& line : conflict->lines)
        text += QStringLiteral("<br>") + Escaped(line);
    return text;
}
