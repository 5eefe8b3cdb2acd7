-- Tables. Text keys compare case-insensitively; dates are ISO text.
CREATE TABLE USR (UID INTEGER PRIMARY KEY, Login TEXT COLLATE NOCASE, PW TEXT);
CREATE TABLE UsrRight (UID INTEGER NOT NULL, Sect INTEGER NOT NULL, SV INTEGER DEFAULT 0, Dlt INTEGER DEFAULT 0, Rpt INTEGER DEFAULT 0, Edt INTEGER DEFAULT 0);
CREATE TABLE Info (Nbr INTEGER PRIMARY KEY, Vallu TEXT, Vallu2 TEXT);
CREATE TABLE Packing (PID INTEGER PRIMARY KEY, PName TEXT COLLATE NOCASE, Rate REAL DEFAULT 0, Excess REAL DEFAULT 0, LU REAL DEFAULT 0);
CREATE TABLE Godown (GID INTEGER PRIMARY KEY, GName TEXT COLLATE NOCASE);
CREATE TABLE Supplier (SID INTEGER PRIMARY KEY, SName TEXT COLLATE NOCASE, SAddress TEXT, Contact TEXT, Balance REAL DEFAULT 0);
CREATE TABLE Contractor (CID INTEGER PRIMARY KEY, CName TEXT COLLATE NOCASE, CAddress TEXT, Contact TEXT, Balance REAL DEFAULT 0);
CREATE TABLE Company (CpID INTEGER PRIMARY KEY, CmpName TEXT COLLATE NOCASE, CmpAddress TEXT, Contact TEXT);
CREATE TABLE StinM (InvNo INTEGER PRIMARY KEY, Dat TEXT, SID INTEGER, CID INTEGER DEFAULT 0);
CREATE TABLE Stockin (InvNo INTEGER, SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT, VReg TEXT COLLATE NOCASE, Marka TEXT COLLATE NOCASE, CpName TEXT COLLATE NOCASE, Pack TEXT COLLATE NOCASE, PSize REAL, Qty REAL, PRate REAL, PDays REAL, EDays REAL, QtyIssue REAL DEFAULT 0, QtyBal REAL DEFAULT 0, GID INTEGER);
CREATE TABLE TempStockIn (SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT, VReg TEXT COLLATE NOCASE, Marka TEXT COLLATE NOCASE, CpName TEXT COLLATE NOCASE, Pack TEXT COLLATE NOCASE, PSize REAL, Qty REAL, PRate REAL, PDays REAL, EDays REAL, GID INTEGER, GName TEXT COLLATE NOCASE);
CREATE TABLE IssM (IssNo INTEGER PRIMARY KEY, Dat TEXT, SID INTEGER, CID INTEGER DEFAULT 0);
CREATE TABLE StockIssue (IssNo INTEGER, SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT, DateOut TEXT, Pack TEXT COLLATE NOCASE, PSize REAL, Marka TEXT COLLATE NOCASE, PDays REAL, EDays REAL, BQty REAL, TDays REAL, Rate REAL, QtyOut REAL, Total REAL);
CREATE TABLE TempStockIssue (SNO INTEGER, RNDT TEXT COLLATE NOCASE, DateIn TEXT, DateOut TEXT, Pack TEXT COLLATE NOCASE, PSize REAL, Marka TEXT COLLATE NOCASE, PDays REAL, EDays REAL, BQty REAL, TDays REAL, Rate REAL, QtyOut REAL, Total REAL);
CREATE TABLE KKTemp (RNDT TEXT COLLATE NOCASE, Qty REAL, QtyO1 REAL, QtyBal REAL);
CREATE TABLE SuppAcc (SID INTEGER, SNO INTEGER, Dat TEXT, Details TEXT, AmtDue REAL DEFAULT 0, AmtRec REAL DEFAULT 0, Balance REAL DEFAULT 0, LOC INTEGER DEFAULT 0, RNDT TEXT COLLATE NOCASE, RefNo INTEGER DEFAULT 0);
CREATE TABLE ContAcc (CID INTEGER, Dat TEXT, SNO INTEGER, Details TEXT, Pack TEXT COLLATE NOCASE, Rate REAL DEFAULT 0, Qty REAL DEFAULT 0, AmtDue REAL DEFAULT 0, AmtPaid REAL DEFAULT 0, Balance REAL DEFAULT 0, Loc INTEGER DEFAULT 0, InvNo INTEGER DEFAULT 0, RNDT TEXT COLLATE NOCASE);
CREATE TABLE Expenses (SNO INTEGER PRIMARY KEY, Dat TEXT, EHead INTEGER, HName TEXT COLLATE NOCASE, Details TEXT, Amount REAL DEFAULT 0);
CREATE TABLE ExpHead (EHead INTEGER, HName TEXT COLLATE NOCASE);
CREATE TABLE Bank (BID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, AccNo TEXT COLLATE NOCASE, PhNo TEXT, AcTitle TEXT COLLATE NOCASE);
CREATE TABLE BStat (Nbr INTEGER PRIMARY KEY, BID INTEGER, Dat TEXT, Detail TEXT, Deposite REAL DEFAULT 0, Withdrawal REAL DEFAULT 0, Bal REAL DEFAULT 0);

