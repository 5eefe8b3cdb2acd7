#include "store/dbtarget.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>

namespace {

// error may be null; the caller then gets only the false.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

DbTarget DbTarget::fromUrl(const QString &url, QString *error)
{
    DbTarget t;
    // Set before parsing; every refusal returns {} instead, which is a SQLite target.
    t.engine = Engine::PostgreSQL;
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid() || !isUrl(url)) {
        fail(error, QStringLiteral("Not a PostgreSQL address: %1").arg(url));
        return {};
    }
    if (!u.password().isEmpty()) {
        // A password on the command line ends up in shell history and ps.
        fail(error, QStringLiteral("Put the password in the PostgreSQL password file (~/.pgpass), not in the address."));
        return {};
    }
    t.user = u.userName();
    t.host = u.host();
    // 5432 only when the address gives no port.
    t.port = u.port(5432);
    t.database = u.path().mid(1);
    const QUrlQuery query(u);
    if (query.hasQueryItem("host"))
        t.host = query.queryItemValue("host", QUrl::FullyDecoded);
    if (query.hasQueryItem("port"))
        t.port = query.queryItemValue("port").toInt();
    if (t.database.isEmpty()) {
        fail(error, QStringLiteral("The address names no database: %1").arg(url));
        return {};
    }
    if (error)
        error->clear();
    return t;
}

DbTarget DbTarget::fromSettings(const QString &systemFolderPath, const QString &defaultPath, QString *error)
{
    if (error)
        error->clear();
    // systemFolderPath is joined with no separator, so it must end with one.
    const QString path = systemFolderPath + "KVD/database.sys";
    QFile file(path);
    // No file means the default SQLite file, with no error.
    if (!file.exists())
        return sqlite(defaultPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return {};
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // t gathers server fields line by line; the engine is decided only after the whole file is
    // read, so keys may come in any order.
    DbTarget t = sqlite(defaultPath);
    QString engine = QStringLiteral("sqlite");
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Keys are lower-cased and both sides trimmed: " Port = 5433 " sets port 5433.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        if (eq < 0) {
            fail(error, QStringLiteral("%1: not a key=value line: %2").arg(path, line));
            return {};
        }
        if (key == "engine")
            engine = value.toLower();
        else if (key == "host")
            t.host = value;
        else if (key == "port")
            t.port = value.toInt();
        else if (key == "database")
            t.database = value;
        else if (key == "user")
            t.user = value;
        else if (key == "password") {
            fail(error, QStringLiteral("%1: the password belongs in the PostgreSQL password file (~/.pgpass), "
                                       "not here").arg(path));
            return {};
        } else {
            fail(error, QStringLiteral("%1: unknown setting %2").arg(path, key));
            return {};
        }
    }
    // A fresh target is returned, so host, port or user lines read for sqlite are dropped.
    if (engine == "sqlite")
        return sqlite(defaultPath);
    if (engine != "postgresql") {
        fail(error, QStringLiteral("%1: engine must be sqlite or postgresql, not %2").arg(path, engine));
        return {};
    }
    t.engine = Engine::PostgreSQL;
    t.path.clear();
    // A port line is range-checked only here: port=abc gives 0 from toInt and is refused, while no
    // port line keeps 5432.
    if (t.database.isEmpty() || t.port <= 0 || t.port > 65535) {
        fail(error, QStringLiteral("%1: a server needs database= and a port from 1 to 65535").arg(path));
        return {};
    }
    return t;
}

QString DbTarget::display() const
{
    // A SQLite target shows its path unchanged, ":memory:" included.
    if (!isServer())
        return path;
    QString s = user.isEmpty() ? QString() : user + '@';
    // Example: user clerk, empty host, port 5432, database books gives clerk@localhost:5432/books.
    return s + (host.isEmpty() ? QStringLiteral("localhost") : host) + ':' + QString::number(port) + '/' + database;
}

QString DbTarget::url() const
{
    // Each part is percent-encoded, so a "/" in a socket folder or an "@" in a user name cannot
    // break the address.
    const auto part = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QString url = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        url += part(user) + '@';
    // A socket folder is no host name: it rides in the query, as libpq reads it.
    if (host.startsWith('/'))
        return url + '/' + part(database) + "?host=" + part(host) + "&port=" + QString::number(port);
    return url + part(host) + ':' + QString::number(port) + '/' + part(database);
}
