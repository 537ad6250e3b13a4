// The form of a service visit: the checklist, the module's check, the
// recording and the protocol.

#include "VisitForm.h"

#include "GuardedAction.h"
#include "LineGuard.h"
#include "LocalPath.h"
#include "LocalRegister.h"
#include "ModuleRecognition.h"
#include "PortTools.h"
#include "Printing.h"
#include "ProgramPlaces.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "RegisterSentences.h"
#include "ReportFont.h"
#include "ReportPrint.h"
#include "ServicePart.h"
#include "ServiceProtocol.h"
#include "TTransferRunner.h"
#include "VelotarError.h"
#include "VoltageField.h"
#include "WindowHost.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order matches the header labels set on Items, so each value is the index of its column.
enum Column { LabelColumn, ExpectedColumn, ResultColumn, NoteColumn };

// The settings key under which the installer's company is kept from one form to the next.
const QString CompanyKey = QStringLiteral("service/company");

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// autoDefault is off so that Enter in a field of the dialog presses none of these buttons.
QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// An empty field means "not measured". FilledIn gets that, or a problem text, from
// VoltageField::Read.
QLineEdit* VoltsField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(QStringLiteral("np. 13,8 (puste: nie zmierzono)"));
    return field;
}

void RequireReportFont() {
    if (const Expected<QString> family = Report::ReportFontFamily(); !family)
        throw VelotarError(family.error());
}

} // namespace

