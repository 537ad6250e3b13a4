// "Podgląd wydruku…" and "Zapisz raport PDF…" as the installer uses them:
// the preview opens offscreen with the report's pages and offers the mask,
// the PDF shows what the window shows (unsaved edits included) and stores
// nothing, it names the file the window holds, and a folder that cannot be
// written gives an error box and no file.

#include "FileHistory.h"
#include "PdfText.h"
#include "ProgramModules.h"
#include "ProgramPlaces.h"
#include "ProgramWindowFixture.h"
#include "ReportActions.h"
#include "ReportContent.h"
#include "ReportLayout.h"
#include "TEdit.h"
#include "Uplik.h"
#include "WindowHost.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// dir is a fresh temporary folder for each test and is removed along with the fixture, so the PDFs
// and settings files written here do not outlast it.
class ReportCommands : public ProgramWindowTest {
protected:
    QTemporaryDir dir;

    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // The report commands are a part attached to the window, found through PartOf.
    TReportActions& Report() const { return PartOf<TReportActions>(*window); }

    // "Zapisz raport PDF…" into fileName; returns the name the dialog offered.
    QString SavePdf(const QString& fileName) {
        // Set from the name box before it is overwritten, so it holds the name the dialog
        // proposed, e.g. "raport.pdf".
        QString offered;
        // DriveModal triggers the command, then runs the second lambda on the modal that opens.
        // Its result tells whether a modal appeared.
        const bool shown = DriveModal([this] { Report().ReportPdf->trigger(); }, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            if (!dialog) {
                ADD_FAILURE() << "not a file dialog";
                return;
            }
            EXPECT_EQ(dialog->objectName(), QStringLiteral("ReportPdfDialog"));
            // "fileNameEdit" is the name box of Qt's own widget-based file dialog. It is looked up
            // by that name, and its absence is reported as a failure.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name) {
                ADD_FAILURE() << "no name box";
                // The dialog is rejected so the modal closes and DriveModal can return.
                dialog->reject();
                return;
            }
            offered = name->text();
            name->setText(fileName);
            // QFileDialog declares accept() protected. Calling it through QDialog reaches the same
            // override by virtual dispatch.
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_TRUE(shown) << "no file dialog";
        return offered;
    }

    // Edits that are not saved. The PDF test then looks for 2468, 601234567 and Łucja Kos in the
    // report.
    void TypeIntoWindow() {
        Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("2468"));
        Found<TEdit>(QStringLiteral("Enruser1"))->setText(QStringLiteral("601234567"));
        Found<TEdit>(QStringLiteral("Eosoba1"))->setText(QStringLiteral("Łucja Kos"));
    }
};

