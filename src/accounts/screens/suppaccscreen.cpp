/*
 * Builds the supplier ledger screen on the shared ledger screen. It supplies two typed amount
 * boxes (paid and received), the grid's widths and alignments, and the kind's hooks. The hooks
 * clear the boxes, read and show the amounts, and defer the closing balance and the entry checks
 * to SuppLedger.
 */
#include "accounts/screens/suppaccscreen.h"

#include "accounts/accountstexts.h"
#include "accounts/suppledger.h"
#include "store/textutil.h"

#include <QEvent>
#include <QLineEdit>

namespace T = AccountsTexts;

namespace {
LedgerScreenText screenText()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // There are ten widths but seven alignments, so the last three columns (origin, key, account)
    // take the default centre. Column 0 and those three take no width. The date is column 3.
    return {"frmSuppAcc",
            T::kSupplierLedgerTitle,
            T::kSupplierLedgerHeading,
            T::kSupplierCode,
            T::kSupplierChange,
            T::kSupplierDeleteQuestion,
            {0, 700, 4800, 1500, 1400, 1400, 1400, 0, 0, 0},
            {centre, centre, left, centre, centre, centre, centre},
            3};
}
} // namespace

SuppAccScreen::SuppAccScreen(AppContext &ctx, QWidget *parent)
    : LedgerScreen(ctx, LedgerBook::Kind::Supplier, screenText(), parent)
{
    // The boxes must exist before build(), which places them in the panel and installs their key
    // handling.
    m_paid = amountBox("Text3");
    m_received = amountBox("Text4");
    build({{T::kSupplierPaid, m_paid, DigitsOnly}, {T::kSupplierReceived, m_received, DigitsOnly}});
}

void SuppAccScreen::clearBoxes()
{
    for (QLineEdit *box : {m_account, m_before, m_paid, m_received, m_details, m_after})
        box->clear();
}

double SuppAccScreen::closingBalance() const
{
    return SuppLedger::closing(m_before->text(), m_paid->text(), m_received->text());
}

Refusal SuppAccScreen::checkEntry() const
{
    return SuppLedger::checkEntry(m_paid->text(), m_received->text(), m_details->text());
}

void SuppAccScreen::fillAmounts(LedgerInput &in) const
{
    in.due = LeadingNumber(m_paid->text());
    in.credit = LeadingNumber(m_received->text());
}

void SuppAccScreen::showAmounts(const LedgerEntry &e)
{
    m_paid->setText(numberText(e.due));
    m_received->setText(numberText(e.credit));
}

bool SuppAccScreen::eventFilter(QObject *watched, QEvent *event)
{
    // An empty payment box reads 0 once the user leaves it.
    if (watched == m_paid && event->type() == QEvent::FocusOut && m_paid->text().isEmpty())
        m_paid->setText("0");
    // The base handling still runs, so focus-out reaches the shared filter too.
    return LedgerScreen::eventFilter(watched, event);
}
