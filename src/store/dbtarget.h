#pragma once

#include <QString>

// Where the books are: a SQLite file on this computer (the default) or a
// PostgreSQL database that several computers share. The password of a server
// is never held here: libpq reads it from its password file (~/.pgpass or
// PGPASSFILE).
struct DbTarget
{
    enum class Engine { SQLite, PostgreSQL };

    Engine engine = Engine::SQLite;
    QString path; // SQLite: the database file, or ":memory:"
    QString host; // PostgreSQL: host name, or a socket folder (starts with "/")
    int port = 5432;
    QString database;
    QString user;

    bool isServer() const { return engine == Engine::PostgreSQL; }

    static DbTarget sqlite(const QString &path)
    {
        DbTarget t;
        t.path = path;
        return t;
    }

    // postgresql://[user@][host][:port]/database, with host also accepted as
    // ?host=/socket/folder; a password in the address is refused (error set).
    static DbTarget fromUrl(const QString &url, QString *error);
    static bool isUrl(const QString &text) { return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://")); }

    // KVD/database.sys in the settings folder: "engine=sqlite" (or no file)
    // keeps the file at defaultPath; "engine=postgresql" with host=, port=,
    // database=, user= lines names a server. Unknown keys and a password= line
    // are refused with error set.
    static DbTarget fromSettings(const QString &systemFolderPath, const QString &defaultPath, QString *error);

    // A short human name: the file path, or user@host:port/database.
    QString display() const;
    // The postgresql:// address fromUrl reads back to this server.
    QString url() const;
};
