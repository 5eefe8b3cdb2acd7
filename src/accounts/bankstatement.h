#pragma once

#include "accounts/bankbook.h"
#include "reports/reportpresenter.h"

#include <QDate>
#include <QString>

// One account's deposits and withdrawals between two dates, as listed,
// printed with its opening balance, and exported.
namespace BankStatement {

enum class Type { All, Deposits, Withdrawals };

struct Criteria
{
    QString bankItem; // the account list's text, "code     name"; empty: no account
    QDate from;
    QDate to;
    Type type = Type::All;
};

// Nbr, Dated, Det, Deposite, withdrawal, Balance of the matching entries, by
// entry number (QryDes). Without an account it lists nothing.
AccountsQuery QryDes(const Criteria &criteria);

// "Opening Balance : " and the account's balance before the from-date: that
// of the last entry (by number) dated earlier, as a plain number; " 0" when
// there is none.
QString openingBalanceCaption(int bankId, const QDate &from);

// The statement report (rptBankStat) with its captions, printed without the
// business heading. Refused, with request untouched, when no account is chosen.
Refusal reportRequest(const Criteria &criteria, ReportRequest *request);

} // namespace BankStatement
