/*
 * Shows and edits one contractor's ledger on the shared ledger screen. The base class is given
 * this screen's captions, column widths and alignments, and a payment box is its only amount
 * field. It calls back here to clear the boxes, check an entry, work out the closing balance and
 * move the payment to and from a stored entry. The payment is stored in the entry's credit.
 */
#include "accounts/screens/contaccscreen.h"

#include "accounts/accountstexts.h"
#include "accounts/contledger.h"
#include "store/textutil.h"

#include <QLineEdit>

namespace T = AccountsTexts;

namespace {
LedgerScreenText screenText()
{
    const Qt::Alignment centre = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {"frmContAcc",
            T::kContractorLedgerTitle,
            T::kContractorLedgerHeading,
            T::kContractorCode,
            T::kContractorChange,
            T::kContractorDeleteQuestion,
            {0, 600, 1700, 3800, 840, 780, 750, 885, 885, 945, 0, 0, 0},
            {centre, centre, left, left, centre, centre, centre, left, left, left},
            2};
}
} // namespace

ContAccScreen::ContAccScreen(AppContext &ctx, QWidget *parent)
    : LedgerScreen(ctx, LedgerBook::Kind::Contractor, screenText(), parent)
{
    // The paid box is created before build() so it can be passed in as the screen's only amount
    // field.
    m_paid = amountBox("Text8");
    build({{T::kContractorPaid, m_paid, AmountOnly}});
    // Only a newly opened screen offers the usual description.
    m_details->setText(T::kContractorUsualDetails);
    m_paid->setText("0");
}

void ContAccScreen::clearBoxes()
{
    // The details box is set to "0" along with the amounts, so a cleared screen no longer offers
    // the usual description.
    for (QLineEdit *box : {m_before, m_paid, m_details, m_after})
        box->setText("0");
    m_account->clear();
}

double ContAccScreen::closingBalance() const
{
    // The closing balance is worked out from the text of the opening balance and the payment.
    return ContLedger::closing(m_before->text(), m_paid->text());
}

Refusal ContAccScreen::checkEntry() const
{
    return ContLedger::checkEntry(m_paid->text(), m_details->text());
}

void ContAccScreen::fillAmounts(LedgerInput &in) const
{
    // LeadingNumber reads the number at the start of the box's text, and that number becomes the
    // entry's credit.
    in.credit = LeadingNumber(m_paid->text());
}

void ContAccScreen::showAmounts(const LedgerEntry &e)
{
    m_paid->setText(numberText(e.credit));
}
