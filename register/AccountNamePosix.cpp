// The account's full name from the password database (getpwuid_r).

#include "AccountName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

QString AccountFullName() {
    // sysconf returns -1 when it sets no size; 16384 bytes are used then. A buffer that proves too
    // small makes getpwuid_r fail, and USER is read instead, which may itself be empty.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return qEnvironmentVariable("USER");
    return FullNameFromGecos(QByteArray(found->pw_gecos ? found->pw_gecos : ""),
                             QString::fromLocal8Bit(found->pw_name));
}
