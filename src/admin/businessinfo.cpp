/*
 * Reads and writes the business's three texts in Info rows 1-3 (Vallu) and the heading flags in
 * Vallu2. load fills empty or missing texts with kEmptyText. save refuses the first blank text and
 * otherwise updates all three in one transaction recorded as an edit-log change. It then reloads
 * the context's heading.
 */
#include "admin/businessinfo.h"

#include "shell/appcontext.h"
#include "store/editlog.h"
#include "store/queries.h"
#include "store/transaction.h"
#include "admin/admintexts.h"

#include <QSqlQuery>

namespace BusinessInfo {

Texts load()
{
    QString values[3];
    QSqlQuery q = runQuery("SELECT Nbr, Vallu FROM Info WHERE Nbr BETWEEN 1 AND 3");
    while (q.next())
        values[q.value(0).toInt() - 1] = q.value(1).toString();
    for (QString &v : values)
        if (v.isEmpty())
            v = kEmptyText;
    return {values[0], values[1], values[2]};
}

void normaliseFlags()
{
    // A plain text comparison, as the flags are text: '' and '-1' sort before '0'.
    execSql("UPDATE Info SET Vallu2='1' WHERE Nbr BETWEEN 1 AND ? AND Vallu2 < '0'", {kAreas});
}

bool flag(int area)
{
    // Read from AppContext, not from the Info table.
    return AppContext::headingFlag(area);
}

void setFlag(int area, bool on)
{
    execSql("UPDATE Info SET Vallu2=? WHERE Nbr=?", {on ? QStringLiteral("1") : QStringLiteral("0"), area});
}

Refusal save(AppContext &ctx, const Texts &texts)
{
    if (texts.name.trimmed().isEmpty())
        return Refusal::critical(QString(AdminTexts::kBusinessNameTitle), QString(AdminTexts::kBusinessNameBlank), "Text1");
    if (texts.address.trimmed().isEmpty())
        return Refusal::critical(QString(AdminTexts::kBusinessAddressTitle), QString(AdminTexts::kBusinessAddressBlank), "Text2");
    if (texts.contact.trimmed().isEmpty())
        return Refusal::critical(QString(AdminTexts::kBusinessContactTitle), QString(AdminTexts::kBusinessContactBlank), "Text3");

    TransactionGuard guard;
    const EditLog::Part logged{"Info", "SELECT Nbr, Vallu FROM Info WHERE Nbr BETWEEN 1 AND 3 ORDER BY Nbr", {}};
    // The change is set up before the updates, over the query that reads rows 1-3.
    EditLog::Change change(EditLog::Kind::Business, QString(), {logged});
    const QString values[] = {texts.name, texts.address, texts.contact};
    for (int n = 1; n <= 3; ++n)
        execSql("UPDATE Info SET Vallu=? WHERE Nbr=?", {values[n - 1].trimmed(), n});
    change.record(EditLog::Action::BusinessInfo, QStringLiteral("کاروبار کی معلومات: %1").arg(texts.name.trimmed()));
    guard.commit();
    // Reloaded after the commit, so the heading shows the saved texts.
    ctx.loadBusinessInfo();
    return Refusal::information(QString(AdminTexts::kSavedTitle), QString(AdminTexts::kSavedText));
}

} // namespace BusinessInfo
