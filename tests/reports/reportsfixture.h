#pragma once

// Stock, issues and ledger entries behind the reports screen tests. Every lot
// has its own quantity, every issue line its own total and every ledger entry
// its own details, so a row can be told by that one value.

#include "testdb.h"

inline void insertReportsFixture()
{
    sql("INSERT INTO Godown (GID, GName) VALUES (1, 'ہال اے'), (2, 'ہال بی')");
    sql("INSERT INTO Supplier (SID, SName, SAddress, Contact, Balance) VALUES"
        " (1, 'علی فارم', 'ملتان', '0300', 0), (2, 'کسان سٹور', 'اوکاڑہ', '0301', 0),"
        " (3, 'زاہد', 'ساہیوال', '0302', 0)");
    sql("INSERT INTO Packing (PID, PName, Rate, Excess, LU) VALUES (1, 'بوری', 25, 7, 5), (2, 'کریٹ', 15, 1, 0)");
    sql("INSERT INTO Contractor (CID, CName, CAddress, Contact, Balance) VALUES"
        " (1, 'اکرم لیبر', 'منڈی', '0311', 0), (2, 'رشید لیبر', 'چوک', '0312', 0)");

    sql("INSERT INTO StinM (InvNo, Dat, SID, CID) VALUES (1, '2024-03-01', 1, 1), (2, '2024-03-10', 2, 1),"
        " (3, '2024-03-20', 1, 2)");
    // Lot 102 is issued out; lot 103's marking holds an apostrophe.
    sql("INSERT INTO Stockin (InvNo, SNO, RNDT, DateIn, VReg, Marka, CpName, Pack, PSize, Qty, PRate, PDays,"
        " EDays, QtyIssue, QtyBal, GID) VALUES"
        " (1, 1, 'L101', '2024-03-01', 'LES-1', 'ع ف', 'گرین', 'بوری', 40, 101, 25, 30, 7, 0, 101, 1),"
        " (1, 2, 'L102', '2024-03-01', 'LES-1', 'خ', 'گرین', 'کریٹ', 20, 102, 15, 30, 1, 102, 0, 2),"
        " (2, 1, 'L103', '2024-03-10', 'LHR-2', 'O''K', 'سن', 'بوری', 40, 103, 25, 30, 7, 53, 50, 1),"
        " (3, 1, 'L104', '2024-03-20', 'LES-1', 'ع ف', 'گرین', 'بوری', 40, 104, 25, 30, 7, 0, 104, 2),"
        " (3, 2, 'L105', '2024-03-20', 'MUL-3', 'ا ب', 'سن', 'کریٹ', 20, 105, 15.5, 30, 1, 0, 105, 1)");

    sql("INSERT INTO IssM (IssNo, Dat, SID, CID) VALUES (1, '2024-03-05', 1, 1), (2, '2024-03-15', 2, 2)");
    // The last line carries a time of day, as older data may.
    sql("INSERT INTO StockIssue (IssNo, SNO, RNDT, DateIn, DateOut, Pack, PSize, Marka, PDays, EDays, BQty,"
        " TDays, Rate, QtyOut, Total) VALUES"
        " (1, 1, 'L102', '2024-03-01', '2024-03-05', 'کریٹ', 20, 'خ', 30, 1, 102, 5, 15, 102, 1020),"
        " (2, 1, 'L103', '2024-03-10', '2024-03-15', 'بوری', 40, 'O''K', 30, 7, 103, 5, 25, 50, 530),"
        " (2, 2, 'L103', '2024-03-10', '2024-03-16 09:30:00', 'بوری', 40, 'O''K', 30, 7, 53, 6, 25, 3, 777.4)");

    // Entries without a receipt or a payment stay out of the amount reports.
    sql("INSERT INTO SuppAcc (SID, SNO, Dat, Details, AmtDue, AmtRec, Balance, LOC, RNDT) VALUES"
        " (1, 1, '2024-02-01', 'rec old', 0, 50, -50, 0, 'A1'),"
        " (1, 2, '2024-03-05', 'rent', 500, 0, 450, 1, 'A2'),"
        " (1, 3, '2024-03-06', 'rec one', 0, 300, 150, 0, 'A3'),"
        " (2, 1, '2024-03-12', 'rec two', 0, 200, -200, 0, 'A4')");
    sql("INSERT INTO ContAcc (CID, Dat, SNO, Details, AmtDue, AmtPaid, Balance, Loc, RNDT) VALUES"
        " (1, '2024-03-02', 1, 'paid one', 0, 400, -400, 0, 'C1'),"
        " (2, '2024-03-03', 1, 'paid two', 0, 150, -150, 0, 'C2'),"
        " (1, '2024-03-04', 2, 'loading', 90, 0, -310, 1, 'C3')");
}
