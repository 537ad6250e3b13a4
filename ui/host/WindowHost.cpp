// What the main window offers its parts, and the signals it gives them.

#include "WindowHost.h"

#include "LineGuard.h"
#include "TTransferEngine.h"
#include "Udecl.h"
#include "UFconfigNumberWeRe.h"
#include "UfconfigWorkWeRe.h"
#include "Uformagl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QSet>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The window's own controls carry names; the parts Qt builds inside a spin
// field or a combo box do not.
// Where a line of the log keeps the number of what a click on it opens.
constexpr int LogLinkRole = Qt::UserRole + 40;

// WatchScreen connects only to widgets that pass this, so the inner text field of a spin box,
// whose name starts with "qt_", does not report the same edit a second time.
bool Named(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"));
}

} // namespace

// Parented to the window, so it lives as long as the window does; the connections below turn the
// window's events into this object's signals.
TWindowHost::TWindowHost(TGlownaF& window) : QObject(&window), m_window(window) {
    setObjectName(QStringLiteral("Host"));
    connect(m_window.Transfer, &TTransferEngine::TransferEnded, this, &TWindowHost::TransferEnded);
    // The click has just stored the window into Settings and packed them.
    connect(m_window.Line, &TLineGuard::ProgrammingStarted, this, [this] {
        // Both are taken when programming starts, so ProgrammingEnded reports what went out even
        // if the screen is edited while the transfer runs.
        m_programming = m_window.StoredSettings();
        m_sent = m_window.Transfer->Image();
    });
    // A line that leads somewhere answers a click; the others stay plain
    // lines of text that a click selects.
    connect(m_window.ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // A plain line carries no number, so toInt() gives 0, which is never a key because numbers
        // start at 1; a link whose function is empty does nothing.
        const auto open = m_logLinks.constFind(item->data(LogLinkRole).toInt());
        if (open != m_logLinks.constEnd() && *open)
            (*open)();
    });
    connect(m_window.Plik1, &QMenu::aboutToShow, this, &TWindowHost::FileMenuAboutToShow);
}

Configuration TWindowHost::ShownConfiguration() const {
    return m_window.ShownConfiguration();
}

bool TWindowHost::OpenFile(const QString& fileName, const QString& action) {
    // The name is held only while the file is read. An AnnounceReplacement made during the read
    // uses it, and clearing it afterwards lets the window's own later opens fall back to their
    // default.
    m_action = action;
    const bool read = m_window.OpenSettingsFile(fileName);
    m_action.clear();
    return read;
}

QString TWindowHost::ChooseFileToOpen() {
    return m_window.ChooseFileToOpen();
}

void TWindowHost::ShowAsUnsaved(const Configuration& configuration, const QString& action) {
    // The announcement comes before the records change, so listeners still see the old screen,
    // unsaved edits included.
    emit ScreenAboutToBeReplaced(action);
    m_window.ShowRecords(configuration);
    emit ShownAsUnsaved();
}

void TWindowHost::ShowModuleImage(const TDeviceImage& image, const QString& action) {
    m_action = action;
    m_window.ShowImage(image);
    m_action.clear();
    m_window.AddLogLine(SettingsLoadedLine());
}

void TWindowHost::ShowTakenBack(const Configuration& configuration, const QString& fileName) {
    m_window.ShowRecords(configuration, fileName);
}

QString TWindowHost::ProposedFileName() const {
    return m_window.ProposedFileName();
}

void TWindowHost::AnnounceReplacement(const QString& defaultAction) {
    emit ScreenAboutToBeReplaced(m_action.isEmpty() ? defaultAction : m_action);
}

QString TWindowHost::PortName() const {
    return m_window.CBcom->currentText();
}

TLineGuard& TWindowHost::Line() const {
    return *m_window.Line;
}

void TWindowHost::SetProgrammingRoute(ProgrammingRoute route) {
    // Replaces any route set before, so at most one part takes programming over.
    m_route = std::move(route);
}

bool TWindowHost::ProgrammingTakenOver() const {
    // False when no part set a route; otherwise the route sees the settings just stored and the
    // packed image, and its answer is returned as is.
    return m_route && m_route(m_window.StoredSettings(), m_window.PackedImage());
}

int TWindowHost::AddLogLine(const QString& line) {
    return m_window.AddLogLine(line);
}

int TWindowHost::AddLogLine(const QString& line, std::function<void()> open) {
    const int index = m_window.AddLogLine(line);
    QListWidgetItem* item = m_window.ListBox1->item(index);
    // The number outlives nothing: a line trimmed from the log takes its
    // link with it the next time one is added.
    QSet<int> kept;
    // Collects the numbers still carried by lines in the log; plain lines add 0.
    for (int i = 0; i < m_window.ListBox1->count(); ++i)
        kept.insert(m_window.ListBox1->item(i)->data(LogLinkRole).toInt());
    // Drops links whose lines are gone: lines carrying {0, 3, 4} against links {2, 3, 4} remove
    // link 2. Pruning runs before the new link is inserted, because the new line does not carry
    // its number yet.
    m_logLinks.removeIf([&kept](const auto& link) { return !kept.contains(link.key()); });
    m_logLinks.insert(++m_lastLogLink, std::move(open));
    item->setData(LogLinkRole, m_lastLogLink);
    QFont font = item->font();
    font.setUnderline(true);
    item->setFont(font);
    item->setToolTip(item->toolTip() + QStringLiteral("\nKliknij, aby zobaczyć szczegóły."));
    return index;
}

