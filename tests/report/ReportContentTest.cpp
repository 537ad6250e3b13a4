// What the report says before it meets paper: its sections by tab, the
// tables the groups make, unused reactions named, what the mask hides.

#include "ReportContent.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages instead of a byte dump.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

using namespace Report;

// A fixed print time, so the expected date strings stay the same: 06.05.2024, 14:32.
const QDateTime Printed(QDate(2024, 5, 6), QTime(14, 32));

// Builds the report content, unmasked and for a named file unless told otherwise.
Content Of(const Configuration& config, bool masked = false,
           const QString& file = QStringLiteral("osiedle.zmk")) {
    return ContentOf(config, {file, Printed, masked});
}

// std::get throws bad_variant_access if the block is not a Table. The indexes are not checked.
const Table& TableIn(const Content& content, int section, int block) {
    return std::get<Table>(content.sections[static_cast<std::size_t>(section)]
                               .blocks[static_cast<std::size_t>(block)]);
}

// Only the window's tabs become sections. The footer joins the title, the file and the time with
// middle dots.
TEST(ReportContent, HasTheTitleAndTheTabsOfTheWindowOnly) {
    const Content content = Of(Samples::FullConfiguration());
    EXPECT_EQ(content.title, QStringLiteral("Konfiguracja modułu GSM"));
    ASSERT_EQ(content.about.size(), 3u);
    EXPECT_EQ(content.about[0].second, QStringLiteral("06.05.2024, 14:32"));
    EXPECT_EQ(content.about[1], std::pair(QStringLiteral("Plik"), QStringLiteral("osiedle.zmk")));
    EXPECT_TRUE(content.about[2].second.startsWith(u"Velotar "));
    QStringList headings;
    for (const Section& s : content.sections)
        headings << s.heading;
    // The slots and bytes that no tab shows are no concern of the customer.
    EXPECT_EQ(headings, (QStringList{"Podstawowe", "numery telefonów", "Wejścia",
                                     "Wejścia specjalne", "Wyjścia"}));
    EXPECT_EQ(content.footer,
              QStringLiteral("Konfiguracja modułu GSM · osiedle.zmk · 06.05.2024, 14:32"));
}

// With no file name, the about rows have no file entry and the footer leaves that part out.
TEST(ReportContent, WithoutAFileSaysNothingOfOne) {
    const Content content = Of(Configuration::Defaults(), false, QString());
    for (const auto& [label, value] : content.about)
        EXPECT_NE(label, QStringLiteral("Plik"));
    EXPECT_EQ(content.footer, QStringLiteral("Konfiguracja modułu GSM · 06.05.2024, 14:32"));
}

// The eight inputs form one table. The lead cells give the name with its polarity and the times;
// below them are two sub-rows of four cells each.
TEST(ReportContent, PutsTheEightInputsInOneTable) {
    const Content content = Of(Samples::FullConfiguration());
    const Table& inputs = TableIn(content, 2, 0);
    EXPECT_EQ(inputs.leadHeaders, (QStringList{"", "Czas reakcji", "Blokada wejścia po reakcji"}));
    EXPECT_EQ(inputs.subHeaders,
              (QStringList{"", "Reakcja wyjść", "Powiadomienie", "Treść wiadomości SMS"}));
    ASSERT_EQ(inputs.rows.size(), 8u);
    const Row& fourth = inputs.rows[3];
    EXPECT_EQ(fourth.lead[0].text, QStringLiteral("Wejście 4 (+)"));
    EXPECT_EQ(fourth.lead[0].look, Cell::Look::Name);
    EXPECT_EQ(fourth.lead[1].text, QStringLiteral("20 × 0,1 s"));
    EXPECT_EQ(fourth.lead[2].text, QStringLiteral("4 × 10 s"));
    ASSERT_EQ(fourth.sub.size(), 2u);
    ASSERT_EQ(fourth.sub[1].size(), 4u);
    EXPECT_EQ(fourth.sub[1][0].text, QStringLiteral("zanik +12V"));
    EXPECT_EQ(
        fourth.sub[1][1].text,
        QStringLiteral("wyłącz wyjście 1, załącz wyjście 2, wyjście blokady, opóźniona reakcja"));
    EXPECT_EQ(fourth.sub[0][2].text,
              QStringLiteral("SMS: Jan Kowalski, Anna Nowak, Zdzisław Wróbel-Żółkiewski jr., "
                             "Ochrona „Sokół” Sp. z o.o.; CLIP: Jan Kowalski"));
    EXPECT_EQ(fourth.sub[0][3].text, QStringLiteral("„Alarm! Wejście 4, reakcja 1. Dzwoń!”"));
    EXPECT_EQ(inputs.rows[4].lead[0].text, QStringLiteral("Wejście 5 (-)"));
    EXPECT_EQ(inputs.rows[4].sub[0][0].text, QStringLiteral("podanie masy"));
}