-- Indexes on every key, on RNDT and on the columns the postings look rows up by.
CREATE UNIQUE INDEX ix_usrright_uid_sect ON UsrRight (UID, Sect);
CREATE INDEX ix_usr_login ON USR (Login);
CREATE INDEX ix_packing_name ON Packing (PName);
CREATE INDEX ix_company_name ON Company (CmpName);
CREATE INDEX ix_supplier_name ON Supplier (SName);
CREATE INDEX ix_stinm_sid ON StinM (SID);
CREATE INDEX ix_stinm_cid ON StinM (CID);
CREATE INDEX ix_stinm_dat ON StinM (Dat);
CREATE INDEX ix_stockin_invno ON Stockin (InvNo, SNO);
CREATE UNIQUE INDEX ix_stockin_rndt ON Stockin (RNDT);
CREATE INDEX ix_stockin_pack ON Stockin (Pack);
CREATE INDEX ix_stockin_cpname ON Stockin (CpName);
CREATE INDEX ix_stockin_gid ON Stockin (GID);
CREATE INDEX ix_tempstockin_rndt ON TempStockIn (RNDT);
CREATE INDEX ix_issm_sid ON IssM (SID);
CREATE INDEX ix_issm_cid ON IssM (CID);
CREATE INDEX ix_issm_dat ON IssM (Dat);
CREATE INDEX ix_stockissue_issno ON StockIssue (IssNo, SNO);
CREATE INDEX ix_stockissue_rndt ON StockIssue (RNDT);
CREATE INDEX ix_tempstockissue_rndt ON TempStockIssue (RNDT);
CREATE INDEX ix_suppacc_sid_sno ON SuppAcc (SID, SNO);
CREATE INDEX ix_suppacc_rndt ON SuppAcc (RNDT);
CREATE INDEX ix_suppacc_refno ON SuppAcc (LOC, RefNo);
CREATE INDEX ix_contacc_cid_sno ON ContAcc (CID, SNO);
CREATE INDEX ix_contacc_cid_dat ON ContAcc (CID, Dat, InvNo, SNO);
CREATE INDEX ix_contacc_doc ON ContAcc (Loc, InvNo);
CREATE INDEX ix_contacc_rndt ON ContAcc (RNDT);
CREATE INDEX ix_expenses_dat ON Expenses (Dat);
CREATE INDEX ix_expenses_ehead ON Expenses (EHead);
CREATE INDEX ix_exphead_ehead ON ExpHead (EHead);
CREATE INDEX ix_bstat_bid ON BStat (BID, Nbr);

-- Saved queries.
CREATE VIEW QtyNet AS
SELECT s.RNDT AS RNDT, s.Qty AS Qty,
       (SELECT SUM(i.QtyOut) FROM StockIssue i WHERE i.RNDT = s.RNDT) AS QtyO
FROM Stockin s;

