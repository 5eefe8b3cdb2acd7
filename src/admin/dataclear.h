#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Empties chosen groups of tables. Users, rights, settings and the working
// tables are never touched.
namespace DataClear {

// The tick boxes, by what they empty.
enum Box {
    Suppliers,        // Check1
    SupplierLedger,   // Check6
    Stock,            // Check2
    Godowns,          // Check3
    Contractors,      // Check4
    ContractorLedger, // Check7
    Expenses,         // Check5
    Bank,             // Check8
    CompaniesPackings, // Check9
    kBoxCount
};

using Ticks = std::array<bool, kBoxCount>;

// Called after the user clicked box (its own tick already changed): boxes
// that go with it take its state. Suppliers carry their ledger and, unless
// godowns are ticked, the stock; godowns carry the stock unless suppliers are
// ticked; contractors carry their ledger.
void clicked(Box box, Ticks &ticks);

// The statements the ticks ask for, in the order they run. Lines go with
// their headers (lots with stock-in invoices, issue lines with issues,
// expenses with their heads, bank transactions with their accounts).
QStringList statements(const Ticks &ticks);

// Runs the statements in one transaction. Lots whose issues went while the
// lots stay get their quantities rebuilt, and suppliers or contractors whose
// ledger was emptied get balance 0. Throws DbError; nothing is then changed.
void run(const Ticks &ticks);

} // namespace DataClear
