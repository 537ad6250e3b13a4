// The "Obiekty" items of service visits and the count of the sites due.

#include "ServicePart.h"

#include "GuardedAction.h"
#include "LocalRegister.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "ServiceListDialog.h"
#include "ServiceTerms.h"
#include "VisitForm.h"
#include "WindowHost.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

QAction* Item(QMenu* menu, QAction* before, const char* name, const QString& text) {
    auto* item = new QAction(text, menu);
    item->setObjectName(QString::fromLatin1(name));
    menu->insertAction(before, item);
    return item;
}

} // namespace

TServicePart::TServicePart(TRegisterPart& part) : QObject(&part), m_part(part) {
    setObjectName(QStringLiteral("ServicePart"));
    // Beside the site commands, above "Instalator…" and its section.
    QMenu* menu = m_part.SitesMenu;
    const QList<QAction*> items = menu->actions();
    const qsizetype installer = items.indexOf(m_part.ChooseInstaller);
    QAction* before = installer > 0 ? items[installer - 1] : m_part.ChooseInstaller;
    menu->insertSeparator(before);
    ServiceListItem = Item(menu, before, "Przeglady1", QStringLiteral("Przeglądy…"));
    NewVisitItem = Item(menu, before, "Nowyprzeglad1", QStringLiteral("Nowy przegląd…"));
    NewVisitItem->setToolTip(QStringLiteral("Lista kontrolna bieżącego obiektu, sprawdzenie "
                                            "modułu i protokół przeglądu."));

    QWidget* parent = m_part.Host().DialogParent();
    connect(ServiceListItem, &QAction::triggered, this,
            [this, parent] { RunGuarded(parent, [this] { ServiceListClick(); }); });
    connect(NewVisitItem, &QAction::triggered, this,
            [this, parent] { RunGuarded(parent, [this] { NewVisitClick(); }); });
    // A visit recorded, a site edited, what the team's server brought.
    connect(&m_part, &TRegisterPart::RegisterChanged, this, [this] {
        if (m_dueLabel)
            CountDue();
    });
    // After the register part has looked at its file: the window is up.
    QTimer::singleShot(0, this, [this] { CountDue(); });
}

TServicePart::~TServicePart() {
    // A count still running reads a file; it ends on its own shortly.
    if (m_counting) {
        m_counting->wait();
        delete m_counting;
    }
}

TServiceListDialog* TServicePart::ServiceList() const {
    return m_list;
}

TVisitForm* TServicePart::VisitForm() const {
    return m_form;
}

bool TServicePart::Counting() const {
    return m_counting != nullptr;
}

void TServicePart::CountDue() {
    if (m_counting) {
        m_countAgain = true;
        return;
    }
    const QString path = LocalRegister::ChosenPath();
    // No register yet: none is made just to say that nothing is due.
    if (!QFileInfo::exists(path)) {
        ++m_counted;
        emit DueCounted();
        return;
    }
    const QDate today = QDate::currentDate();
    auto calendar = std::make_shared<std::vector<ServiceDue>>();
    m_counting = QThread::create([path, today, calendar] {
        // A register that cannot be read (damaged, newer) is the register
        // part's to tell; the count says nothing of it.
        auto opened = LocalRegister::Open(path);
        if (!opened)
            return;
        if (auto due = (*opened)->ServiceCalendar(today))
            *calendar = std::move(*due);
    });
    connect(m_counting, &QThread::finished, this, [this, calendar] {
        // Told as the thread's run ends, a moment before the thread itself does.
        QThread* done = std::exchange(m_counting, nullptr);
        done->wait();
        delete done;
        ShowDue(*calendar);
        if (std::exchange(m_countAgain, false)) {
            CountDue();
            return;
        }
        ++m_counted;
        emit DueCounted();
    });
    m_counting->start(QThread::LowPriority);
}

void TServicePart::ShowDue(const std::vector<ServiceDue>& calendar) {
    const QString sentence = ServiceTerms::StatusSentence(calendar, ServiceTerms::DueWithinDays());
    if (sentence.isEmpty()) {
        if (m_dueLabel)
            m_dueLabel->hide();
        return;
    }
    if (!m_dueLabel) {
        m_dueLabel = new QLabel(&m_part.Host().StatusBar());
        m_dueLabel->setObjectName(QStringLiteral("ServiceDue"));
        m_dueLabel->setToolTip(QStringLiteral("„Obiekty” → „Przeglądy…” pokazuje, które."));
        m_part.Host().StatusBar().addPermanentWidget(m_dueLabel);
    }
    m_dueLabel->setText(sentence);
    m_dueLabel->setAccessibleName(sentence);
    m_dueLabel->show();
}

void TServicePart::ServiceListClick() {
    if (!m_part.Keeper().Needed())
        return;
    if (!m_list)
        m_list = new TServiceListDialog(*this, m_part.Host().DialogParent());
    m_list->Refresh();
    m_list->show();
    m_list->raise();
    m_list->activateWindow();
}

void TServicePart::NewVisitClick() {
    QWidget* parent = m_part.Host().DialogParent();
    LocalRegister* reg = m_part.Keeper().Needed();
    if (!reg)
        return;
    if (!m_part.CurrentSite()) {
        ShowErrorBox(parent, TRegisterPart::NoCurrentSiteText());
        return;
    }
    // One visit at a time: the form open already is the one to finish.
    if (!m_form || m_form->Site() != m_part.CurrentSite()) {
        if (m_form)
            m_form->close();
        RegisterResult<SiteRecord> site = reg->Site(m_part.CurrentSite());
        if (!site) {
            ShowErrorBox(parent, QString::fromStdString(site.error()));
            return;
        }
        m_form = new TVisitForm(*this, site->summary, parent);
        m_form->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_form->show();
    m_form->raise();
    m_form->activateWindow();
}
