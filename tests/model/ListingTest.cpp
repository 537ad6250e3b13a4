// The listing of a configuration compared with the text an installer should
// read: the defaults (whose zeros the window would not accept are marked)
// and a configuration with every field in use.

#include "Listing.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string Expected(const std::string& name) {
    std::ifstream in(std::string(VELOTAR_EXPECTED_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// On a mismatch the listing is written beside the test, to compare by eye.
void ExpectListing(const Configuration& config, const std::string& name) {
    const std::string listing = Catalogue::ListingText(config);
    const std::string expected = Expected(name);
    EXPECT_EQ(listing, expected);
    if (listing != expected)
        std::ofstream(name, std::ios::binary) << listing;
}

TEST(Listing, OfTheDefaults) {
    ExpectListing(Configuration::Defaults(), "defaults-listing.txt");
}

TEST(Listing, OfAFullConfiguration) {
    ExpectListing(Samples::FullConfiguration(), "full-listing.txt");
}

TEST(Listing, GivesTheLinesAsDataTabByTab) {
    const auto tabs = Catalogue::ListingOf(Samples::FullConfiguration());
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_EQ(tabs[2].label, "Wejścia");
    ASSERT_EQ(tabs[2].groups.size(), 8u);
    const Catalogue::ListingLine& line = tabs[2].groups[2].lines[3];
    EXPECT_EQ(line.label, "zanik masy");
    ASSERT_EQ(line.entries.size(), 3u);
    EXPECT_EQ(line.entries[0]->key, "inputs[3].reactions[2].outputs");
    EXPECT_EQ(line.entries[2]->key, "inputs[3].reactions[2].sms_text");
}

TEST(Listing, MarksUnusedReactions) {
    const auto defaults = Catalogue::ListingOf(Configuration::Defaults());
    const auto full = Catalogue::ListingOf(Samples::FullConfiguration());
    for (const auto* tabs : {&defaults, &full}) {
        const Catalogue::ListingLine& reaction = (*tabs)[2].groups[0].lines[2];
        ASSERT_EQ(reaction.entries.size(), 3u);
        EXPECT_EQ(reaction.unused, tabs == &defaults) << reaction.words;
        // A single value is never an unused reaction, whatever it holds.
        EXPECT_FALSE((*tabs)[2].groups[0].lines[0].unused);
    }
    // Notifying alone keeps a reaction in use although its outputs are inactive.
    Configuration told = Configuration::Defaults();
    Samples::Set(told, "users[1].phone=601");
    Samples::Set(told, "inputs[1].reactions[2].notify=sms1");
    EXPECT_FALSE(Catalogue::ListingOf(told)[2].groups[0].lines[3].unused);
}

TEST(Listing, ReadsInTheGivenStyle) {
    const Configuration full = Samples::FullConfiguration();
    const auto masked = Catalogue::ListingOf(full, {true, false});
    EXPECT_EQ(masked[0].groups[0].lines[0].words, "„••••”");
    EXPECT_EQ(masked[1].groups[0].lines[0].words, "„+48•••••••11”");
    const auto plain = Catalogue::ListingOf(full);
    EXPECT_EQ(plain[0].groups[0].lines[0].words, "„1234”");
}

} // namespace