// The users form one table with no sub-headers. Numbers, names and notes are quoted with „”, and a
// note keeps its line breaks.
TEST(ReportContent, PutsTheUsersInOneTableWithTheirNotesOnLines) {
    const Content content = Of(Samples::FullConfiguration());
    const Table& users = TableIn(content, 1, 0);
    EXPECT_EQ(users.leadHeaders, (QStringList{"", "tel.", "Nazwa", "Uwagi"}));
    EXPECT_TRUE(users.subHeaders.isEmpty());
    ASSERT_EQ(users.rows.size(), 4u);
    EXPECT_EQ(users.rows[2].lead[0].text, QStringLiteral("Użytkownik 3"));
    EXPECT_EQ(users.rows[2].lead[1].text, QStringLiteral("„+48602000313”"));
    EXPECT_EQ(users.rows[2].lead[2].text, QStringLiteral("„Zdzisław Wróbel-Żółkiewski jr.”"));
    EXPECT_TRUE(users.rows[2].lead[3].text.startsWith(
        u"„Dzwonić po 18:00, klucz u sąsiada (ul. Łąkowa 5).\nKod bramy 15#;"));
}

// Every block of the basic section is a Pairs, since std::get would throw otherwise. The clip
// block is found by its heading.
TEST(ReportContent, ListsTheBasicSettingsAndTheClipSettingsByGroup) {
    const Content content = Of(Samples::FullConfiguration());
    const Section& basic = content.sections[0];
    QStringList headings;
    for (const Block& block : basic.blocks)
        headings << std::get<Pairs>(block).heading;
    EXPECT_TRUE(headings.contains(QStringLiteral("Ustawienia clipa")));
    const Pairs& first = std::get<Pairs>(basic.blocks[0]);
    EXPECT_EQ(first.rows[0], std::pair(QStringLiteral("Pin karty"), QStringLiteral("„1234”")));
    const Pairs& clip = std::get<Pairs>(basic.blocks[static_cast<std::size_t>(
        headings.indexOf(QStringLiteral("Ustawienia clipa")))]);
    EXPECT_EQ(clip.rows[2], std::pair(QStringLiteral("Clip od użytkownika"),
                                      QStringLiteral("Załącz Wy 1, Zmień stan na Wy 2, Odeślij "
                                                     "raport do użytkownika 1")));
}

// With the defaults, every sub-row in every table has two cells, and the second one spans 3
// columns in the Quiet look.
TEST(ReportContent, NamesEveryUnusedReaction) {
    const Content content = Of(Configuration::Defaults());
    int unused = 0;
    for (const Section& section : content.sections)
        for (const Block& block : section.blocks)
            if (const auto* table = std::get_if<Table>(&block))
                for (const Row& row : table->rows)
                    for (const std::vector<Cell>& sub : row.sub) {
                        ASSERT_EQ(sub.size(), 2u);
                        EXPECT_EQ(sub[1].text, QStringLiteral("brak reakcji"));
                        EXPECT_EQ(sub[1].span, 3);
                        EXPECT_EQ(sub[1].look, Cell::Look::Quiet);
                        ++unused;
                    }
    // Eight inputs and two special inputs with two reactions each, and the
    // two outputs' confirmations of switching on and off.
    EXPECT_EQ(unused, 8 * 2 + 2 * 2 + 2 * 2);
    // The third block of the fifth section is the confirmation table. Its one row has four
    // sub-rows.
    const Table& confirmations = TableIn(content, 4, 2);
    EXPECT_EQ(confirmations.heading, QStringLiteral("Potwierdzenie reakcji wyjścia"));
    EXPECT_EQ(confirmations.rows.size(), 1u);
    EXPECT_EQ(confirmations.rows[0].sub.size(), 4u);
}

// Masking removes the PIN codes and the telephone digits from all texts.
TEST(ReportContent, MaskHidesNumbersAndCodesOnly) {
    const Configuration full = Samples::FullConfiguration();
    const QString open = AllTexts(Of(full)).join(u'\n');
    const QString masked = AllTexts(Of(full, true)).join(u'\n');
    for (const char* secret : {"1234", "4321", "602000311", "602000314"}) {
        EXPECT_TRUE(open.contains(QLatin1StringView(secret))) << secret;
        EXPECT_FALSE(masked.contains(QLatin1StringView(secret))) << secret;
    }
    // A masked phone keeps its +48 prefix and last two digits, and a masked code becomes dots.
    EXPECT_TRUE(masked.contains(u"„+48•••••••11”"));
    EXPECT_TRUE(masked.contains(u"„••••”"));
    // Names, the SMS centre and the output codes stay as they are.
    for (const char* kept : {"Jan Kowalski", "+48601000310", "„Z1”", "„W2”"})
        EXPECT_TRUE(masked.contains(QString::fromUtf8(kept))) << kept;
    // The masked report says that the hidden characters are replaced with •.
    EXPECT_TRUE(masked.contains(u"zastąpione znakiem •"));
}

} // namespace
