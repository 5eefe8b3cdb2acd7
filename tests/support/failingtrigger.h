#pragma once

#include "testdb.h"

#include <QString>

// A temporary trigger that makes a statement fail, as a full disk would, for
// as long as it lives: event is "BEFORE INSERT ON ContAcc" or the like, when
// an SQL condition (empty: always), message the error's text.
class FailingTrigger
{
public:
    FailingTrigger(const QString &event, const QString &when, const QString &message)
        : m_table(event.section(QLatin1String(" ON "), 1).trimmed())
    {
        const QString what = event.section(QLatin1String(" ON "), 0, 0).trimmed();
        refuseWrites("failing_write", what.section(' ', 1, -1), m_table, message, when);
    }
    ~FailingTrigger() { allowWrites("failing_write", m_table); }

    FailingTrigger(const FailingTrigger &) = delete;
    FailingTrigger &operator=(const FailingTrigger &) = delete;

private:
    QString m_table;
};