TVisitForm::TVisitForm(TServicePart& part, const SiteSummary& site, QWidget* parent)
    : QDialog(parent), m_part(part), m_site(site) {
    setObjectName(QStringLiteral("VisitForm"));
    // The site summary is copied into m_site at opening. Later edits to the site do not reach an
    // open form.
    setWindowTitle(QStringLiteral("Nowy przegląd — %1").arg(site.details.name));
    // Filled in beside the main window, whose port and line it uses.
    setWindowFlag(Qt::Window);
    setModal(false);

    Date = new QDateEdit(QDate::currentDate(), this);
    Date->setObjectName(QStringLiteral("VisitDate"));
    Date->setCalendarPopup(true);
    // A visit is recorded once it has taken place, as on the command line.
    Date->setMaximumDate(QDate::currentDate());
    Date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Kind = new QComboBox(this);
    Kind->setObjectName(QStringLiteral("VisitKind"));
    // Each entry keeps its enum value as data, which FilledIn casts back with VisitKind(int).
    for (VisitKind kind : {VisitKind::Periodic, VisitKind::Service, VisitKind::Installation})
        Kind->addItem(KindWords(kind), int(kind));
    Company = new QLineEdit(ProgramPlaces::Remembered(CompanyKey).toString(), this);
    Company->setObjectName(QStringLiteral("VisitCompany"));
    Company->setPlaceholderText(QStringLiteral("firma instalatora, do protokołu"));

    Items = new QTableWidget(0, 4, this);
    Items->setObjectName(QStringLiteral("VisitChecklist"));
    Items->setHorizontalHeaderLabels({QStringLiteral("Punkt przeglądu"),
                                      QStringLiteral("Co ma działać"), QStringLiteral("Wynik"),
                                      QStringLiteral("Uwagi")});
    // This locks only the label and expected cells. The result and note cells are widgets and stay
    // editable.
    Items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Items->setSelectionMode(QAbstractItemView::NoSelection);
    Items->verticalHeader()->hide();

    Supply = VoltsField(this, "SupplyVolts");
    Battery = VoltsField(this, "BatteryVolts");
    Notes = new QPlainTextEdit(this);
    Notes->setObjectName(QStringLiteral("VisitNotes"));
    Notes->setTabChangesFocus(true);
    Notes->setMaximumHeight(70);

    CheckModule = Button(this, "CheckModule", QStringLiteral("Sprawdź moduł"));
    CheckModule->setToolTip(QStringLiteral("Odczytuje moduł na porcie wybranym w oknie "
                                           "programu i porównuje go z wersją obiektu."));
    CheckText = new QLabel(this);
    CheckText->setObjectName(QStringLiteral("ModuleCheck"));
    CheckText->setWordWrap(true);
    CheckText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Overall = new QLabel(this);
    Overall->setObjectName(QStringLiteral("VisitOverall"));

    Save = Button(this, "SaveVisit", QStringLiteral("Zapisz"));
    Protocol = Button(this, "VisitProtocol", QStringLiteral("Protokół…"));
    auto* protocolMenu = new QMenu(Protocol);
    QAction* pdf = protocolMenu->addAction(QStringLiteral("Zapisz PDF…"));
    pdf->setObjectName(QStringLiteral("ProtocolPdf"));
    QAction* print = protocolMenu->addAction(QStringLiteral("Drukuj…"));
    print->setObjectName(QStringLiteral("ProtocolPrint"));
    Protocol->setMenu(protocolMenu);
    QPushButton* close = Button(this, "CloseVisit", QStringLiteral("Zamknij"));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("&Data:"), Date);
    top->addRow(QStringLiteral("&Rodzaj:"), Kind);
    top->addRow(QStringLiteral("&Firma:"), Company);
    auto* volts = new QFormLayout;
    volts->addRow(QStringLiteral("Napięcie &zasilania [V]:"), Supply);
    volts->addRow(QStringLiteral("Napięcie &akumulatora [V]:"), Battery);
    volts->addRow(QStringLiteral("&Uwagi:"), Notes);
    auto* check = new QHBoxLayout;
    check->addWidget(CheckModule);
    check->addWidget(CheckText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Overall, 1);
    buttons->addWidget(Save);
    buttons->addWidget(Protocol);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Items, 1);
    layout->addLayout(volts);
    layout->addLayout(check);
    layout->addLayout(buttons);
    resize(860, 640);

    // FillChecklist must come first, because ShowOverall reads one result box for each row it
    // made. ShowCheck here shows the empty check.
    FillChecklist();
    ShowCheck();
    ShowOverall();
    UpdateButtons();

    // Wraps a member function taking no arguments into a slot that runs it under RunGuarded with
    // this form as the dialog parent.
    const auto guarded = [this](auto click) {
        return [this, click] { RunGuarded(this, [this, click] { (this->*click)(); }); };
    };
    connect(CheckModule, &QPushButton::clicked, this, guarded(&TVisitForm::CheckModuleClick));
    connect(Save, &QPushButton::clicked, this, guarded(&TVisitForm::SaveClick));
    // Written out because ProtocolPdfClick takes a path. Its default cannot be used through the
    // member-pointer call in guarded, so here it is called with none and the save dialog asks.
    connect(pdf, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ProtocolPdfClick(); }); });
    connect(print, &QAction::triggered, this, guarded(&TVisitForm::ProtocolPrintClick));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    TLineGuard& line = m_part.Register().Host().Line();
    // The runner is shared with the main window, so every job's end arrives here, and ReadEnded
    // keeps only this form's read. result is taken by reference, which holds only during this
    // call.
    connect(&line.Runner(), &TTransferRunner::Finished, this, [this](const TRunResult& result) {
        RunGuarded(this, [this, &result] { ReadEnded(result); });
    });
    // A busy port disables "Sprawdź moduł", and a free one re-enables it, unless a check runs or
    // the visit is recorded.
    connect(&line, &TLineGuard::BusyChanged, this, [this] { UpdateButtons(); });
}

