// The list of sites by their next service date.

#include "ServiceListDialog.h"

#include "GuardedAction.h"
#include "LocalRegister.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "RegisterWindow.h"
#include "ServicePart.h"
#include "ServiceTerms.h"

#include <QCheckBox>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every cell of a row stores its site's number under this role. SiteOf reads it back from column
// 0.
constexpr int SiteRole = Qt::UserRole;

// Overdue, then due, then the rest by date, then the sites without one.
int Rank(ServiceTerms::Term term) {
    // Only the sites without a date are set apart, as 1; overdue, due and later ones all rank 0.
    // Their order within rank 0 then comes from the date alone, and the overdue ones come first
    // because their dates are the earliest.
    return term == ServiceTerms::Term::None ? 1 : 0;
}

} // namespace

TServiceListDialog::TServiceListDialog(TServicePart& part, QWidget* parent)
    : QDialog(parent), m_part(part) {
    setObjectName(QStringLiteral("ServiceList"));
    setWindowTitle(QStringLiteral("Przeglądy"));
    // Beside the main window, as the register's window.
    setWindowFlag(Qt::Window);
    // Non-modal with its own window flag, so the main window stays usable while the list is open.
    setModal(false);

    m_onlyDue = new QCheckBox(QStringLiteral("&tylko do wykonania"), this);
    m_onlyDue->setObjectName(QStringLiteral("OnlyDue"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("ServiceSummary"));
    m_sites = new QTableWidget(0, 5, this);
    m_sites->setObjectName(QStringLiteral("ServiceSites"));
    m_sites->setHorizontalHeaderLabels(
        {QStringLiteral("Obiekt"), QStringLiteral("Adres"), QStringLiteral("Ostatni przegląd"),
         QStringLiteral("Następny przegląd"), QStringLiteral("Termin")});
    m_sites->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sites->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sites->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sites->verticalHeader()->hide();
    m_sites->setWordWrap(false);
    m_sites->setToolTip(QStringLiteral("Dwuklik otwiera obiekt w rejestrze obiektów."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_onlyDue);
    layout->addWidget(m_sites, 1);
    layout->addWidget(m_summary);
    resize(760, 460);

    // Toggling the filter only refills from the calendar already held; the register is not read
    // again.
    connect(m_onlyDue, &QCheckBox::toggled, this, [this] { Fill(); });
    // Only the row matters: any cell of it carries the same site number. The number is taken
    // before RunGuarded, outside the guarded call.
    connect(m_sites, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        const int site = SiteOf(row);
        RunGuarded(this, [this, site] { OpenSite(site); });
    });
    // A hidden list is not refreshed here. It reads the register again when it is next opened
    // through ServiceListClick.
    connect(&m_part.Register(), &TRegisterPart::RegisterChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
}

void TServiceListDialog::Refresh() {
    // Cleared first, so a missing register or a failed read shows an empty list rather than a
    // stale one.
    m_calendar.clear();
    // Existing() opens nothing. With no register, the list is simply empty.
    LocalRegister* reg = m_part.Register().Keeper().Existing();
    if (reg) {
        RegisterResult<std::vector<ServiceDue>> calendar =
            reg->ServiceCalendar(QDate::currentDate());
        if (!calendar)
            ShowErrorBox(this, QString::fromStdString(calendar.error()));
        else
            m_calendar = std::move(*calendar);
    }
    Fill();
}

void TServiceListDialog::Fill() {
    const int within = ServiceTerms::DueWithinDays();
    std::vector<ServiceDue> shown;
    for (const ServiceDue& due : m_calendar) {
        const ServiceTerms::Term term = ServiceTerms::TermOf(due, within);
        // With the box unchecked every site passes; checked, only Overdue and Due remain.
        if (!m_onlyDue->isChecked() || term == ServiceTerms::Term::Overdue ||
            term == ServiceTerms::Term::Due)
            shown.push_back(due);
    }
    // By date, the overdue being the earliest; the sites without a date last.
    std::stable_sort(shown.begin(), shown.end(),
                     [within](const ServiceDue& a, const ServiceDue& b) {
                         const int ra = Rank(ServiceTerms::TermOf(a, within));
                         const int rb = Rank(ServiceTerms::TermOf(b, within));
                         // Different ranks put the dated site first. Two dated sites compare by
                         // next. Two undated sites compare as equal, so stable_sort keeps their
                         // calendar order.
                         return ra != rb ? ra < rb : ra == 0 && a.next < b.next;
                     });

    // Setting the count to 0 drops all rows and their items before the table is rebuilt.
    m_sites->setRowCount(0);
    int overdue = 0;
    int due = 0;
    for (const ServiceDue& site : shown) {
        const ServiceTerms::Term term = ServiceTerms::TermOf(site, within);
        const int row = m_sites->rowCount();
        m_sites->insertRow(row);
        // A site with months of 0 or less has no next date, so its "Następny przegląd" cell stays
        // empty.
        const QStringList cells{site.name, site.address, ServiceTerms::DateWords(site.lastVisit),
                                site.months > 0 ? ServiceTerms::DateWords(site.next) : QString(),
                                ServiceTerms::WhenWords(site)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(SiteRole, site.site);
            if (term == ServiceTerms::Term::Overdue) {
                // Overdue rows are dark red and due rows bold. The other terms keep the default
                // look.
                item->setForeground(QColor(0xb0, 0, 0));
            } else if (term == ServiceTerms::Term::Due) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            m_sites->setItem(row, c, item);
        }
        if (term == ServiceTerms::Term::Overdue) {
            ++overdue;
            // The warning icon goes only on the name cell.
            m_sites->item(row, 0)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        }
        // The bool adds 1 only for a due site.
        due += term == ServiceTerms::Term::Due;
    }
    m_sites->resizeColumnsToContents();
    m_sites->horizontalHeader()->setStretchLastSection(true);
    // The counts cover the shown rows. Every overdue and due site is shown with or without the
    // filter, so both numbers are the same either way.
    m_summary->setText(
        QStringLiteral("Po terminie: %1; %2: %3.")
            .arg(QString::number(overdue), ServiceTerms::WithinDays(within), QString::number(due)));
}

int TServiceListDialog::SiteOf(int row) const {
    const QTableWidgetItem* item = m_sites->item(row, 0);
    // A row without an item, for example one past the end, gives 0, which OpenSite ignores.
    return item ? item->data(SiteRole).toInt() : 0;
}

void TServiceListDialog::OpenSite(int site) {
    if (!site)
        return;
    TRegisterPart& part = m_part.Register();
    // Opening may fail, so the window is fetched afterwards and a null one ends the call without
    // error.
    part.OpenRegisterWindow();
    TRegisterWindow* window = part.RegisterWindow();
    if (!window)
        return;
    // The register's window may be searching for something else.
    if (!window->ChooseSite(site)) {
        window->Search()->clear();
        window->ChooseSite(site);
    }
}
