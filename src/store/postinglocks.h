#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What one write is about to change, locked before it reads the figures it
// will check and rewrite. Every writer takes its locks through take(), which
// always goes in the same order: the reopened document, the lots it draws,
// then contractor, supplier and bank rows, each in key order, and last the
// number series it allocates from. Two terminals posting on the same lots or
// accounts therefore queue instead of waiting for each other in a circle, and
// whatever is read after take() stays true until the commit.
//
// On a SQLite file the write transaction already holds the whole file, so
// take() writes nothing there.
struct PostingLocks
{
    // Numbers handed out at save time with no row to lock yet.
    enum class Series { StockInInvoice = 1, StockIssue = 2 };

    QString documentTable;  // StinM or IssM, for a document written again
    int document = 0;
    QStringList lots;       // Stockin.RNDT
    QList<int> contractors; // Contractor.CID
    QList<int> suppliers;   // Supplier.SID
    QList<int> banks;       // Bank.BID
    QList<Series> series;

    // Must run inside the writer's transaction; throws DbError.
    void take() const;
};
