// Settings files: round trips, files of an independent zlib, damaged files and
// failing saves.

#include "KeptRecords.h"
#include "TestFolder.h"
#include "Udecl.h"
#include "Uplik.h"
#include "VelotarError.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The uncompressed payload is the settings record followed directly by the notes record, with no
// header between them.
constexpr std::size_t DataSize = sizeof(TSettings) + sizeof(TUserNotes);

// Each test gets a fresh folder. Entries lets a test check that a save leaves no stray or
// temporary files behind.
class SettingsFile : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder.Path(name); }

    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(TestFiles::Native(path), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteAll(const std::string& path, const Bytes& data) {
        std::ofstream(TestFiles::Native(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path()))
            names.push_back(TestFiles::Utf8(e.path().filename()));
        // The order of directory_iterator is unspecified, so names are sorted before they are
        // compared with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    TestFiles::Folder folder;
};

// Records with every byte set, stale character bytes and reserved bytes included.
template <typename Record>
Record Filled(unsigned seed) {
    // Each byte is the low 8 bits of one draw from a fixed-seed mt19937. The same seed gives the
    // same record on every run and platform, and different seeds give records that differ.
    Record r;
    std::mt19937 rng(seed);
    auto* raw = reinterpret_cast<Byte*>(&r);
    for (std::size_t i = 0; i < sizeof r; ++i)
        raw[i] = static_cast<Byte>(rng());
    return r;
}

// Random bytes with every length field set inside the limits the loader accepts. The first
// InputSmsText part uses 36, the most allowed, since 37 is refused in OverlongText. The special
// texts use the edges 0 and 35. Bytes past each length stay random, so a round trip must keep them
// too.
TSettings SampleSettings() {
    auto s = Filled<TSettings>(1);
    s.SmsAccessCode.Len = 3;
    s.Pin.Len = 4;
    s.SmsCentre.Len = 12;
    for (auto& p : s.UserPhone) p.Len = 9;
    for (auto& t : s.InputSmsText) t[0].Len = 36, t[1].Len = 2;
    for (auto& t : s.SpecialSmsText) t[0].Len = 0, t[1].Len = 35;
    return s;
}

TUserNotes SampleNotes() {
    auto n = Filled<TUserNotes>(2);
    // 250 is the most a note may hold; OverlongNote shows that 251 is refused.
    for (auto& u : n.User) u.Name.Len = 30, u.Notes.Len = 250;
    return n;
}

Bytes DataOf(const TSettings& s, const TUserNotes& n) {
    Bytes data(DataSize);
    std::memcpy(data.data(), &s, sizeof s);
    std::memcpy(data.data() + sizeof s, &n, sizeof n);
    return data;
}

Bytes Compress(const Bytes& data) {
    // The buffer is sized by compressBound and then cut to the size compress reports. The default
    // level matters because it fixes the header bytes.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

bool SameBytes(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

TEST_F(SettingsFile, SavedFileOpensByteForByte) {
    const TSettings s = SampleSettings();
    const TUserNotes n = SampleNotes();
    SaveSettingsFile(s, n, Path("a.zmk"));

    const Bytes file = ReadAll(Path("a.zmk"));
    ASSERT_GE(file.size(), 2u);
    // 0x78 0x9C is the zlib header for a 32 KiB window at the default compression level.
    EXPECT_EQ(file[0], 0x78);
    EXPECT_EQ(file[1], 0x9C);

    TSettings s2{};
    TUserNotes n2{};
    LoadSettingsFile(Path("a.zmk"), s2, n2);
    // Whole records are compared, so bytes past each text's length must also come back unchanged.
    EXPECT_TRUE(SameBytes(&s, &s2, sizeof s));
    EXPECT_TRUE(SameBytes(&n, &n2, sizeof n));

    // Saving what was read writes the same file again.
    SaveSettingsFile(s2, n2, Path("b.zmk"));
    // Saving is deterministic: the records read back produce a byte-identical file.
    EXPECT_EQ(ReadAll(Path("a.zmk")), ReadAll(Path("b.zmk")));
    // Only the two saved files exist, so no temporary file is left next to them.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a.zmk", "b.zmk"}));
}

TEST_F(SettingsFile, TheGlobalNotesTravelWithTheSettings) {
    const KeptRecords kept;
    UserNotes = SampleNotes();
    // These overloads take no notes argument. The save writes the global UserNotes and the load
    // fills it, as the clear-then-compare below shows.
    SaveSettingsFile(SampleSettings(), Path("g.zmk"));
    const TUserNotes saved = UserNotes;
    UserNotes = TUserNotes{};
    TSettings s{};
    LoadSettingsFile(Path("g.zmk"), s);
    EXPECT_TRUE(SameBytes(&UserNotes, &saved, sizeof saved));
}

int RunPython(const std::string& script) {
    // The script goes through the shell inside single quotes, so scripts use only double quotes
    // inside.
    return std::system(("python3 -c '" + script + "'").c_str());
}

// python3's zlib is the independent one; a Windows build cannot start the host's programs.
#ifdef _WIN32
constexpr bool HostPython = false;
#else
constexpr bool HostPython = true;
#endif

TEST_F(SettingsFile, AFileOfAnIndependentZlibOpens) {
    if (!HostPython)
        GTEST_SKIP() << "the Windows build cannot start the host's python3";
    const Bytes data = DataOf(SampleSettings(), SampleNotes());
    WriteAll(Path("raw"), data);
    // Level 9 gives a different header and stream than ours, yet the loader must accept it.
    ASSERT_EQ(RunPython("import zlib; d=open(\"" + Path("raw") + "\",\"rb\").read(); open(\"" +
                        Path("py.zmk") + "\",\"wb\").write(zlib.compress(d, 9))"),
              0);
    TSettings s{};
    TUserNotes n{};
    LoadSettingsFile(Path("py.zmk"), s, n);
    EXPECT_EQ(DataOf(s, n), data);
}

TEST_F(SettingsFile, AnIndependentZlibDecompressesOurFileToTheRecords) {
    if (!HostPython)
        GTEST_SKIP() << "the Windows build cannot start the host's python3";
    const TSettings s = SampleSettings();
    const TUserNotes n = SampleNotes();
    SaveSettingsFile(s, n, Path("ours.zmk"));
    // zlib.decompress also verifies the Adler-32 trailer, so our checksum is checked independently
    // here.
    ASSERT_EQ(RunPython("import zlib; d=zlib.decompress(open(\"" + Path("ours.zmk") +
                        "\",\"rb\").read()); open(\"" + Path("out") + "\",\"wb\").write(d)"),
              0);
    EXPECT_EQ(ReadAll(Path("out")), DataOf(s, n));
}

TEST_F(SettingsFile, WhatFollowsTheSettingsIsIgnored) {
    const Bytes data = DataOf(SampleSettings(), SampleNotes());
    Bytes longer = data;
    // 500 extra bytes inside the compressed stream and 4 bytes after it; only the first DataSize
    // bytes are taken.
    longer.resize(data.size() + 500, 0x77); // more data inside the stream
    Bytes file = Compress(longer);
    file.insert(file.end(), {'j', 'u', 'n', 'k'}); // and bytes after it
    WriteAll(Path("long.zmk"), file);
    TSettings s{};
    TUserNotes n{};
    LoadSettingsFile(Path("long.zmk"), s, n);
    EXPECT_EQ(DataOf(s, n), data);
}

struct BadFile {
    const char* name;
    std::function<Bytes()> content; // no file at all when it gives nothing and `missing`
    bool missing;
    // A substring the error text must contain. When the expected part is "Error", the message may
    // be exactly that and need not name the path.
    const char* messagePart;
};

Bytes GoodFile() { return Compress(DataOf(SampleSettings(), SampleNotes())); }

const BadFile BadFiles[] = {
    {"Missing", [] { return Bytes{}; }, true, "No such file or directory"},
    {"TextFile", [] { return Bytes{'[', 'u', 's', 't', 'a', 'w', 'i', 'e', 'n', 'i', 'a', ']'}; },
     false, "Error"},
    {"Empty", [] { return Bytes{}; }, false, "jest pusty"},
    {"CutInTheMiddle",
     [] {
         Bytes f = GoodFile();
         f.resize(f.size() / 2);
         return f;
     },
     false, "jest urwany"},
    {"CutBeforeItsChecksum",
     [] {
         Bytes f = GoodFile();
         // Drops 2 of the 4 bytes of the Adler-32 trailer, so the stream is complete but its
         // checksum is cut short.
         f.resize(f.size() - 2);
         return f;
     },
     false, "jest urwany"},
    {"StreamTooShort", [] { return Compress(Bytes(100, 1)); }, false, "zawiera 100 z 2356"},
    {"DamagedChecksum",
     [] {
         Bytes f = GoodFile();
         // Flips the low bit of the last checksum byte; the data still inflates, and only the
         // checksum is wrong.
         f.back() ^= 0x01;
         return f;
     },
     false, "Error"},
    {"OverlongText",
     [] {
         TSettings s = SampleSettings();
         // Error messages number from 1, so index [2][1] is reported as InputSmsText[3][2], and
         // User[3] below as UserNotes[4].
         s.InputSmsText[2][1].Len = 37;
         return Compress(DataOf(s, SampleNotes()));
     },
     false, "InputSmsText[3][2]"},
    {"OverlongNote",
     [] {
         TUserNotes n = SampleNotes();
         n.User[3].Notes.Len = 251;
         return Compress(DataOf(SampleSettings(), n));
     },
     false, "UserNotes[4].Notes"},
};

// Makes gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class BadSettingsFile : public SettingsFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsFile, IsRefusedAndNothingChanges) {
    const std::string path = Path("bad.zmk");
    if (!GetParam().missing)
        WriteAll(path, GetParam().content());

    // The records start from contents that differ from any bad file. Comparing them afterwards
    // proves a refused load writes nothing into them, not even partly.
    const TSettings keptSettings = Filled<TSettings>(7);
    const TUserNotes keptNotes = Filled<TUserNotes>(8);
    TSettings s = keptSettings;
    TUserNotes n = keptNotes;
    try {
        LoadSettingsFile(path, s, n);
        FAIL() << "the file was accepted";
    } catch (const VelotarError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos)
            << e.what();
        // Any message beyond the bare "Error" must name the file.
        if (std::string(e.what()) != "Error") {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(SameBytes(&s, &keptSettings, sizeof s));
    EXPECT_TRUE(SameBytes(&n, &keptNotes, sizeof n));
}

// Case names come from `name`, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFile, ::testing::ValuesIn(BadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, SavingIntoAMissingFolderNamesThePath) {
    const std::string path = Path("nie-ma/plik.zmk");
    try {
        SaveSettingsFile(SampleSettings(), SampleNotes(), path);
        FAIL() << "the save succeeded";
    } catch (const VelotarError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No such file"), std::string::npos) << e.what();
    }
    // No partial file and no folder are created for the failed save.
    EXPECT_TRUE(Entries().empty());
}

// A disk that fills up during the write: the file-size limit makes the write
// fail as a full disk would, and the previous file must survive whole.
TEST_F(SettingsFile, AFailingWriteKeepsThePreviousFileWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit of a file's size to make a write fail part-way";
#else
    const std::string path = Path("keep.zmk");
    // Seed 3 makes the kept file differ from what the failing save would write.
    SaveSettingsFile(Filled<TSettings>(3), SampleNotes(), path);
    const Bytes before = ReadAll(path);

    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG ("File too large") instead of
    // killing the test process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit is lowered, so the old limit can be restored afterwards.
    tiny.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    std::string message;
    try {
        SaveSettingsFile(SampleSettings(), SampleNotes(), path);
    } catch (const VelotarError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    EXPECT_EQ(ReadAll(path), before);
    // The failed save leaves neither a temporary file nor a second copy beside the kept one.
    EXPECT_EQ(Entries(), std::vector<std::string>{"keep.zmk"});
#endif
}

TEST_F(SettingsFile, SavingReplacesAnExistingFile) {
    const std::string path = Path("old.zmk");
    // 50 bytes of 'x' stand in for an older file; the save must replace it whole, not write over
    // its start.
    WriteAll(path, Bytes(50, 'x'));
    SaveSettingsFile(SampleSettings(), SampleNotes(), path);
    TSettings s{};
    TUserNotes n{};
    LoadSettingsFile(path, s, n);
    const TSettings expected = SampleSettings();
    EXPECT_TRUE(SameBytes(&s, &expected, sizeof s));
}

} // namespace
