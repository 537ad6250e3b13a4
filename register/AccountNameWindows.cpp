// The account's full name on Windows: its display name where the system
// keeps one (a domain account), else its login.

#include "AccountName.h"

#include <windows.h>
#define SECURITY_WIN32
#include <security.h>

namespace {

template <typename Ask> QString Asked(Ask ask) {
    wchar_t name[256];
    ULONG length = ULONG(std::size(name));
    if (!ask(name, &length) || length == 0)
        return {};
    // The length counts the final null on some calls and not on others.
    return QString::fromWCharArray(name, int(length)).section(QChar(0), 0, 0).trimmed();
}

} // namespace

QString AccountFullName() {
    const QString display = Asked([](wchar_t* name, ULONG* length) {
        return GetUserNameExW(NameDisplay, name, length) != 0;
    });
    if (!display.isEmpty())
        return display;
    const QString login = Asked([](wchar_t* name, ULONG* length) {
        DWORD size = *length;
        const bool ok = GetUserNameW(name, &size) != 0;
        *length = size;
        return ok;
    });
    return login.isEmpty() ? qEnvironmentVariable("USERNAME") : login;
}