void TVisitForm::FillChecklist() {
    LocalRegister* reg = m_part.Register().Keeper().Existing();
    std::optional<StoredVersion> latest;
    // A latestVersion of 0 means the site has no version yet. The checklist is then built without
    // a configuration.
    if (reg && m_site.latestVersion > 0) {
        RegisterResult<StoredVersion> version = reg->Version(m_site.number, m_site.latestVersion);
        // A failed lookup is shown, and the checklist falls back to the one built without a
        // configuration rather than leaving the form empty.
        if (!version)
            ShowErrorBox(this, Text(version.error()));
        else
            latest = std::move(*version);
    }
    m_items = Service::ChecklistOf(latest ? &latest->configuration : nullptr);
    Items->setRowCount(int(m_items.size()));
    for (int row = 0; row < int(m_items.size()); ++row) {
        const Service::ChecklistItem& item = m_items[std::size_t(row)];
        auto* label = new QTableWidgetItem(Text(item.label));
        // The item's key is kept in the label cell. The result and note widgets carry it in their
        // object names too.
        label->setData(Qt::UserRole, Text(item.key));
        Items->setItem(row, LabelColumn, label);
        auto* expected = new QTableWidgetItem(Text(item.expected));
        expected->setToolTip(Text(item.expected));
        Items->setItem(row, ExpectedColumn, expected);
        auto* result = new QComboBox(Items);
        result->setObjectName(QStringLiteral("Result_") + Text(item.key));
        // NotChecked is added first, so each row starts at index 0 as not checked.
        for (ItemResult r : {ItemResult::NotChecked, ItemResult::Working, ItemResult::Fault})
            result->addItem(ResultWords(r), int(r));
        Items->setCellWidget(row, ResultColumn, result);
        auto* note = new QLineEdit(Items);
        note->setObjectName(QStringLiteral("Note_") + Text(item.key));
        note->setPlaceholderText(QStringLiteral("co jest nie tak"));
        Items->setCellWidget(row, NoteColumn, note);
        // Every change of a result recomputes the overall verdict at once.
        connect(result, &QComboBox::currentIndexChanged, this, [this] { ShowOverall(); });
    }
    Items->resizeColumnsToContents();
    // The expected column is capped at 320 pixels. Its tooltip carries the full text that may be
    // cut off.
    Items->setColumnWidth(ExpectedColumn, std::min(Items->columnWidth(ExpectedColumn), 320));
    Items->horizontalHeader()->setStretchLastSection(true);
}

// Linear search over the checklist. It returns -1 for a key not in it.
int TVisitForm::RowOf(std::string_view key) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].key == key)
            return int(i);
    return -1;
}

QComboBox* TVisitForm::ResultBox(int row) const {
    // qobject_cast gives nullptr for a cell without a combo box. Rows made by FillChecklist always
    // have one.
    return qobject_cast<QComboBox*>(Items->cellWidget(row, ResultColumn));
}

QLineEdit* TVisitForm::NoteField(int row) const {
    return qobject_cast<QLineEdit*>(Items->cellWidget(row, NoteColumn));
}

// Reads the checklist in row order, then the two voltages. It stops at the first unreadable
// voltage, with focus on that field and an error shown, and returns nullopt so nothing is
// recorded.
std::optional<VisitInput> TVisitForm::FilledIn() {
    VisitInput visit;
    visit.date = Date->date();
    visit.kind = VisitKind(Kind->currentData().toInt());
    for (int row = 0; row < int(m_items.size()); ++row) {
        ItemCheck check;
        check.item = m_items[std::size_t(row)];
        check.result = ItemResult(ResultBox(row)->currentData().toInt());
        check.note = NoteField(row)->text().trimmed();
        visit.items.push_back(std::move(check));
    }
    const struct {
        QLineEdit* field;
        const char* what;
        // A reference member: assigning v.value writes straight into visit.supplyVolts or
        // visit.batteryVolts.
        std::optional<double>& value;
    } voltages[] = {{Supply, "Napięcie zasilania", visit.supplyVolts},
                    {Battery, "Napięcie akumulatora", visit.batteryVolts}};
    for (const auto& v : voltages) {
        const VoltageField::Reading read = VoltageField::Read(v.field->text());
        if (!read.problem.isEmpty()) {
            v.field->setFocus();
            ShowErrorBox(this,
                         QStringLiteral("%1: %2").arg(QString::fromUtf8(v.what), read.problem));
            return std::nullopt;
        }
        // read.volts is empty for an empty field, so the visit records "not measured" there.
        v.value = read.volts;
    }
    // The check is still the empty value when the module was never read or the read failed.
    visit.check = m_check;
    visit.notes = Notes->toPlainText().trimmed();
    return visit;
}

