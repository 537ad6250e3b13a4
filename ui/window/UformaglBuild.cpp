// Building the main window: the top band, the tabs, the message log, the
// status bar and the menus (made in UformaglMenu); then the rules are wired
// and FormCreate runs.

#include "Uformagl.h"

#include "TLogList.h"
#include "Tabs.h"
#include "TComDataPacket.h"
#include "TComPort.h"

#include "Resources.h"
#include "TPortBox.h"
#include "TTabSheet.h"
#include "WindowHost.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Heights at 96 dpi: the band and the tabs keep theirs when the window is
// resized, the log takes the rest. A screen too small for them all takes
// height from the tabs first (they scroll) and leaves the log its lines.
constexpr int BandHeight = 49;
constexpr int TabsHeight = 440;
constexpr int LogHeight = 132;
constexpr int StatusHeight = 19;
constexpr int ClientWidth = 743;

// The tab area asks for the height the window was drawn with and takes no
// more; on a screen too small for the whole window it gives up height
// before the log does (its pages then scroll).
class TabArea final : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize sizeHint() const override { return {QTabWidget::sizeHint().width(), TabsHeight}; }
};

QScrollArea* PageScroller(QWidget* tabArea) {
    auto* area = new QScrollArea(tabArea);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

} // namespace

TGlownaF::TGlownaF(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("GlownaF"));
    setWindowTitle(QStringLiteral("Tralvo v2.0"));
    // The window was laid out for an 8-point face: its groups keep their
    // places at 96 dpi and scale with the screen from there.
    QFont face = font();
    face.setPointSize(8);
    setFont(face);
    LoadUiResources();
    setWindowIcon(ProgramIcon());

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildBand());
    BuildTabs();
    PageControl2->setMaximumHeight(TabsHeight);
    column->addWidget(PageControl2);
    BuildLog();
    column->addWidget(GroupBox1, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(StatusHeight);
    setStatusBar(StatusBar1);

    BuildMenus();

    m_controls.Build(this);
    WireEntryRules();
    WireMenus();
    WireTransfersAndFiles();
    WireReactionButtons();
    resize(ClientWidth, BandHeight + TabsHeight + LogHeight + StatusHeight + menuBar()->sizeHint().height());
    FormCreate();
    // What the window offers the parts attached to it later.
    m_host = new TWindowHost(*this);
}

TGlownaF::~TGlownaF() {
    // The port outlives this body as a child object: let it deliver nothing
    // more into the collector that goes first.
    if (ComPort)
        ComPort->SetDataPacket(nullptr);
}

QWidget* TGlownaF::BuildBand() {
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("PageControl1"));
    band->setFrameShape(QFrame::StyledPanel);
    band->setFrameShadow(QFrame::Raised);
    band->setFixedHeight(BandHeight);

    // The port box takes a typed name too, for example /dev/pts/3 of the
    // module emulator.
    CBcom = new TPortBox(band);
    CBcom->setObjectName(QStringLiteral("CBcom"));
    CBcom->setEditable(true);
    CBcom->setInsertPolicy(QComboBox::NoInsert);
    CBcom->setGeometry(16, 12, 145, CBcom->sizeHint().height());

    Bprogramuj = new QPushButton(QStringLiteral("programuj"), band);
    Bprogramuj->setObjectName(QStringLiteral("Bprogramuj"));
    Bprogramuj->setGeometry(176, 8, 81, 33);

    BBload = new QPushButton(QStringLiteral("Odczyt ustawień."), band);
    BBload->setObjectName(QStringLiteral("BBload"));
    BBload->setGeometry(264, 8, std::max(105, BBload->sizeHint().width()), 33);
    return band;
}

void TGlownaF::BuildTabs() {
    PageControl2 = new TabArea(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    const struct {
        void (*build)(QWidget* page);
        const char* name;
        const char* caption;
        bool scrollsItself;
    } pages[] = {
        {Tabs::BuildBasic, "TabSheet1", "Podstawowe", false},
        {Tabs::BuildPhones, "TabSheet2", "numery telefonów", false},
        {Tabs::BuildInputs, "TabSheet3", "Wejścia", true},
        {Tabs::BuildSpecialInputs, "TabSheet4", "Wejścia specjalne", false},
        {Tabs::BuildOutputs, "TabSheet5", "Wyjścia", false},
    };
    QWidget* basic = nullptr;
    for (const auto& p : pages) {
        // A page larger than the room the window gives it (a small screen, a
        // large scale, a narrowed window) scrolls instead of being cut. The
        // page goes into its scrolling area while still empty: the area
        // measures every control of the page it is given, and behind its tab
        // that work would be done at start for nothing (the page is laid out
        // when its tab is first brought to the front).
        QScrollArea* area = p.scrollsItself ? nullptr : PageScroller(PageControl2);
        auto* sheet =
            new TTabSheet(QString::fromLatin1(p.name), area ? area->viewport() : PageControl2);
        if (area)
            area->setWidget(sheet);
        p.build(sheet);
        PageControl2->addTab(area ? static_cast<QWidget*>(area) : sheet, QString::fromUtf8(p.caption));
        if (!basic)
            basic = sheet;
    }
    PageControl2->setCurrentIndex(0);
    Tabs::FitBasicColumns(basic);
}

void TGlownaF::BuildLog() {
    GroupBox1 = new QGroupBox(QStringLiteral("Informacje"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* box = new QVBoxLayout(GroupBox1);
    box->setContentsMargins(4, 2, 4, 4);
    ListBox1 = new TLogList(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    box->addWidget(ListBox1);
    // The log asks for no height of its own: it takes what the band and the
    // tabs leave, and however small the screen, it keeps room for three lines.
    GroupBox1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    GroupBox1->setMinimumHeight(GroupBox1->sizeHint().height() - ListBox1->sizeHint().height()
                                + 3 * ListBox1->fontMetrics().lineSpacing() + 2 * ListBox1->frameWidth() + 6);
}