CREATE VIEW QStInDetail AS
SELECT s.InvNo AS InvNo, s.SNO AS SNO, s.RNDT AS RNDT, s.DateIn AS DateIn, s.VReg AS VReg,
       s.Marka AS Marka, s.CpName AS CpName, s.Pack AS Pack, s.PSize AS PSize, s.Qty AS Qty,
       s.PRate AS PRate, s.PDays AS PDays, s.EDays AS EDays, s.QtyIssue AS QtyIssue,
       s.QtyBal AS QtyBal, s.GID AS GID, g.GName AS GName, m.SID AS SID, p.SName AS SName,
       p.SAddress AS SAddress, p.Contact AS Contact, m.CID AS CID, m.Dat AS Dat
FROM Stockin s
INNER JOIN StinM m ON m.InvNo = s.InvNo
LEFT JOIN Supplier p ON p.SID = m.SID
LEFT JOIN Godown g ON g.GID = s.GID;

CREATE VIEW QStOutDetail AS
SELECT i.IssNo AS IssNo, i.SNO AS SNO, i.RNDT AS RNDT, i.DateIn AS DateIn, i.DateOut AS DateOut,
       i.Pack AS Pack, i.PSize AS PSize, i.Marka AS Marka, i.PDays AS PDays, i.EDays AS EDays,
       i.BQty AS BQty, i.TDays AS TDays, i.Rate AS Rate, i.QtyOut AS QtyOut, i.Total AS Total,
       m.SID AS SID, m.CID AS CID, m.Dat AS Dat, p.SName AS SName, p.SAddress AS SAddress,
       p.Contact AS Contact, l.CpName AS CpName, l.GID AS GID, g.GName AS GName
FROM StockIssue i
INNER JOIN IssM m ON m.IssNo = i.IssNo
LEFT JOIN Supplier p ON p.SID = m.SID
LEFT JOIN Stockin l ON l.RNDT = i.RNDT
LEFT JOIN Godown g ON g.GID = l.GID;

CREATE VIEW QInvLog AS
SELECT m.InvNo AS InvNo, m.SID AS SID, p.SName AS SName, p.SAddress AS SAddress,
       p.Contact AS Contact, m.Dat AS Dat, c.CName AS CName, c.CAddress AS CAddress
FROM StinM m
LEFT JOIN Supplier p ON p.SID = m.SID
LEFT JOIN Contractor c ON c.CID = m.CID;

CREATE VIEW QIssueLog AS
SELECT m.IssNo AS IssNo, m.SID AS SID, p.SName AS SName, p.SAddress AS SAddress,
       p.Contact AS Contact, m.Dat AS Dat, c.CName AS CName, c.CAddress AS CAddress
FROM IssM m
LEFT JOIN Supplier p ON p.SID = m.SID
LEFT JOIN Contractor c ON c.CID = m.CID;

-- The ledger balance is the running balance of the last entry (balances are
-- rounded after every entry, so a plain sum can differ).
CREATE VIEW QSupBal AS
SELECT s.SID AS SID,
       COALESCE((SELECT a.Balance FROM SuppAcc a WHERE a.SID = s.SID
                 ORDER BY a.SNO DESC LIMIT 1), 0) AS Bal
FROM Supplier s;

CREATE VIEW QContBal AS
SELECT c.CID AS CID,
       COALESCE((SELECT a.Balance FROM ContAcc a WHERE a.CID = c.CID
                 ORDER BY a.SNO DESC LIMIT 1), 0) AS Bal
FROM Contractor c;

CREATE VIEW QSuppRec AS
SELECT a.SID AS SID, s.SName AS SName, s.SAddress AS SAddress, a.Dat AS Dat,
       a.Details AS Details, a.AmtRec AS AmtRec
FROM SuppAcc a
INNER JOIN Supplier s ON s.SID = a.SID
WHERE a.AmtRec <> 0;

CREATE VIEW QContPaid AS
SELECT a.CID AS CID, c.CName AS CName, c.CAddress AS CAddress, a.Dat AS Dat,
       a.Details AS Details, a.AmtPaid AS AmtPaid
FROM ContAcc a
INNER JOIN Contractor c ON c.CID = a.CID
WHERE a.AmtPaid <> 0;

-- Settings rows 1-6 must exist; the names are placeholders the user replaces.
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (1, 'کولڈ سٹور کا نام', '1');
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (2, 'پتہ', '1');
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (3, 'فون نمبر', '1');
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (4, '', '1');
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (5, '', '1');
INSERT INTO Info (Nbr, Vallu, Vallu2) VALUES (6, '', '1');
