/*
 * Sets up the data the stock-in tests share: master rows, one filled-in work-table line and an
 * invoice header. A test inserts the masters into a fresh database, writes lines from stockInLine
 * to the work table, then passes a header from fixtureInvoice to the checks or the save, so names
 * used in lines must match the master rows.
 */
#pragma once

#include "stockin/stockinposting.h"
#include "stockin/stockinworktable.h"
#include "store/textutil.h"
#include "testdb.h"

#include <QDate>

// Master rows the stock-in tests share. Loading charges per unit: sack 5,
// crate 0, box 2.5.
inline void insertStockInMasters()
{
    sql("INSERT INTO Packing (PID, PName, Rate, Excess, LU) VALUES"
        " (1, 'بوری', 25, 7, 5), (2, 'کریٹ', 15, 1, 0), (3, 'ڈبہ', 10, 1, 2.5)");
    // Supplier 12 starts with a balance of 150 and a doubled quote in its name; the statement and
    // search tests rely on both.
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES"
        " (1, 'علی زرعی فارم', 'ملتان روڈ', '0300', 0),"
        " (2, 'کسان 1 سٹور', 'اوکاڑہ', '0301', 0),"
        " (12, 'O''Brien Farms', 'Lahore', '042', 150)");
    sql("INSERT INTO Contractor (CID, CName, CAddress, Contact, Balance) VALUES"
        " (1, 'اکرم لیبر', 'منڈی', '0311', 0), (2, 'رشید لیبر', 'منڈی', '0312', 0)");
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'ہال اے'), (2, 'ہال بی')");
    sql("INSERT INTO Company (CpID, CmpName, CmpAddress, Contact) VALUES"
        " (1, 'گرین ویلی', '..', '00'), (2, 'سن رائز', '..', '00')");
}

// Only line number, key, packing, quantity and marking vary; company and godown 1 are spelled
// exactly as in the master rows so lookups by name find them.
inline StockInLine stockInLine(int sno, const QString &key, const QString &pack, const QString &qty,
                               const QString &marka = QStringLiteral("ع ف"))
{
    StockInLine l;
    l.sno = sno;
    l.key = key;
    l.dateIn = QDate(2024, 3, 5);
    l.vreg = QStringLiteral("LES-4412");
    l.company = QStringLiteral("گرین ویلی");
    l.marka = marka;
    l.pack = pack;
    l.size = QStringLiteral("40");
    l.rate = QStringLiteral("25");
    l.days = QStringLiteral("30");
    l.extension = QStringLiteral("7");
    l.godownId = 1;
    l.godownName = QStringLiteral("ہال اے");
    l.qty = qty;
    return l;
}

// The invoice the screen saves for supplier 1 on 5 March 2024 with the given
// contractor list item; existing and invNo for a reopened one.
inline StockInInvoice fixtureInvoice(const QString &contractorItem, bool existing = false, int invNo = 0)
{
    StockInInvoice inv;
    inv.existing = existing;
    inv.invNo = invNo;
    inv.supplierText = "1";
    inv.date = QDate(2024, 3, 5);
    // The contractor id comes from parsing the list item text, as the screen's contractor list
    // would supply it.
    inv.contractorId = ListItemKey(contractorItem);
    return inv;
}
