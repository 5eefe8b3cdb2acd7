-- Who changed what, with the rows before and after. Rows are only ever added.
CREATE TABLE EditLog (ID INTEGER PRIMARY KEY, At TEXT NOT NULL, Login TEXT COLLATE NOCASE, Machine TEXT, Action TEXT NOT NULL, Kind TEXT COLLATE NOCASE, DocKey TEXT COLLATE NOCASE, Summary TEXT, BeforeRows TEXT, AfterRows TEXT);
CREATE INDEX ix_editlog_at ON EditLog (At);
CREATE INDEX ix_editlog_doc ON EditLog (Kind, DocKey);
CREATE TRIGGER EditLog_keep_rows BEFORE UPDATE ON EditLog BEGIN SELECT RAISE(ABORT, 'The edit log cannot be changed'); END;
CREATE TRIGGER EditLog_keep_all BEFORE DELETE ON EditLog BEGIN SELECT RAISE(ABORT, 'The edit log cannot be changed'); END;