void TVisitForm::CheckModuleClick() {
    TWindowHost& host = m_part.Register().Host();
    TLineGuard& line = host.Line();
    // A second click while reading changes nothing.
    if (m_checking)
        return;
    if (!line.Free()) {
        ShowErrorBox(this, QStringLiteral("Port jest zajęty: poczekaj, aż skończy się "
                                          "programowanie lub odczyt, i sprawdź moduł ponownie."));
        return;
    }
    // Set before the read starts, so that ReadEnded accepts the result this read produces.
    m_checking = true;
    // Only the problem is cleared. The previous check stays until the new read ends.
    m_checkProblem.clear();
    CheckText->setText(QStringLiteral("Odczyt modułu na porcie %1…").arg(host.PortName()));
    UpdateButtons();
    if (!line.Runner().ReadImage(host.PortName())) {
        m_checking = false;
        // ReadImage refused to start: the flag is dropped and the previous check text replaces
        // "Odczyt modułu…".
        ShowCheck();
        UpdateButtons();
    }
}

void TVisitForm::ReadEnded(const TRunResult& result) {
    if (!m_checking)
        return; // a job of the window's or of another part
    m_checking = false;
    const QString port = m_part.Register().Host().PortName();
    // Both are reset before the outcome is known, so a failed read leaves no check and no read
    // version to be recorded.
    m_read.reset();
    m_check = {};
    if (!result.Ok || !result.Image) {
        // The message alone, or the message with its explanation on a second line.
        m_checkProblem = result.Explanation.isEmpty() ? result.Message
                                                      : result.Message + u'\n' + result.Explanation;
    } else {
        LocalRegister* reg = m_part.Register().Keeper().Existing();
        if (!reg)
            throw VelotarError(QStringLiteral("Rejestr obiektów jest niedostępny.").toStdString());
        RegisterResult<ConfigurationCheck> check =
            VisitCheckForSite(*reg, m_site.number, *result.Image);
        // On failure m_read stays empty, and the visit would be saved without a read version.
        if (!check)
            throw VelotarError(check.error());
        m_check = std::move(*check);
        VersionInput read;
        read.event = VersionEvent::ReadFromModule;
        // The module keeps no names of its users: those of the site's version stay.
        TUserNotes notes{};
        if (m_site.latestVersion > 0)
            if (RegisterResult<StoredVersion> latest =
                    reg->Version(m_site.number, m_site.latestVersion))
                notes = latest->configuration.notes;
        read.configuration = Configuration::FromModule(*result.Image, notes);
        read.moduleImage = *result.Image;
        read.port = port;
        read.adapterSerial = PortInfoOf(port).serialNumber;
        m_read = std::move(read);
        // A bad checksum keeps the read and its version, but shows the warning beside the check.
        if (result.ChecksumBad)
            m_checkProblem = result.Warning;
    }
    ShowCheck();
    UpdateButtons();
    // Emitted after both a good and a failed read, though not when one of the throws above ended
    // the call.
    emit ModuleChecked();
}

void TVisitForm::ShowCheck() {
    QString text = QStringLiteral("Konfiguracja: ") + CheckWords(m_check);
    if (!m_checkProblem.isEmpty())
        text += QStringLiteral(" (") + m_checkProblem + u')';
    for (const Catalogue::Difference& d : m_check.differences)
        text += QStringLiteral("\n%1: %2 → %3").arg(Text(d.path), Text(d.a), Text(d.b));
    CheckText->setText(text);
}

void TVisitForm::ShowOverall() {
    // A scratch visit holding only the results, enough for OverallWords to judge.
    VisitInput shown;
    for (int row = 0; row < int(m_items.size()); ++row) {
        ItemCheck check;
        check.result = ItemResult(ResultBox(row)->currentData().toInt());
        shown.items.push_back(check);
    }
    Overall->setText(QStringLiteral("Wynik: ") + OverallWords(shown));
}

void TVisitForm::UpdateButtons() {
    const bool free = m_part.Register().Host().Line().Free();
    // Once recorded, the form can neither check nor save again. Only the protocol stays open, and
    // checking also needs a free line.
    CheckModule->setEnabled(!m_checking && !m_recorded && free);
    Save->setEnabled(!m_checking && !m_recorded);
    Protocol->setEnabled(m_recorded.has_value());
}

