#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

// A database file in a temporary folder, opened as DbConnection with the real
// migrations (WAL, as the program runs it). Closed and removed on destruction.
class BenchDatabase
{
public:
    BenchDatabase();
    ~BenchDatabase();
    BenchDatabase(const BenchDatabase &) = delete;
    BenchDatabase &operator=(const BenchDatabase &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// `lots` lots of 100 units each (keys "L" + 19 digits); roughly two lots in
// three carry one to three issue lines. Deterministic for a given count.
void GenerateLots(int lots);

// A supplier ledger of `entries` entries for account `supplierId`: rent
// charges and receipts, one entry a day or so, then walked once.
void GenerateSupplierLedger(int supplierId, int entries);

// A contractor ledger of `entries` entries: loading and unloading lines under
// document numbers, several a day, with payments between, then walked once.
void GenerateContractorLedger(int contractorId, int entries);

// ISO date of the n-th day of the generated ledgers.
QString BenchDay(int n);
