-- The dashboard reads its figures each time it comes back to the front, so
-- each figure is read from an index that holds what it sums and nothing more.

-- Bags per godown and the age of every open lot, from the open lots alone.
CREATE INDEX ix_stockin_open_stock ON Stockin (GID, QtyBal, DateIn) WHERE QtyBal > 0;
-- Bags received and issued per month.
CREATE INDEX ix_stockin_received ON Stockin (DateIn, Qty);
CREATE INDEX ix_stockissue_issued ON StockIssue (DateOut, QtyOut);
-- Rent posted by the stock issues, by date (origin first, so the planner
-- does not settle for the origin-and-reference index).
CREATE INDEX ix_suppacc_rent ON SuppAcc (LOC, Dat, AmtDue);
