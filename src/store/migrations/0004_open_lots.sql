-- Lots that still hold stock are a small share of all the lots a store has
-- ever received, and the share shrinks as the years pile up. These indexes
-- hold only them, so the lot picker, the godown and supplier stock lists and
-- the marking list cost what the stock held costs, not the years kept.

-- A supplier's open lots, reached through his invoices.
CREATE INDEX ix_stockin_open_invno ON Stockin (InvNo) WHERE QtyBal > 0;
-- A godown's open lots, in the stock lists' own order.
CREATE INDEX ix_stockin_open_gid ON Stockin (GID, DateIn, InvNo, SNO) WHERE QtyBal > 0;