TEST_F(ReportCommands, PreviewOpensWithTheReportsPagesAndTheMask) {
    // Different starting values (-1, -2) make EXPECT_EQ(shownPages, laidOutPages) fail if the
    // modal lambda never ran.
    int shownPages = -1;
    int laidOutPages = -2;
    bool maskOffered = false;
    int repaints = 0;
    const bool shown = DriveModal([this] { Report().ReportPreview->trigger(); }, [&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintPreviewDialog*>(&modal);
        auto* preview = modal.findChild<QPrintPreviewWidget*>();
        if (!dialog || !preview) {
            ADD_FAILURE() << "not the print preview";
            return;
        }
        // The preview draws its pages asynchronously, so the count is read only after at least one
        // page exists.
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview->pageCount() > 0; }));
        shownPages = preview->pageCount();
        // The shown configuration is laid out again on the dialog's own printer, so the expected
        // page count uses the same page size and margins as the preview.
        const Expected<Report::Layout> layout = Report::LayOut(
            Report::ContentOf(window->Host().ShownConfiguration(), {{}, QDateTime::currentDateTime(), false}),
            *dialog->printer());
        // -3 on a failed layout can equal neither a real page count nor the other sentinels.
        laidOutPages = layout ? static_cast<int>(layout->pages.size()) : -3;
        // In view, not behind the toolbar's overflow button on a small screen.
        for (QToolBar* bar : modal.findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(Report().ReportMasked))
                maskOffered = maskOffered || button->isVisible();
        // Switching the mask draws the pages again.
        QSignalSpy painted(dialog, &QPrintPreviewDialog::paintRequested);
        // The spy is connected before the trigger. Exactly one paintRequested means the preview
        // redrew once.
        Report().ReportMasked->trigger();
        repaints = static_cast<int>(painted.count());
        dialog->reject();
    });
    ASSERT_TRUE(shown) << "no preview";
    EXPECT_EQ(shownPages, laidOutPages);
    EXPECT_GE(shownPages, 2);
    EXPECT_TRUE(maskOffered);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ReportCommands, PrintAsksForThePrinterOnA4AndCancelPrintsNothing) {
    QString pageSize;
    const bool shown = DriveModal([this] { Report().ReportPrint->trigger(); }, [&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        if (!dialog) {
            ADD_FAILURE() << "not the print dialog";
            return;
        }
        EXPECT_EQ(dialog->objectName(), QStringLiteral("ReportPrintDialog"));
        // The key of an A4 page size is "A4".
        pageSize = dialog->printer()->pageLayout().pageSize().key();
        dialog->reject();
    });
    ASSERT_TRUE(shown) << "no print dialog";
    EXPECT_EQ(pageSize, QStringLiteral("A4"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The printer comes from the printing module; installed without it, the
// program says so instead of printing nothing, and the PDF still works.
TEST_F(ReportCommands, WithoutThePrintingModulePrintingSaysWhy) {
    // Module lookup is pointed at the empty temporary folder, so neither printing nor the preview
    // finds its module. Each then reports an error and shows no modal.
    ProgramModules::SetFolders({dir.path()});
    // Runs only if a modal does appear, and rejects it so the test cannot hang.
    const auto close = [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); };
    EXPECT_FALSE(DriveModal([this] { Report().ReportPrint->trigger(); }, close));
    EXPECT_FALSE(DriveModal([this] { Report().ReportPreview->trigger(); }, close));
    // The module folders are reset before the PDF is saved. The PDF must then succeed without
    // errors.
    ProgramModules::SetFolders({});
    const QString missing = QStringLiteral("Nie można drukować (brak modułu velotar-print przy "
                                           "programie; zainstaluj Velotar ponownie).");
    // One identical message per command, print first and preview second.
    EXPECT_EQ(errors, QStringList({missing, missing}));
    errors.clear();
    SavePdf(PathOf("raport.pdf"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo(PathOf("raport.pdf")).size() > 0);
}

TEST_F(ReportCommands, PdfShowsTheWindowAndStoresNothing) {
    TypeIntoWindow();
    // Snapshots taken before saving. SameRecord and ShowsAsBefore check that the PDF changed
    // neither the records nor the window.
    const TSettings settingsBefore = Settings;
    const TUserNotes notesBefore = UserNotes;
    const QStringList shownBefore = WindowShows();

    // With no file open, the dialog offers "raport.pdf".
    EXPECT_EQ(SavePdf(PathOf("raport.pdf")), QStringLiteral("raport.pdf"));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    const QString text = PdfText::Flat(PdfText::Text(PathOf("raport.pdf")));
    for (const char* shown : {"Konfiguracja modułu GSM", "„Łucja Kos”", "Pin karty „2468”",
                              "„601234567”", "brak reakcji"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
    // Printing is not saving: the records and the window stay as they were.
    EXPECT_TRUE(SameRecord(Settings, settingsBefore));
    EXPECT_TRUE(SameRecord(UserNotes, notesBefore));
    EXPECT_TRUE(ShowsAsBefore(shownBefore));

    // Masked, the 4-digit PIN becomes four bullets. The 9-digit 601234567 keeps its first two and
    // last two digits around five bullets: „60•••••67”.
    Report().ReportMasked->setChecked(true);
    SavePdf(PathOf("do-wyslania.pdf"));
    const QString masked = PdfText::Flat(PdfText::Text(PathOf("do-wyslania.pdf")));
    EXPECT_TRUE(masked.contains(u"Pin karty „••••”"));
    EXPECT_TRUE(masked.contains(u"„60•••••67”"));
    EXPECT_FALSE(masked.contains(u"2468"));
}

// The report names the file whose configuration the window holds: not one
// that failed to open, the new one after "Zapisz jako ...", none after the
// screen kept on close is brought back.
TEST_F(ReportCommands, NamesTheFileTheWindowHolds) {
    // For a file such as "osiedle.zmk", the offered name is its complete base name plus ".pdf",
    // e.g. "osiedle.pdf". With no file it is "raport.pdf". Each candidate name must appear as
    // "Plik <name>" only when it is the file passed in.
    const auto reportNames = [this](const char* file) {
        QFile::remove(PathOf("raport.pdf")); // else the dialog asks to replace it
        const QString offered = SavePdf(PathOf("raport.pdf"));
        const QString text = PdfText::Flat(PdfText::Text(PathOf("raport.pdf")));
        const QString pdfName = file ? QFileInfo(QString::fromUtf8(file)).completeBaseName() + QStringLiteral(".pdf")
                                     : QStringLiteral("raport.pdf");
        EXPECT_EQ(offered, pdfName);
        for (const char* name : {"osiedle.zmk", "uszkodzony.zmk", "kopia.zmk"})
            EXPECT_EQ(text.contains(QStringLiteral("Plik ") + QString::fromUtf8(name)),
                      file && std::strcmp(file, name) == 0)
                << name << " named in the report of " << (file ? file : "no file");
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    };
    reportNames(nullptr);

    // A value-initialised settings record with only the PIN set is saved to disk, then opened, so
    // the window holds osiedle.zmk.
    TSettings settings{};
    settings.Pin.assign("1357");
    // encodeName gives the path in the local 8-bit encoding that the std::string overload takes.
    SaveSettingsFile(settings, TUserNotes{}, QFile::encodeName(PathOf("osiedle.zmk")).toStdString());
    ASSERT_TRUE(window->OpenSettingsFile(PathOf("osiedle.zmk")));
    reportNames("osiedle.zmk");

    QFile damaged(PathOf("uszkodzony.zmk"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("to nie jest plik ustawien");
    damaged.close();
    // Opening the damaged file fails with one error. The report must still name osiedle.zmk, the
    // file the window kept.
    ASSERT_FALSE(window->OpenSettingsFile(PathOf("uszkodzony.zmk")));
    ASSERT_EQ(errors.size(), 1);
    // Cleared because reportNames expects no errors.
    errors.clear();
    reportNames("osiedle.zmk");

    // "Zapisz jako" through its action: the file is chosen in the dialog, then accepted. After
    // that the report names the copy.
    ASSERT_TRUE(DriveModal([this] { window->Zapiszjako1->trigger(); }, [this](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(PathOf("kopia.zmk"));
        static_cast<QDialog*>(dialog)->accept();
    }));
    ASSERT_TRUE(QFile::exists(PathOf("kopia.zmk")));
    reportNames("kopia.zmk");

    ASSERT_TRUE(PartOf<TFileHistory>(*window).SaveRecoveryFile());
    // The recovery file is saved first, so restoring the screen kept on close brings back a
    // configuration with no file behind it.
    PartOf<TFileHistory>(*window).RestoreLastCloseClick();
    reportNames(nullptr);
    // The recovery file lives at ProgramPlaces' path, outside dir, so the temporary folder's
    // removal would not delete it.
    QFile::remove(ProgramPlaces::RecoveryFile());
}

// The "nie-ma" subfolder is never created, so writing the PDF must fail.
TEST_F(ReportCommands, PdfIntoAMissingFolderSaysSoAndWritesNothing) {
    const QString pdf = PathOf("nie-ma/raport.pdf");
    SavePdf(pdf);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Nie można zapisać pliku „") + pdf))
        << errors.front().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    // Hidden entries are counted too: neither a partial file nor the missing folder may be left
    // behind.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
