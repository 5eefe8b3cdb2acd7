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
    {
        sql(QStringLiteral("CREATE TEMP TRIGGER failing_write %1 %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                .arg(event, when.isEmpty() ? QString() : "WHEN " + when, message));
    }
    ~FailingTrigger() { sql("DROP TRIGGER failing_write"); }

    FailingTrigger(const FailingTrigger &) = delete;
    FailingTrigger &operator=(const FailingTrigger &) = delete;
};
