/*
 * Qt Test cases for the query helpers, text and number parsing, date display and the transaction
 * guard, each run against a test database opened in init and closed in cleanup. Data-driven cases
 * pair a *_data function that fills named columns with a function that fetches each row by those
 * names, so the names and types in the two must match. Each case writes through sql() and reads
 * back through the helper under test, so it relies on the tables starting empty apart from rows
 * the schema seeds, such as Info.
 */
#include "store/database.h"
#include "store/dberror.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"
#include "testdb.h"

#include <QRegularExpression>
#include <cmath>
#include <QTest>

class TestQueries : public QObject
{
    Q_OBJECT
private slots:
    // Every case, and every data row of a data-driven case, starts from a freshly opened test
    // database, so rows one case inserts never reach the next.
    void init() { openTestDatabase(); }
    void cleanup() { Database::close(); }

    // NextNumber works from the largest value present, not the row count or a gap: with 1, 2 and 7
    // stored the next is 8, and once 7 is deleted it falls back to 3.
    void nextNumberTakesLargestPlusOne()
    {
        // An empty table gives 1.
        QCOMPARE(NextNumber("USR", "UID"), 1);
        for (int uid : {1, 2, 7})
            sql("INSERT INTO USR (UID, Login, PW) VALUES (?, 'u', 'x')", {uid});
        QCOMPARE(NextNumber("USR", "UID"), 8);
        sql("DELETE FROM USR WHERE UID=7");
        QCOMPARE(NextNumber("USR", "UID"), 3);
    }

    void nextNumberWhereCountsOnlyMatchingRows()
    {
        sql("INSERT INTO SuppAcc (SID, SNO) VALUES (1, 1), (1, 2), (2, 40)");
        // Only rows where SID is 1 count, so SNO 40 under SID 2 does not lift the result above 3,
        // and a SID with no rows starts at 1.
        QCOMPARE(NextNumberWhere("SuppAcc", "SNO", "SID=?", {1}), 3);
        QCOMPARE(NextNumberWhere("SuppAcc", "SNO", "SID=?", {3}), 1);
    }

    void lookupsGiveZeroWhenNothingMatchesOrTheStatementFails()
    {
        sql("DELETE FROM Info WHERE Nbr=1");
        // No matching row gives the text "0" rather than a null, and a missing table also gives 0
        // instead of throwing, unlike CountRows below; NBr still finds the Nbr column because
        // column names ignore case.
        QCOMPARE(LookupValue("Info", "Vallu", "NBr=?", {1}).toString(), QString("0"));
        QCOMPARE(LookupValue("NoSuchTable", "x", "1=1").toInt(), 0);
        // With InvNo 3, 9 and 5 stored, the last value ordered by InvNo is 9; an empty table gives
        // 0.
        QCOMPARE(LookupLastValue("StinM", "InvNo", "InvNo=InvNo", "InvNo").toInt(), 0);
        sql("INSERT INTO StinM (InvNo, SID) VALUES (3, 1), (9, 1), (5, 1)");
        QCOMPARE(LookupLastValue("StinM", "InvNo", "InvNo=InvNo", "InvNo").toInt(), 9);
        // A stored null comes back empty, not as 0.
        sql("INSERT INTO Supplier (SID, SName, SAddress) VALUES (1, 'a', NULL)");
        QVERIFY(LookupValue("Supplier", "SAddress", "SID=?", {1}).isNull());
    }

    void valuesWithQuotesTravelAsParameters()
    {
        // The name holds both quote kinds, so it survives only if it is bound as a parameter, both
        // in the insert and in the CountRows condition.
        const QString name = "O'Brien \"Sons\"";
        sql("INSERT INTO Supplier (SID, SName) VALUES (1, ?)", {name});
        QCOMPARE(CountRows("Supplier", "SName=?", {name}), 1);
        QCOMPARE(LookupValue("Supplier", "SName", "SID=?", {1}).toString(), name);
    }

