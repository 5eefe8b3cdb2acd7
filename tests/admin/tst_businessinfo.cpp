/*
 * Checks BusinessInfo against the Info table, where Vallu holds the business texts in rows 1 to 3
 * and Vallu2 holds the flags. load puts "..." in place of an empty or NULL text. normaliseFlags
 * turns an empty or negative flag into 1. setFlag stores a flag at once, and
 * AppContext::headingFlag reads it back. save refuses a blank field, checking name, then address,
 * then contact. On success it stores the trimmed texts and copies them into the AppContext passed
 * in. Each test starts from a fresh database opened by init.
 */
#include "admin/businessinfo.h"
#include "shell/appcontext.h"
#include "store/queries.h"
#include "testdb.h"

#include <QTest>

class TestBusinessInfo : public QObject
{
    Q_OBJECT

private slots:
    void init() { openTestDatabase(); }

    void emptyTextsShowDots();
    void flagsBelowZeroBecomeOne_data();
    void flagsBelowZeroBecomeOne();
    void flagIsStoredAtOnce();
    void saveRefusals_data();
    void saveRefusals();
    void saveStoresTrimmedAndReloadsHeading();
};

void TestBusinessInfo::emptyTextsShowDots()
{
    // Row 3 is emptied and row 2 set to NULL; both must come back as "...", while row 1 keeps its
    // text.
    sql("UPDATE Info SET Vallu='' WHERE Nbr=3");
    sql("UPDATE Info SET Vallu=NULL WHERE Nbr=2");
    sql("UPDATE Info SET Vallu='Frost Hall' WHERE Nbr=1");
    const BusinessInfo::Texts t = BusinessInfo::load();
    QCOMPARE(t.name, QString("Frost Hall"));
    QCOMPARE(t.address, QString("..."));
    QCOMPARE(t.contact, QString("..."));
}

void TestBusinessInfo::flagsBelowZeroBecomeOne_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("empty text") << QVariant(QString("")) << "1" << true;
    QTest::newRow("minus one") << QVariant(QString("-1")) << "1" << true;
    QTest::newRow("zero stays") << QVariant(QString("0")) << "0" << false;
    QTest::newRow("one stays") << QVariant(QString("1")) << "1" << true;
}

void TestBusinessInfo::flagsBelowZeroBecomeOne()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, after);
    QFETCH(bool, ticked);
    // Rows 1 to 6 get "0" except row 5, which takes the tested value, so the count of '1' flags
    // below depends on row 5 alone.
    for (int n = 1; n <= 6; ++n)
        sql("UPDATE Info SET Vallu2=? WHERE Nbr=?", {n == 5 ? stored : QVariant(QString("0")), n});
    BusinessInfo::normaliseFlags();
    QCOMPARE(scalar("SELECT Vallu2 FROM Info WHERE Nbr=5").toString(), after);
    QCOMPARE(BusinessInfo::flag(5), ticked);
    // Exactly one '1' flag when row 5 ends ticked, none otherwise.
    QCOMPARE(CountRows("Info", "Vallu2='1'"), ticked ? 1 : 0);
}

void TestBusinessInfo::flagIsStoredAtOnce()
{
    BusinessInfo::setFlag(2, false);
    QCOMPARE(scalar("SELECT Vallu2 FROM Info WHERE Nbr=2").toString(), QString("0"));
    // Row 2 is now off while row 3 keeps its seeded value.
    QVERIFY(!AppContext::headingFlag(2));
    QVERIFY(AppContext::headingFlag(3));
    BusinessInfo::setFlag(2, true);
    QVERIFY(AppContext::headingFlag(2));
}

void TestBusinessInfo::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("focus");

    // Whitespace alone counts as blank, and focus names the field to return to.
    QTest::newRow("no name") << "  " << "a" << "c" << "Text1";
    QTest::newRow("no address") << "n" << "" << "c" << "Text2";
    QTest::newRow("no contact") << "n" << "a" << " " << "Text3";
    // With every field blank the name is reported, so it is checked first.
    QTest::newRow("name checked first") << "" << "" << "" << "Text1";
}

void TestBusinessInfo::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, contact);
    QFETCH(QString, focus);
    AppContext ctx;
    const BusinessInfo::Texts before = BusinessInfo::load();
    const Refusal m = BusinessInfo::save(ctx, {name, address, contact});
    QCOMPARE(m.icon, Messenger::Icon::Critical);
    QCOMPARE(m.focus, focus);
    QVERIFY(!m.text.isEmpty());
    // A refusal stores nothing and leaves the context untouched.
    QCOMPARE(BusinessInfo::load().name, before.name);
    QVERIFY(ctx.businessName.isEmpty());
}

void TestBusinessInfo::saveStoresTrimmedAndReloadsHeading()
{
    AppContext ctx;
    // A quote in a name is ordinary text, and "..." left in place is stored as typed.
    const Refusal m = BusinessInfo::save(ctx, {"  Noor's Cold Store ", "Main Road", "..."});
    QCOMPARE(m.icon, Messenger::Icon::Information);
    // Leading and trailing spaces are trimmed before storing.
    QCOMPARE(scalar("SELECT Vallu FROM Info WHERE Nbr=1").toString(), QString("Noor's Cold Store"));
    QCOMPARE(scalar("SELECT Vallu FROM Info WHERE Nbr=3").toString(), QString("..."));
    QCOMPARE(ctx.businessName, QString("Noor's Cold Store"));
    QCOMPARE(ctx.businessAddress, QString("Main Road"));
    QCOMPARE(ctx.businessContact, QString("..."));
    // Row 4 (the copy folder) is not a business text.
    QCOMPARE(scalar("SELECT Vallu FROM Info WHERE Nbr=4").toString(), QString(""));
}

QTEST_GUILESS_MAIN(TestBusinessInfo)
#include "tst_businessinfo.moc"
