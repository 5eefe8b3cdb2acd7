#include "shell/session.h"

#include "store/queries.h"

#include <QSqlQuery>

bool SessionRights::allows(int section, Right right) const
{
    if (section < 1 || section > kSections)
        return false;
    return m_flags[section - 1][static_cast<int>(right)];
}

void SessionRights::set(int section, Right right, bool allowed)
{
    if (section >= 1 && section <= kSections)
        m_flags[section - 1][static_cast<int>(right)] = allowed;
}

void SessionRights::clear()
{
    m_flags = {};
}

void SessionRights::load(int uid)
{
    clear();
    // Rows are placed by their Sect, so a user missing some rows (made by an
    // older administration screen) keeps those sections refused rather than
    // shifting the later sections up.
    QSqlQuery q = runQuery("SELECT Sect, SV, Dlt, Rpt, Edt FROM UsrRight WHERE UID=? ORDER BY Sect", {uid});
    while (q.next()) {
        const int section = q.value(0).toInt();
        if (section < 1 || section > kSections)
            continue;
        for (int f = 0; f < 4; ++f)
            m_flags[section - 1][f] = q.value(f + 1).toInt() != 0;
    }
}
