// The note that the configuration on screen is not saved.

#include "ChangeNote.h"

#include "WindowHost.h"

#include <QLabel>
#include <QStatusBar>

const QString TChangeNote::Text = QStringLiteral("zmienione — nie zapisane");

TChangeNote::TChangeNote(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("ChangeNoteKeeper"));
    // Once the installer pauses: typing a word compares once, not per key,
    // and a burst of changes by the window's rules costs nothing extra.
    m_pending.setSingleShot(true);
    m_pending.setInterval(PauseMs);
    connect(&m_pending, &QTimer::timeout, this, &TChangeNote::Compare);
    connect(&m_host, &TWindowHost::ScreenEdited, &m_pending, qOverload<>(&QTimer::start));
    connect(&m_host, &TWindowHost::FileOpened, this, &TChangeNote::KeepShown);
    connect(&m_host, &TWindowHost::FileSaved, this, &TChangeNote::KeepShown);
    connect(&m_host, &TWindowHost::ModuleRead, this,
            [this] { KeepSettings(m_host.ShownConfiguration().settings); });
    connect(&m_host, &TWindowHost::ModuleProgrammed, this, &TChangeNote::KeepSettings);
    KeepShown();
}

void TChangeNote::KeepShown() {
    // The screen is now what is kept, by definition: nothing to compare.
    m_pending.stop();
    m_kept = m_host.ShownConfiguration();
    m_changed = false;
    if (m_label)
        m_label->hide();
}

void TChangeNote::KeepSettings(const TSettings& settings) {
    m_kept.settings = settings;
    Compare();
}

bool TChangeNote::Changed() {
    Compare();
    return m_changed;
}

void TChangeNote::Compare() {
    m_pending.stop();
    const Configuration shown = m_host.ShownConfiguration();
    // Byte for byte: the bytes after a short text's end count, as a save
    // would write them.
    m_changed = shown != m_kept;
    if (m_changed && !m_label) {
        m_label = new QLabel(Text, &m_host.StatusBar());
        m_label->setObjectName(QStringLiteral("ChangeNote"));
        m_host.StatusBar().addWidget(m_label);
    }
    if (m_label)
        m_label->setVisible(m_changed);
}
