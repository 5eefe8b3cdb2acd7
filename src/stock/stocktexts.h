/*
 * Keeps the words of the stock-in and stock-issue screens as named constants, grouped by where
 * they appear: header captions, supplier-picker headings, buttons and tips, questions with their
 * titles, and refusals and notices. Each is an inline variable, so every file that includes this
 * header shares one object per name instead of its own copy. A comparison with a screen's text
 * matches only when the two agree letter for letter. Titles and questions come in pairs: one
 * constant for the box title and one for its text.
 */
#pragma once

#include <QString>

// The Urdu (and the few English) words that the stock-in and stock-issue
// screens and their rules both say, in one place, so a screen, a rule and a
// test can never drift apart by a letter.
namespace StockTexts {

// Header captions of the entry screens and the viewers.
inline const QString supplierNumber = QStringLiteral("سپلائيرنمبر:");
// name and nameHeading hold the same word; the caption carries a colon and the column heading does
// not.
inline const QString name = QStringLiteral("نام:");
inline const QString date = QStringLiteral("تاريخ:");
inline const QString details = QStringLiteral("تفصيلات:");
inline const QString contractor = QStringLiteral("ٹھيکدار:");
inline const QString formerBalance = QStringLiteral("سابقہ بقايا:");
inline const QString currentAmount = QStringLiteral("موجودہ رقم:");
// The value has two spaces between its words, and a caption built by hand must keep both to
// compare equal.
inline const QString overallBalance = QStringLiteral("مجموعي  بقايا:");
inline const QString totalAmount = QStringLiteral("مجموعي رقم:");

// Headings of the supplier picker's columns.
inline const QString numberHeading = QStringLiteral("نمبر");
inline const QString nameHeading = QStringLiteral("نام");
inline const QString addressHeading = QStringLiteral("پتہ");
inline const QString contactHeading = QStringLiteral("رابطہ نمبر");
inline const QString balanceHeading = QStringLiteral("بقايا");

// Buttons.
inline const QString ledger = QStringLiteral("حساب");
inline const QString report = QStringLiteral("رپورٹ");
inline const QString save = QStringLiteral("محفوظ کريں");
// Same text as clearTitle; the two names let the button and the question's title change apart.
inline const QString clear = QStringLiteral("صاف کريں");
inline const QString close = QStringLiteral("بند کريں");
inline const QString history = QStringLiteral("تاریخچہ");
inline const QString previousTip = QStringLiteral("پچھلا");
inline const QString nextTip = QStringLiteral("اگلا");
// The tips and the delete title are in English, not Urdu; they are kept here so every screen
// spells them the same way.
inline const QString editTip = QStringLiteral("Edit this invoice");

// Questions.
inline const QString clearTitle = QStringLiteral("صاف کريں");
inline const QString clearQuestion = QStringLiteral("يہ رکارڈ محفوظ نہيں کيا گيا ہے کيا اپ اسے صاف کرنا چاہتے ہيں؟");
inline const QString closeTitle = QStringLiteral("محفوظ نہيں");
inline const QString closeQuestion = QStringLiteral("يہ رکارڈ محفوظ نہيں کيا گيا ہے کيا اپ اسے بند کرنا چاہتے ہيں");
inline const QString saveTitle = QStringLiteral("محفوظ");
inline const QString saveQuestion = QStringLiteral("کيا اپ اس انوائيس کو محفوظ کرنا چا ہتے ہيں");
inline const QString deleteTitle = QStringLiteral("Delete");
inline const QString deleteQuestion = QStringLiteral("کيا اپ اس رکارڈ کو ڈيليٹ کرنا چاہتے ہيں");
inline const QString farDateTitle = QStringLiteral("تاريخ");
inline const QString farDateQuestion = QStringLiteral("يہ تاريخ آج سے ايک سال سے زيادہ دور ہے۔ کيا آپ کو يقين ہے؟");

// Refusals and notices.
inline const QString savedTitle = QStringLiteral("Saved");
inline const QString alreadySaved = QStringLiteral("يہ رکارڈ پہلے سے محفوظ ہو چکي ہے");
inline const QString printTitle = QStringLiteral("پرنٹ");
inline const QString saveBeforePrint = QStringLiteral("پہلے انوائيس کو محفوظ کريں پھر پرنٹ نکاليں");
inline const QString supplierTitle = QStringLiteral("سپلائير");
inline const QString enterSupplier = QStringLiteral("سپلائير کا اندراج کريں");
inline const QString unknownSupplier = QStringLiteral("يہ سپلائير رکارڈ ميں موجود نہيں ہے");
inline const QString unknownStatementSupplier = QStringLiteral("يہ سپلائير موجود نہيں? دوبارہ درج کريں");
inline const QString itemTitle = QStringLiteral("ائيٹم");
inline const QString enterItem = QStringLiteral("ائيٹم کا اندراج کريں");
inline const QString contractorTitle = QStringLiteral("ٹھيکدار");
inline const QString chooseContractor = QStringLiteral("ٹھيکدار کا انتخاب کريں");
inline const QString rateTitle = QStringLiteral("ريٹ");
inline const QString enterRate = QStringLiteral("ريٹ کا اندراج کريں");
inline const QString quantityTitle = QStringLiteral("تعداد");

} // namespace StockTexts
