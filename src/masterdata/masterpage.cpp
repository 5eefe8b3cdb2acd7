/*
 * Drives five master lists from one table of definitions. Each MasterPage holds only its kind and
 * looks up a PageDef for its table, columns, defaults, grid and report statements, texts and use
 * rules. Saving and removing run inside a TransactionGuard with an EditLog::Change opened on the
 * row before the write. The grid search matches the typed text literally inside a folded LIKE,
 * ordered by name under URDU collation.
 */
#include "masterdata/masterpage.h"

#include "masterdata/masterdatatexts.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/textutil.h"
#include "store/transaction.h"

#include <array>

namespace {

// A stock or ledger table that refers to a master record, either by the
// record's name (packings and companies are copied into stock lines by name)
// or by its number.
struct UseRule
{
    const char *table;
    const char *column;
    // True when the column holds the master's name instead of its number.
    bool byName;
};

struct PageDef
{
    const char *table;
    const char *key;
    // Table columns in field order; the first is the key.
    std::array<const char *, 5> columns;
    // The number of fields the screen edits; Godown, for example, uses 2 of its 5 column slots.
    int fieldCount;
    // Texts put into empty fields 2.. before saving; nullptr leaves them.
    std::array<const char *, 3> defaults;
    bool numericFigures;  // fields 2.. are stored as numbers
    bool hasBalance;      // a new row starts with Balance 0
    const char *gridSelect;
    const char *nameColumn; // searched and ordered by; nullptr lists by number
    const char *title;
    const char *nameMissing;
    std::array<UseRule, 3> uses;
    // How many of the three uses slots are filled.
    int useCount;
    const char *layout;
    const char *reportSql;
};

// There is one entry per kind, in the order of MasterPage::Kind, since def() indexes the array by
// the kind's value. Only Packing stores its figures as numbers, with "0" defaults. Contractor,
// Company and Supplier default to ".." and "00", and Godown has no defaults. Contractor and
// Supplier start with a Balance, and Packing and Godown have no name column.
const std::array<PageDef, MasterPage::kCount> kPages{{
    {"Packing", "PID", {"PID", "PName", "Rate", "Excess", "LU"}, 5,
     {"0", "0", "0"}, true, false,
     "SELECT PID,PName,Rate,Excess, LU FROM Packing", nullptr,
     MasterDataTexts::kPacking, MasterDataTexts::kPackingNameMissing,
     {{{"Stockin", "Pack", true}, {"StockIssue", "Pack", true}}}, 2,
     "rptPack", "SELECT PID,PName,Rate,LU,Excess FROM Packing ORDER BY PID"},
    {"Contractor", "CID", {"CID", "CName", "CAddress", "Contact"}, 4,
     {"..", "00"}, false, true,
     "SELECT CID,Cname,CAddress,Contact,Balance FROM Contractor", "CName",
     MasterDataTexts::kContractor, MasterDataTexts::kContractorNameMissing,
     {{{"ContAcc", "CID", false}}}, 1,
     "rptContractor", "SELECT CID,CName,CAddress,Contact,Balance FROM Contractor ORDER BY CID"},
    {"Company", "CpID", {"CpID", "CmpName", "CmpAddress", "Contact"}, 4,
     {"..", "00"}, false, false,
     "SELECT CpID, CmpName,cmpAddress,Contact FROM Company", "CmpName",
     MasterDataTexts::kCompany, MasterDataTexts::kCompanyNameMissing,
     {{{"Stockin", "CpName", true}}}, 1,
     "rptCompany", "SELECT CpID,CmpName,CmpAddress,Contact FROM Company ORDER BY CpID"},
    {"Supplier", "SID", {"SID", "SName", "SAddress", "Contact"}, 4,
     {"..", "00"}, false, true,
     "SELECT SID, SName,SAddress,Contact,Balance FROM Supplier", "SName",
     MasterDataTexts::kSupplier, MasterDataTexts::kSupplierNameMissing,
     {{{"StinM", "SID", false}, {"IssM", "SID", false}, {"SuppAcc", "SID", false}}}, 3,
     "rptSupplier", "SELECT SID,SName,SAddress,Contact,Balance FROM Supplier ORDER BY SID"},
    {"Godown", "GID", {"GID", "GName"}, 2,
     {}, false, false,
     "SELECT GID,GName FROM Godown", nullptr,
     MasterDataTexts::kGodown, MasterDataTexts::kGodownNameMissing,
     {{{"Stockin", "GID", false}}}, 1,
     "rptGodown", "SELECT GID,GName FROM Godown ORDER BY GID"},
}};

const PageDef &def(MasterPage::Kind kind)
{
    // There is no range check here: kind must be a valid Kind below kCount.
    return kPages[static_cast<size_t>(kind)];
}

// The typed text is matched literally, so % and _ in a name are not wildcards.
QString likePattern(const QString &text)
{
    // Backslash is escaped first, so the backslashes added for % and _ are not doubled again; for
    // example "5%_a" becomes "%5\%\_a%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

MasterPage::MasterPage(Kind kind)
    : m_kind(kind)
{
}

MasterPage MasterPage::at(int index)
{
    // An out-of-range index falls back to Packing instead of failing.
    return MasterPage(index >= 0 && index < kCount ? Kind(index) : Packing);
}

QString MasterPage::table() const
{
    return QString::fromLatin1(def(m_kind).table);
}

int MasterPage::fieldCount() const
{
    return def(m_kind).fieldCount;
}

int MasterPage::nextNumber() const
{
    const PageDef &d = def(m_kind);
    return NextNumber(d.table, d.key);
}

MasterPage::Statement MasterPage::gridStatement(const QString &search) const
{
    const PageDef &d = def(m_kind);
    const QString select = QString::fromUtf8(d.gridSelect);
    // Pages without a name column ignore the search text and list every row by number.
    if (!d.nameColumn)
        return {select + " ORDER BY " + d.key, {}};
    const QString name = QString::fromLatin1(d.nameColumn);
    // kfold is applied to both the column and the pattern, and the backslash is declared as the
    // escape to match likePattern.
    return {select + " WHERE kfold(" + name + ") LIKE kfold(?) ESCAPE '\\' ORDER BY " + name + " COLLATE URDU",
            {likePattern(search.trimmed())}};
}

ReportRequest MasterPage::reportRequest(bool withHeading) const
{
    const PageDef &d = def(m_kind);
    ReportRequest request;
    request.layout = QString::fromLatin1(d.layout);
    request.sql = QString::fromLatin1(d.reportSql);
    request.withHeading = withHeading;
    return request;
}

MasterPage::SaveResult MasterPage::save(QStringList fields) const
{
    const PageDef &d = def(m_kind);
    // Missing trailing fields are padded with empty strings, so every index below fieldCount
    // exists.
    while (fields.size() < d.fieldCount)
        fields.append(QString());

    SaveResult result;
    // An empty number field gets NextNumber for the key column, so a new record can be saved
    // without typing a number.
    if (fields[0].trimmed().isEmpty())
        fields[0] = QString::number(nextNumber());
    // A record without a name is refused before any write, and the fields are returned with the
    // number already filled in.
    if (fields[1].trimmed().isEmpty()) {
        result.fields = fields;
        result.refusal = Refusal::warning(QString::fromUtf8(d.title), QString::fromUtf8(d.nameMissing));
        return result;
    }
    // defaults[i-2] covers fields 2 to 4, and a null entry leaves an empty field empty. For
    // example, a contractor saved with no address and no contact gets ".." and "00".
    for (int i = 2; i < d.fieldCount; ++i) {
        if (d.defaults[i - 2] && fields[i].trimmed().isEmpty())
            fields[i] = QString::fromLatin1(d.defaults[i - 2]);
    }

    const int number = LeadingInt(fields[0]);
    QStringList assignments;
    QVariantList values;
    // There is one "col=?" per field from the name on, and the key is bound last for the WHERE.
    // For Godown this gives "GName=?" with values {name, number}.
    for (int i = 1; i < d.fieldCount; ++i) {
        assignments << QString::fromLatin1(d.columns[i]) + "=?";
        // For Packing the rate, excess and LU go in as numbers; everything else goes in as trimmed
        // text.
        if (i >= 2 && d.numericFigures)
            values << LeadingNumber(fields[i]);
        else
            values << fields[i].trimmed();
    }
    values << number;

    TransactionGuard guard;
    // The change is opened with the row as it stands before the insert or update.
    EditLog::Change change(d.table, QString::number(number), {EditLog::rowsOf(d.table, d.key, number)});
    // A new number first gets a bare row, with Balance 0 on pages that keep one, so the single
    // UPDATE below serves both new and existing records.
    if (CountRows(d.table, QString::fromLatin1(d.key) + "=?", {number}) == 0) {
        if (d.hasBalance)
            execSql(QString("INSERT INTO %1 (%2, Balance) VALUES (?, 0)").arg(d.table, d.key), {number});
        else
            execSql(QString("INSERT INTO %1 (%2) VALUES (?)").arg(d.table, d.key), {number});
    }
    execSql(QString("UPDATE %1 SET %2 WHERE %3=?").arg(d.table, assignments.join(", "), d.key), values);
    change.record(logSummary(number, fields.value(1).trimmed()));
    // The inserted row, its values and the log line are committed together.
    guard.commit();

    result.saved = true;
    result.fields = fields;
    return result;
}

bool MasterPage::inUse(const QStringList &rowCells) const
{
    const PageDef &d = def(m_kind);
    const QString number = rowCells.value(0);
    const QString name = rowCells.value(1);
    for (int i = 0; i < d.useCount; ++i) {
        const UseRule &rule = d.uses[i];
        // Name-based uses compare the name cell exactly: a packing counts as used while any
        // Stockin or StockIssue line holds its name in Pack.
        const QVariant value = rule.byName ? QVariant(name) : QVariant(LeadingInt(number));
        // The loop stops at the first table that has a match.
        if (CountRows(rule.table, QString::fromLatin1(rule.column) + "=?", {value}) > 0)
            return true;
    }
    return false;
}

void MasterPage::remove(int number) const
{
    const PageDef &d = def(m_kind);
    TransactionGuard guard;
    EditLog::Change change(d.table, QString::number(number), {EditLog::rowsOf(d.table, d.key, number)});
    // The name is read before the delete, so the log summary can still name the record.
    const QString name = LookupValue(d.table, d.columns[1], QString::fromLatin1(d.key) + "=?", {number}).toString();
    execSql(QString("DELETE FROM %1 WHERE %2=?").arg(d.table, d.key), {number});
    change.record(logSummary(number, name));
    guard.commit();
}

QString MasterPage::logSummary(int number, const QString &name) const
{
    // The summary is the page title, the number and the name, as "<title> 12: <name>".
    return QStringLiteral("%1 %2: %3").arg(QString::fromUtf8(def(m_kind).title)).arg(number).arg(name);
}
