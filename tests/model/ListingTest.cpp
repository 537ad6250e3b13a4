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

} // namespace