    void countRowsAndSumsPassErrorsOn()
    {
        // Unlike the lookups, counting, numbering and summing report a failing statement by
        // throwing DbError instead of returning 0.
        QVERIFY_THROWS_EXCEPTION(DbError, CountRows("NoSuchTable", "1=1"));
        QVERIFY_THROWS_EXCEPTION(DbError, NextNumber("NoSuchTable", "x"));
        QVERIFY_THROWS_EXCEPTION(DbError, SumColumn("SELECT x FROM NoSuchTable"));
    }

    void sums_data()
    {
        // Each row gives comma-separated SQL literals to insert, the expected sum as a double, and
        // that sum as text with two decimals.
        QTest::addColumn<QString>("values");
        QTest::addColumn<double>("sum");
        QTest::addColumn<QString>("text");
        QTest::newRow("no rows") << "" << 0.0 << "0.00";
        QTest::newRow("one empty") << "NULL" << 0.0 << "0.00";
        QTest::newRow("fractions") << "1.5,2.25" << 3.75 << "3.75";
        QTest::newRow("text form") << "10,0.5" << 10.5 << "10.50";
        // Text that is not a number counts as 0, so 'abc' and 4 sum to 4.
        QTest::newRow("not a number adds 0") << "'abc',4" << 4.0 << "4.00";
        // Single precision would lose the last rupee here.
        QTest::newRow("large amounts") << "12345678,1" << 12345679.0 << "12345679.00";
    }
    void sums()
    {
        QFETCH(QString, values);
        QFETCH(double, sum);
        QFETCH(QString, text);
        // T is created inside the case; init reopens the database before every data row, so T does
        // not linger into the next row.
        sql("CREATE TABLE T (v TEXT)");
        // SkipEmptyParts turns the "no rows" entry into no inserts at all rather than one insert
        // of an empty value.
        for (const QString &v : values.split(',', Qt::SkipEmptyParts))
            sql("INSERT INTO T (v) VALUES (" + v + ")");
        QCOMPARE(SumColumn("SELECT v FROM T"), sum);
        QCOMPARE(SumColumnText("SELECT v FROM T"), text);
    }