QWidget* TWindowHost::DialogParent() const {
    return &m_window;
}

QWidget* TWindowHost::ControlNamed(const QString& name) const {
    if (QWidget* w = m_window.Control<QWidget>(name))
        return w;
    for (QDialog* dialog : {static_cast<QDialog*>(m_window.FconfigNumberWeRe),
                            static_cast<QDialog*>(m_window.FConfigWorkWeRe)})
        if (dialog)
            if (auto* w = dialog->findChild<QWidget*>(name))
                return w;
    return nullptr;
}

QStatusBar& TWindowHost::StatusBar() const {
    return *m_window.StatusBar1;
}

QMenu* TWindowHost::AddMenu(const QString& title, const QString& objectName, TMenuPlace place) {
    auto* menu = new QMenu(title, &m_window);
    menu->setObjectName(objectName);
    QMenuBar* bar = m_window.menuBar();
    // The default anchor is the help menu's action, so menus added later stack up, in order, just
    // before it.
    QAction* before = m_window.Pomoc1->menuAction();
    if (place == TMenuPlace::AfterFile) {
        const QList<QAction*> menus = bar->actions();
        // Takes the action after Plik's; value() falls back to the help anchor when Plik is last.
        // For a bar of Plik, Edycja, Pomoc this gives index 1, Edycja.
        before = menus.value(menus.indexOf(m_window.Plik1->menuAction()) + 1, before);
    }
    bar->insertMenu(before, menu);
    return menu;
}

void TWindowHost::AddToFileMenu(TFileMenuPlace place, QAction* action) {
    QMenu* file = m_window.Plik1;
    QAction* exit = m_window.ExitSeparator();
    switch (place) {
    case TFileMenuPlace::AfterOpen:
        file->insertAction(m_window.Zapiszjako1, action);
        return;
    case TFileMenuPlace::AfterSave:
        // The save section's separator goes above the exit section when that exists, so the
        // sections keep their order whichever item comes first; each item lands at the end of its
        // section.
        if (!m_saveSection)
            m_saveSection = file->insertSeparator(m_exitSection ? m_exitSection : exit);
        file->insertAction(m_exitSection ? m_exitSection : exit, action);
        return;
    case TFileMenuPlace::BeforeExit:
        // The separator is made once; every later item goes right above the exit separator, below
        // the items added earlier.
        if (!m_exitSection)
            m_exitSection = file->insertSeparator(exit);
        file->insertAction(exit, action);
        return;
    }
}

void TWindowHost::AddMenuKey(const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, &m_window);
    // Selecting the bar's first action opens its menu for the keyboard; an empty bar is left
    // alone.
    connect(shortcut, &QShortcut::activated, this, [this] {
        QMenuBar* bar = m_window.menuBar();
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().first());
    });
}

void TWindowHost::AddToHelpMenu(QAction* action) {
    m_window.Pomoc1->insertAction(m_window.Oprogramie1, action);
}

void TWindowHost::connectNotify(const QMetaMethod& signal) {
    // This runs for every connection to this object. Only ScreenEdited starts the watch, and the
    // m_watching flag keeps a second listener from walking the controls again.
    if (signal == QMetaMethod::fromSignal(&TWindowHost::ScreenEdited))
        WatchScreen();
}

void TWindowHost::WatchScreen() {
    if (m_watching)
        return;
    m_watching = true;
    // Edits by the installer and by the window's rules alike: a rule that
    // clears a field changes what would be saved. One walk over the tabs.
    const auto edited = [this] { emit ScreenEdited(); };
    // findChildren walks every descendant of the tabs once; controls created later are not
    // watched.
    const QList<QWidget*> widgets = m_window.PageControl2->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!Named(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, edited);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, edited);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            connect(s, &QSpinBox::valueChanged, this, edited);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, edited);
    }
    // A reaction dialog writes its byte into Settings when confirmed.
    for (QDialog* dialog : {static_cast<QDialog*>(m_window.FconfigNumberWeRe),
                            static_cast<QDialog*>(m_window.FConfigWorkWeRe)})
        if (dialog)
            connect(dialog, &QDialog::finished, this, edited);
}

void TWindowHost::TransferEnded(const TTransferEnd& end) {
    // Other kinds of transfer are ignored; both signals carry the snapshot taken when programming
    // started.
    if (end.Kind != TTransferKind::Programming)
        return;
    const bool whole = end.Outcome == TTransferOutcome::Done;
    // Only a Done outcome counts as whole, and ModuleProgrammed goes out before ProgrammingEnded.
    if (whole)
        emit ModuleProgrammed(m_programming);
    emit ProgrammingEnded(m_programming, m_sent, whole);
}