void TVisitForm::SaveClick() {
    if (m_recorded || m_checking)
        return;
    // The fields are validated before the register is asked for, so a bad voltage is reported
    // without opening anything.
    const std::optional<VisitInput> visit = FilledIn();
    if (!visit)
        return;
    LocalRegister* reg = m_part.Register().Keeper().Needed();
    // Needed() may give no register; the click then ends without recording.
    if (!reg)
        return;
    // m_read may be empty. The visit is then recorded without a version read from the module.
    RegisterResult<VisitEntry> recorded = reg->RecordVisit(m_site.number, *visit, m_read);
    if (!recorded) {
        ShowErrorBox(this, Text(recorded.error()));
        return;
    }
    // Holding the entry marks the form as recorded, which UpdateButtons and the protocol actions
    // depend on.
    m_recorded = std::move(*recorded);
    RememberCompany();
    m_part.Register().Host().AddLogLine(
        RegisterSentences::VisitRecorded(m_site.details.name, *m_recorded));
    UpdateButtons();
    // The register's window, the count in the status bar and the team's sync.
    emit m_part.Register().RegisterChanged();
}

void TVisitForm::RememberCompany() {
    const QString company = Company->text().trimmed();
    // Written only when changed. An emptied field is remembered as empty.
    if (company != ProgramPlaces::Remembered(CompanyKey).toString())
        ProgramPlaces::Remember(CompanyKey, company);
}

namespace {

// Any failure to read the site or its service term throws, so no half-filled protocol is written.
// The next service date is taken from the visit date and the site's months.
Report::ProtocolFacts FactsOf(LocalRegister& reg, const VisitEntry& visit, const QString& company) {
    RegisterResult<SiteRecord> site = reg.Site(visit.site);
    if (!site)
        throw VelotarError(site.error());
    RegisterResult<ServiceDue> due = reg.SiteService(visit.site, QDate::currentDate());
    if (!due)
        throw VelotarError(due.error());
    Report::ProtocolFacts facts;
    facts.company = company;
    facts.site = site->summary.details;
    facts.visit = visit;
    facts.nextService = Report::NextServiceAfter(visit.visit, due->months, due->next);
    facts.printed = QDateTime::currentDateTime();
    return facts;
}

} // namespace

void TVisitForm::ProtocolPdfClick(const QString& path) {
    LocalRegister* reg = m_part.Register().Keeper().Existing();
    if (!m_recorded || !reg)
        return;
    RequireReportFont();
    QString chosen = path;
    // A given path skips the dialog entirely; the menu always passes none.
    if (chosen.isEmpty()) {
        QFileDialog dialog(this, QStringLiteral("Zapisz protokół przeglądu"));
        dialog.setObjectName(QStringLiteral("ProtocolPdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(
            {QStringLiteral("protokół PDF (*.pdf)"), QStringLiteral("Wszystkie (*.*)")});
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // For example, "przeglad-Name-YYYY-MM-DD.pdf", from the site name and the recorded visit's
        // date in ISO form.
        dialog.selectFile(
            QStringLiteral("przeglad-%1-%2.pdf")
                .arg(m_site.details.name, m_recorded->visit.date.toString(Qt::ISODate)));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        chosen = dialog.selectedFiles().first();
    }
    // The company is remembered before the file is written, even if writing then fails.
    RememberCompany();
    const Expected<int> pages = Report::SaveProtocolPdf(
        FactsOf(*reg, *m_recorded, Company->text().trimmed()), LocalPath(chosen));
    if (!pages)
        throw VelotarError(pages.error());
    // The saved path goes to the log with the platform's separators.
    m_part.Register().Host().AddLogLine(
        QStringLiteral("Protokół przeglądu zapisany: %1").arg(QDir::toNativeSeparators(chosen)));
}

void TVisitForm::ProtocolPrintClick() {
    LocalRegister* reg = m_part.Register().Keeper().Existing();
    if (!m_recorded || !reg)
        return;
    RequireReportFont();
    Printing().PrintWithDialog(
        this, QStringLiteral("ProtocolPrintDialog"),
        [](QPagedPaintDevice& printer) { Report::SetUpPage(printer); },
        [this, reg](QPagedPaintDevice& printer) {
            // Company and facts are read when the printer paints, after the print dialog is
            // accepted, so an edit made up to then still reaches the page.
            RememberCompany();
            const Expected<int> pages = Report::PrintProtocol(
                FactsOf(*reg, *m_recorded, Company->text().trimmed()), printer);
            if (!pages)
                throw VelotarError(pages.error());
        });
}
