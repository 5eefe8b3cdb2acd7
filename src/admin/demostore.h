#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

struct DemoOptions
{
    int seasons = 1;
    quint64 seed = 1;
    double scale = 1.0; // below 1 for small stores (tests); 1 is a busy store
};

// Fills a database with seasons of a realistic store, posted through the same
// routines the screens use: master lists, stock-in invoices, stock issues with
// their rent, receipts from suppliers, payments to contractors, expenses and
// bank entries. At scale 1 a season holds about 200,000 bags in about 10,000
// lots from about 2,000 suppliers. The same options give the same store.
class DemoStore
{
public:
    // db must be the open DbConnection (migrated). progress gets 0..100.
    // False with the reason when a posting failed or was refused; the weeks
    // already posted stay.
    static bool build(QSqlDatabase &db, const DemoOptions &options, QString *error,
                      std::function<void(int pct)> progress = {});
};
