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
    QSqlQuery q = runQuery("SELECT SV, Dlt, Rpt, Edt FROM UsrRight WHERE UID=? ORDER BY Sect", {uid});
    int section = 1;
    while (q.next() && section <= kSections) {
        for (int f = 0; f < 4; ++f)
            m_flags[section - 1][f] = q.value(f).toInt() != 0;
        ++section;
    }
}
