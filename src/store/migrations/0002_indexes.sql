-- Indexes for the period lists of the reports screen, which read a date range
-- in date order. Without them each list reads and sorts every row of the
-- table before its first row shows.

-- Stock received and issued, in the lists' own order, so a range is read in
-- order and the grid's first page comes without a sort.
CREATE INDEX ix_stockin_datein ON Stockin (DateIn, InvNo, SNO);
CREATE INDEX ix_stockissue_dateout ON StockIssue (DateOut, IssNo, SNO);

-- Receipts and payments are few among the ledger entries: these indexes hold
-- only them (the conditions are the ones QSuppRec and QContPaid filter by).
CREATE INDEX ix_suppacc_received ON SuppAcc (Dat) WHERE AmtRec <> 0;
CREATE INDEX ix_contacc_paid ON ContAcc (Dat) WHERE AmtPaid <> 0;
