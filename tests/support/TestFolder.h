#pragma once
// A fresh folder under the system's temporary folder for one test, removed
// with all it holds when the test ends, and paths in UTF-8 (as Velotar takes
// them) to and from std::filesystem. Nothing here is Linux's own, so the
// file tests run as they are in the Windows build too.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace TestFiles {

// A UTF-8 path as std::filesystem takes it (UTF-16 on Windows).
inline std::filesystem::path Native(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Sets or clears the read-only mark: no write permission on Linux, the
// read-only attribute on Windows.
inline void SetReadOnly(const std::string& path, bool readOnly) {
    using std::filesystem::perm_options;
    using std::filesystem::perms;
    if (readOnly)
        std::filesystem::permissions(Native(path),
                                     perms::owner_write | perms::group_write | perms::others_write,
                                     perm_options::remove);
    else
        std::filesystem::permissions(Native(path), perms::owner_write, perm_options::add);
}

class Folder {
public:
    Folder() {
        std::random_device random;
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        do
            m_path = base / ("velotar-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(m_path));
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The UTF-8 path of name (which may hold folders) inside this folder.
    std::string Path(const std::string& name) const { return Utf8(m_path) + "/" + name; }

private:
    std::filesystem::path m_path;
};

} // namespace TestFiles