    void newLotKeyShapeAndUniqueness()
    {
        // A key is 20 characters: a capital letter, then 19 capitals or digits.
        static const QRegularExpression shape("^[A-Z][A-Z0-9]{19}$");
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            // Each key is inserted into Stockin right after it is made, so later calls see it as
            // taken; all 200 must differ.
            const QString key = NewLotKey(20, "TempStockIn", "Stockin");
            QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
            QVERIFY(!seen.contains(key));
            seen.insert(key);
            sql("INSERT INTO Stockin (RNDT) VALUES (?)", {key});
        }
        // A table name that does not exist makes the key search throw rather than return a key.
        QVERIFY_THROWS_EXCEPTION(DbError, NewLotKey(20, "NoSuchTable"));
    }

    void transactionGuardRollsBackUnlessCommitted()
    {
        {
            // Leaving the scope without commit rolls the insert back.
            TransactionGuard g;
            sql("INSERT INTO Godown (GID, GName) VALUES (1, 'a')");
        }
        QCOMPARE(CountRows("Godown", "1=1"), 0);
        try {
            // The inner guard commits, but the failing insert throws before the outer commit, so
            // rows 1 and 2 both go: an inner commit does not outlast an outer rollback.
            TransactionGuard g;
            sql("INSERT INTO Godown (GID, GName) VALUES (1, 'a')");
            {
                TransactionGuard inner;
                sql("INSERT INTO Godown (GID, GName) VALUES (2, 'b')");
                inner.commit();
            }
            sql("INSERT INTO NoSuchTable VALUES (1)");
            g.commit();
        } catch (const DbError &) {
        }
        QCOMPARE(CountRows("Godown", "1=1"), 0);
        {
            TransactionGuard g;
            sql("INSERT INTO Godown (GID, GName) VALUES (1, 'a')");
            {
                TransactionGuard inner; // an inner failure alone leaves the outer work
                sql("INSERT INTO Godown (GID, GName) VALUES (2, 'b')");
            }
            // The outer commit keeps row 1 while the uncommitted inner guard undid only its own
            // row 2, so the count is 1.
            g.commit();
        }
        QCOMPARE(CountRows("Godown", "1=1"), 1);
    }

    void leadingNumber_data()
    {
        // Parsing skips leading blanks, reads the longest number at the start and stops at the
        // first other character; Urdu and Arabic-Indic digits and decimal marks count, and the
        // Arabic thousands separator is skipped.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        QTest::newRow("trailing letters") << "12abc" << 12.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters only") << "abc" << 0.0;
        QTest::newRow("decimal") << " 7.25kg" << 7.25;
        QTest::newRow("negative") << "-3.5x" << -3.5;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("Urdu digits and full stop") << QString::fromUtf8("۱۲۔۵") << 12.5;
        QTest::newRow("Arabic-Indic digits and decimal") << QString::fromUtf8("٢٥٠٫٥") << 250.5;
        QTest::newRow("Arabic thousands separator") << QString::fromUtf8("١٬٢٠٠") << 1200.0;
        // An exponent is not read, so 1e+05 gives 1.
        QTest::newRow("exponent is not read") << "1e+05" << 1.0;
        QTest::newRow("eleven digits") << "99999999999" << 99999999999.0;
        QTest::newRow("largest figure") << "-999999999999999" << -999999999999999.0;
        // Figures longer than fifteen digits give 0 instead of a rounded value; fifteen nines is
        // the largest accepted.
        QTest::newRow("beyond the largest") << "1000000000000000" << 0.0;
        QTest::newRow("four hundred nines") << QString(400, '9') << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
        // LeadingInt truncates toward zero, so -3.5x gives -3; 99999999999 must come back whole,
        // which needs more than 32 bits.
        QCOMPARE(double(LeadingInt(text)), std::trunc(value)); // 64 bits, never wrapped
    }

    void figuresBeyondRangeAreRefused()
    {
        // The optional flag tells a refused figure from a real 0: each over-long input, including
        // twenty Urdu nines, gives 0 with ok false.
        bool ok = true;
        for (const QString &text : {QString("1000000000000000"), QString(400, '9'), QString::fromUtf8("۹").repeated(20)}) {
            QCOMPARE(LeadingNumber(text, &ok), 0.0);
            QVERIFY(!ok);
            QCOMPARE(LeadingInt(text, &ok), 0);
            QVERIFY(!ok);
        }
        // ok is set back to true on success, and fifteen nines equal kLargestFigure.
        QCOMPARE(LeadingNumber("999999999999999", &ok), kLargestFigure);
        QVERIFY(ok);
    }

    void datesStoreIsoAndShowEnglishMonths()
    {
        const QDate d(2026, 3, 7);
        // isoDate stores year-month-day with zero padding; showDate gives day, three-letter
        // English month and year, and accepts stored text with a time part, dropping the time.
        QCOMPARE(isoDate(d), QString("2026-03-07"));
        QCOMPARE(showDate(d), QString("07-Mar-2026"));
        QCOMPARE(showDate(QVariant("2026-12-01 10:20:30")), QString("01-Dec-2026"));
        QCOMPARE(parseIsoDate(QVariant("2026-12-01")), QDate(2026, 12, 1));
    }

    void typedDates_data()
    {
        // Typed dates are day first, with dashes, slashes, blanks or no separators, two- or
        // four-digit years and month names in any case; an impossible day, a missing year or empty
        // text give an invalid QDate.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate oct1(2026, 10, 1);
        QTest::newRow("dd-mm-yyyy") << "01-10-2026" << oct1;
        QTest::newRow("d/m/yy") << "1/10/26" << oct1;
        QTest::newRow("ddmmyyyy") << "01102026" << oct1;
        QTest::newRow("ddmmyy") << "011026" << oct1;
        QTest::newRow("dd-MMM-yyyy") << "01-Oct-2026" << oct1;
        QTest::newRow("month in small letters") << "1 oct 2026" << oct1;
        QTest::newRow("Urdu digits and full stop") << QString::fromUtf8("۰۱۔۱۰۔۲۰۲۶") << oct1;
        QTest::newRow("no such day") << "31-02-2026" << QDate();
        QTest::newRow("half typed") << "13-Oct-" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void typedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(parseTypedDate(typed), date);
    }

    // Grids filled straight from SQL show dates as the rest of the program does.
    void dateSqlMatchesShowDate()
    {
        // Binds the stored value as column c of a one-row CTE and evaluates the SQL expression
        // over it, so the SQL date formatting is checked without a table.
        const auto shown = [](const QString &expression, const QVariant &stored) {
            return scalar("WITH t(c) AS (SELECT ?) SELECT " + expression + " FROM t", {stored});
        };
        // Every month is used, with day month+10, so each abbreviation the SQL side produces is
        // checked against the C-locale month names.
        for (int month = 1; month <= 12; ++month) {
            const QDate d(2026, month, month + 10);
            QCOMPARE(shown(showDateSql("c"), isoDate(d)).toString(), showDate(d));
            QCOMPARE(shown(yearMonthDaySql("c"), isoDate(d)).toString(), QLocale::c().toString(d, "yyyy-MMM-dd"));
        }
        QCOMPARE(shown(showDateSql("c"), "2026-12-01 10:20:30").toString(), QString("01-Dec-2026"));
        // A null or an impossible month gives a null from SQL, not text.
        QVERIFY(shown(showDateSql("c"), QVariant()).isNull());
        QVERIFY(shown(showDateSql("c"), "2026-13-01").isNull());
    }

    void rounding_data()
    {
        // Only exact halves differ between the two: half-even sends 10.5 to 10 and 11.5 to 12,
        // half-away sends both away from zero, so -2.5 goes to -2 and -3; 56.25 is not a half and
        // both give 56.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("even");
        QTest::addColumn<double>("away");
        QTest::newRow("10.5") << 10.5 << 10.0 << 11.0;
        QTest::newRow("11.5") << 11.5 << 12.0 << 12.0;
        QTest::newRow("-2.5") << -2.5 << -2.0 << -3.0;
        QTest::newRow("56.25") << 56.25 << 56.0 << 56.0;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(double, even);
        QFETCH(double, away);
        QCOMPARE(roundHalfEven(value), even);
        QCOMPARE(roundHalfAway(value), away);
    }

    void filters_data()
    {
        // Each filter takes a character code and returns it to keep the character or 0 to drop it:
        // DigitsOnly keeps digits, DecimalOnly adds the point, AmountOnly adds minus and slash.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("amount");
        QTest::newRow("number with point") << "12.5" << "125" << "12.5" << "12.5";
        QTest::newRow("minus and slash") << "-5/2" << "52" << "52" << "-5/2";
        QTest::newRow("letters and blanks") << "a1 b2" << "12" << "12" << "12";
        QTest::newRow("control codes") << QString("\x03\x16\x18" "7") << "7" << "7" << "7";
    }
    void filters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, digits);
        QFETCH(QString, decimal);
        QFETCH(QString, amount);
        // Keeps each character for which the filter returns nonzero.
        auto apply = [&](int (*f)(int)) {
            QString out;
            for (QChar c : typed)
                if (f(c.unicode()))
                    out += c;
            return out;
        };
        QCOMPARE(apply(DigitsOnly), digits);
        QCOMPARE(apply(DecimalOnly), decimal);
        QCOMPARE(apply(AmountOnly), amount);
        // Codes 8 and 13, backspace and carriage return, pass every filter unchanged, while
        // control codes such as 3, 22 and 24 are dropped.
        for (int code : {8, 13}) {
            QCOMPARE(DigitsOnly(code), code);
            QCOMPARE(DecimalOnly(code), code);
            QCOMPARE(AmountOnly(code), code);
        }
    }

    void numbersShowEveryDigit_data()
    {
        // valueText never uses an exponent and trims trailing zeros: 1e6 shows 1000000, 0.0000125
        // shows every place, -0.0 shows 0, text passes through with its leading zeros, and a null
        // shows empty.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("round hundred thousand") << QVariant(100000.0) << "100000";
        QTest::newRow("a million") << QVariant(1e6) << "1000000";
        QTest::newRow("seven digits") << QVariant(1234567.0) << "1234567";
        QTest::newRow("fraction") << QVariant(74999.25) << "74999.25";
        QTest::newRow("negative") << QVariant(-250.0) << "-250";
        QTest::newRow("negative zero") << QVariant(-0.0) << "0";
        QTest::newRow("largest figure") << QVariant(kLargestFigure) << "999999999999999";
        QTest::newRow("small fraction") << QVariant(0.0000125) << "0.0000125";
        QTest::newRow("large with fraction") << QVariant(123456789012.5) << "123456789012.5";
        QTest::newRow("whole number") << QVariant(42) << "42";
        QTest::newRow("text") << QVariant("00") << "00";
        QTest::newRow("null") << QVariant() << "";
    }
    void numbersShowEveryDigit()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(valueText(stored), shown);
        // For doubles, reading the shown text back through LeadingNumber gives the stored value,
        // with -0.0 expected as 0.
        if (stored.typeId() == QMetaType::Double) // what a box shows is read back unchanged
            QCOMPARE(LeadingNumber(valueText(stored)), stored.toDouble() == 0 ? 0.0 : stored.toDouble());
    }

    // Beyond the figures a box takes, a stored number still shows every digit.
    void hugeNumbersShowWithoutExponent()
    {
        // numberText has no fifteen-digit limit, so 1e15 and -1e20 print every digit.
        QCOMPARE(numberText(1e15), QString("1000000000000000"));
        QCOMPARE(numberText(-1e20), QString("-100000000000000000000"));
    }

    void listItems()
    {
        // ListItemText trims both parts and joins them with blanks, five here; ListItemKey reads
        // the leading whole number back, so a name starting with a digit leaves the key alone and
        // empty text gives 0.
        const QString item = ListItemText(" 3 ", "clerk ");
        QCOMPARE(item, QString("3     clerk"));
        QCOMPARE(ListItemKey(item), 3);
        QCOMPARE(ListItemKey("1234     name"), 1234);
        QCOMPARE(ListItemKey(ListItemText("10000", "name")), 10000);
        QCOMPARE(ListItemKey(ListItemText("12345", "1 name")), 12345);
        QCOMPARE(ListItemKey(""), 0);
    }

    // Names sort as an Urdu dictionary has them, not by code point (where
    // چ, پ, ٹ and ک come after every Arabic letter).
    void urduNamesSortInDictionaryOrder()
    {
        const QStringList dictionary = {"احمد", "بشیر", "پرویز", "ٹیپو", "جمیل", "چوہدری", "خان", "شاہد",
                                        "کریم", "گل", "ملک", "یوسف"};
        sql("CREATE TEMP TABLE Names (N TEXT)");
        // The names go in backwards, so the query has to reorder them into the list's order.
        for (int i = dictionary.size() - 1; i >= 0; --i)
            sql("INSERT INTO Names VALUES (?)", {dictionary.at(i)});
        // The URDU collation must return the names in exactly the list's order.
        QCOMPARE(column("SELECT N FROM Names ORDER BY N COLLATE URDU"), dictionary);

        // A name typed with the Arabic look-alike letters sorts beside its twin
        // (a server's ICU collation cannot be told to fold them before 16).
        sql("INSERT INTO Names VALUES (?)", {QStringLiteral("كريم")});
        const QStringList withTwin = column("SELECT N FROM Names ORDER BY N COLLATE URDU");
        // The twin check runs only on the local database, for the reason given above.
        if (!testOnServer())
            QCOMPARE(qAbs(withTwin.indexOf(QStringLiteral("كريم")) - withTwin.indexOf(QStringLiteral("کریم"))), 1);
        // Latin names too, whatever their case; numbers by value.
        sql("DELETE FROM Names");
        for (const char *n : {"bilal 10", "Bilal 9", "adeel"})
            sql("INSERT INTO Names VALUES (?)", {QString::fromLatin1(n)});
        // Case is ignored and digit runs compare by value, so 9 sorts before 10.
        QCOMPARE(column("SELECT N FROM Names ORDER BY N COLLATE URDU"), QStringList({"adeel", "Bilal 9", "bilal 10"}));
    }
};

QTEST_GUILESS_MAIN(TestQueries)
#include "tst_queries.moc"
