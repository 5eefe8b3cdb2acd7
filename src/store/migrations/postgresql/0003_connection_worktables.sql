-- The working lines move to per-connection tables made at every open; the
-- shared ones let two programs post each other's lines.
DROP TABLE IF EXISTS TempStockIn;
DROP TABLE IF EXISTS TempStockIssue;

-- Marks kept about the database itself.
CREATE TABLE IF NOT EXISTS FileMark (Name TEXT PRIMARY KEY COLLATE NOCASE, Value TEXT);

-- A database whose users already carry hashed passwords has been opened by a
-- version that hashes: from now on a clear-text password logs nobody in.
INSERT INTO FileMark (Name, Value) SELECT 'hashing', to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') WHERE EXISTS (SELECT 1 FROM USR WHERE PW LIKE '$argon2%');
