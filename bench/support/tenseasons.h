#pragma once

#include <QDate>
#include <QString>

#include <memory>

class CachedDatabase;

// Ten seasons of a busy store: 300 suppliers (a few large traders, many small
// growers), 20 contractors, 10 godowns, 10 packings, about 15,000 stock-in
// invoices holding 60,000 lots, 25,000 stock issues with 80,000 lines, their
// loading, unloading and rent entries with the contractors' payments and the
// suppliers' receipts (ledgers walked), 20,000 expenses and 5,000 bank
// entries. Deterministic.
//
// The first run builds it with set-based statements and keeps a copy under
// /tmp; later runs start from a copy of that file. Either way the database is
// a file in a temporary folder, opened as DbConnection with the program's
// migrations applied (a copy made before a newer migration gets it on open).
class TenSeasonsDatabase
{
public:
    TenSeasonsDatabase();
    ~TenSeasonsDatabase();
    TenSeasonsDatabase(const TenSeasonsDatabase &) = delete;
    TenSeasonsDatabase &operator=(const TenSeasonsDatabase &) = delete;

    // The span of the data.
    static QDate firstDay();
    static QDate lastDay();
    // The cached copy.
    static QString cachePath();

private:
    std::unique_ptr<CachedDatabase> m_db;
};

// Builds the ten seasons into the open, freshly migrated database.
void GenerateTenSeasons();
