// Reading a connection string or URI the way libpq reads it, so that the
// register can hand QPSQL key=value parameters and remember the connection
// without its password.

#include "ServerConnection.h"

#include "RegisterSentences.h"

#include <QUrl>

#include <algorithm>

using RegisterSentences::Quoted;

namespace ServerConnection {

namespace {

// Every refusal is a BadConnection failure that quotes the trimmed connection and gives the
// reason.
ServerError Unusable(const QString& connection, const QString& why) {
    return ServerFailure(ServerFault::BadConnection,
                         QStringLiteral("Nie można użyć połączenia z serwerem rejestru %1: %2.")
                             .arg(Quoted(connection), why));
}

// Only these two lowercase prefixes mark a URI. Anything else is read as keywords, or as a bare
// database name.
bool IsUri(const QString& connection) {
    return connection.startsWith(QStringLiteral("postgresql://")) ||
           connection.startsWith(QStringLiteral("postgres://"));
}

// Percent escapes are decoded as UTF-8 bytes, so "%40" becomes "@".
QString Decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// postgresql://[user[:password]@][host][:port][/dbname][?key=value&...]
ServerResult<Parameters> ParseUri(const QString& connection) {
    Parameters parameters;
    QString rest = connection.mid(connection.indexOf(QStringLiteral("://")) + 3);
    QString query;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        query = rest.mid(q + 1);
        rest.truncate(q);
    }
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    if (const qsizetype at = rest.lastIndexOf(u'@'); at >= 0) {
        const QString user = rest.left(at);
        rest = rest.mid(at + 1);
        // The password starts after the first ':', so it may hold further colons. With no colon,
        // left(-1) gives the whole text as the user.
        const qsizetype colon = user.indexOf(u':');
        parameters.append({QStringLiteral("user"), Decoded(user.left(colon))});
        if (colon >= 0)
            parameters.append({QStringLiteral("password"), Decoded(user.mid(colon + 1))});
    }
    QString host = rest;
    QString port;
    // A bracketed IPv6 host keeps its colons. The port is taken only from a ':' right after ']',
    // so "[::1]:5432" gives host ::1 and port 5432. An unbracketed host splits at its last ':'.
    if (host.startsWith(u'[')) {
        const qsizetype end = host.indexOf(u']');
        if (end < 0)
            return Unusable(connection, QStringLiteral("niedomknięty adres IPv6"));
        port = host.mid(end + 1).startsWith(u':') ? host.mid(end + 2) : QString();
        host = host.mid(1, end - 1);
    } else if (const qsizetype colon = host.lastIndexOf(u':'); colon >= 0) {
        port = host.mid(colon + 1);
        host.truncate(colon);
    }
    if (!host.isEmpty())
        parameters.append({QStringLiteral("host"), Decoded(host)});
    if (!port.isEmpty())
        parameters.append({QStringLiteral("port"), port});
    if (!path.isEmpty())
        parameters.append({QStringLiteral("dbname"), Decoded(path)});
    for (const QString& item : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = item.indexOf(u'=');
        // This refuses both an item with no '=' and one with an empty key. "a=" is accepted with
        // an empty value.
        if (equals <= 0)
            return Unusable(connection,
                            QStringLiteral("parametr %1 bez wartości").arg(Quoted(item)));
        parameters.append({Decoded(item.left(equals)), Decoded(item.mid(equals + 1))});
    }
    return parameters;
}

// key = value key='quoted \' value' ...
ServerResult<Parameters> ParseKeywords(const QString& connection) {
    Parameters parameters;
    qsizetype i = 0;
    const qsizetype n = connection.size();
    const auto skipSpace = [&] {
        while (i < n && connection[i].isSpace())
            ++i;
    };
    // Each pass reads one key, then '=' with optional spaces around it, then a quoted or bare
    // value, until only spaces remain.
    for (;;) {
        skipSpace();
        if (i >= n)
            break;
        const qsizetype start = i;
        while (i < n && connection[i] != u'=' && !connection[i].isSpace())
            ++i;
        const QString key = connection.mid(start, i - start);
        skipSpace();
        // A key with nothing after it, or followed by anything but '=', is refused.
        if (i >= n || connection[i] != u'=')
            return Unusable(connection, QStringLiteral("brak „=” po %1").arg(Quoted(key)));
        ++i;
        skipSpace();
        QString value;
        // Inside quotes a backslash takes the next character as it stands, so \' adds a quote.
        // Input that ends before the closing quote is refused.
        if (i < n && connection[i] == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (connection[i] == u'\\' && i + 1 < n) {
                    value += connection[i + 1];
                    i += 2;
                } else if (connection[i] == u'\'') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    value += connection[i++];
                }
            }
            if (!closed)
                return Unusable(connection, QStringLiteral("niedomknięty apostrof"));
        } else {
            while (i < n && !connection[i].isSpace()) {
                if (connection[i] == u'\\' && i + 1 < n)
                    ++i;
                value += connection[i++];
            }
        }
        parameters.append({key, value});
    }
    return parameters;
}

// A value is quoted when it is empty or holds whitespace, a quote or a backslash. For example it's
// becomes 'it\'s', and an empty value becomes ''.
QString ConninfoValue(QString value) {
    const bool plain = !value.isEmpty() && std::none_of(value.begin(), value.end(), [](QChar c) {
        return c.isSpace() || c == u'\'' || c == u'\\';
    });
    if (plain)
        return value;
    // Backslashes are doubled before quotes are escaped. In the other order, the backslash added
    // before each quote would be doubled too.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

} // namespace

ServerResult<Parameters> Parse(const QString& given) {
    const QString connection = given.trimmed();
    if (connection.isEmpty())
        return Unusable(connection, QStringLiteral("puste połączenie"));
    // Text without '=' that is not a URI is taken whole as the database name.
    ServerResult<Parameters> parameters = IsUri(connection) ? ParseUri(connection)
                                          : connection.contains(u'=')
                                              ? ParseKeywords(connection)
                                              : Parameters{{QStringLiteral("dbname"), connection}};
    if (!parameters)
        return parameters;
    // QPSQL hands its options to libpq with every ";" turned into a space.
    for (const auto& [key, value] : *parameters)
        if (key.contains(u';') || value.contains(u';'))
            return Unusable(connection, QStringLiteral("znak „;” w parametrze %1").arg(key));
    return parameters;
}

// Every password entry is dropped, and the others keep their order. Values are quoted as needed so
// that Parse reads the text back to the same pairs.
QString WithoutPassword(const Parameters& parameters) {
    QStringList parts;
    for (const auto& [key, value] : parameters)
        if (key != u"password")
            parts << key + u'=' + ConninfoValue(value);
    return parts.join(u' ');
}

// The given password always comes last. With no other parameters, the text is only the password.
QString WithPassword(const Parameters& parameters, const QString& password) {
    const QString rest = WithoutPassword(parameters);
    const QString given = QStringLiteral("password=") + ConninfoValue(password);
    return rest.isEmpty() ? given : rest + u' ' + given;
}

// The first pair with this key wins. An absent key and an empty value both give an empty string.
QString Value(const Parameters& parameters, const QString& key) {
    for (const auto& [k, value] : parameters)
        if (k == key)
            return value;
    return {};
}

} // namespace ServerConnection
