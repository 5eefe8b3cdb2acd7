/*
 * Holds the program's menu tree, toolbar and dashboard buttons as three constant tables. Each
 * table is built once, on the first call, in a function-local static, and handed out by const
 * reference, so every caller reads the same objects for the program's lifetime. Entries are braced
 * aggregates in the field order of the header's structs. An empty pair of braces yields a default
 * entry with an empty name or key, which is how separators are written. An entry with
 * Command::Screen names its target by objectName and, where page is not -1, the page to select;
 * the other commands leave screen empty.
 */
#include "shell/mainmenu.h"

namespace MainMenu {

namespace {
using C = Command;
}

// Eight menus in display order: the first seven are lockable and the last, holding the website and
// about entries, is not. Item fields run name, caption, shortcut, command, screen, page and,
// optionally, alwaysDisabled. Only mnuClosing sets alwaysDisabled, and it and mnuCalc carry
// Command::None, so both show without acting. The Urdu and English entries are the only ones with
// shortcuts, F7 and F8.
const QList<Menu> &menus()
{
    // Several items share one screen and differ only by page: frmBasic takes pages 0 to 4 from the
    // second menu, and frmReports takes pages 0 to 5 from the reports menu. Page numbers are not
    // list positions. For example, mnuSupplier is listed second but selects page 3, and
    // mnuThekadar, listed third, selects page 1. A new entry must therefore copy the page its
    // screen expects rather than count rows.
    static const QList<Menu> list = {
        {QStringLiteral("mnuMain"), QStringLiteral("عام"), true,
         {
             {QStringLiteral("mnuBissInfo"), QStringLiteral("بزنس کے معلومات"), {}, C::Screen, QStringLiteral("frmInfo"), -1},
             {QStringLiteral("mnuAdmin"), QStringLiteral("Admin"), {}, C::Admin, {}, -1},
             {QStringLiteral("mnuChPw"), QStringLiteral("پاس ورڈ تبديل کريں"), {}, C::Screen, QStringLiteral("frmChangePW"), -1},
             {QStringLiteral("mnuCalc"), QStringLiteral("Calculator"), {}, C::None, {}, -1},
             {},
             {QStringLiteral("mnuExit"), QStringLiteral("بند کريں"), {}, C::Exit, {}, -1},
         }},
        {QStringLiteral("mnuAdd"), QStringLiteral("اندراج"), true,
         {
             {QStringLiteral("mnuBasic"), QStringLiteral("بنيادي پيکس"), {}, C::Screen, QStringLiteral("frmBasic"), 0},
             {QStringLiteral("mnuSupplier"), QStringLiteral("سپلايير"), {}, C::Screen, QStringLiteral("frmBasic"), 3},
             {QStringLiteral("mnuThekadar"), QStringLiteral("ٹھيکدار"), {}, C::Screen, QStringLiteral("frmBasic"), 1},
             {QStringLiteral("mnuComp"), QStringLiteral("کمپني"), {}, C::Screen, QStringLiteral("frmBasic"), 2},
             {QStringLiteral("mnuGD"), QStringLiteral("گودام"), {}, C::Screen, QStringLiteral("frmBasic"), 4},
         }},
        {QStringLiteral("mnuStock"), QStringLiteral("سٹاک"), true,
         {
             {QStringLiteral("mnuStockEntry"), QStringLiteral("سٹاک داخلہ"), {}, C::Screen, QStringLiteral("frmStockIn"), -1},
             {QStringLiteral("mnuStockExit"), QStringLiteral("سٹاک خارجہ"), {}, C::Screen, QStringLiteral("frmStockIssue"), -1},
             {QStringLiteral("mnuEntryVw"), QStringLiteral("داخلہ ديکھيں"), {}, C::Screen, QStringLiteral("frmStockInVw"), -1},
             {QStringLiteral("mnuExitVw"), QStringLiteral("خارجہ ديکھيں"), {}, C::Screen, QStringLiteral("frmStockIssueVw"), -1},
         }},
        {QStringLiteral("mnuHisab"), QStringLiteral("حساب"), true,
         {
             {QStringLiteral("mnuSuppAcc"), QStringLiteral("سپلايير کھاتہ"), {}, C::Screen, QStringLiteral("frmSuppAcc"), -1},
             {QStringLiteral("mnuTekadarAcc"), QStringLiteral("ٹھيکہ دار کھاتہ"), {}, C::Screen, QStringLiteral("frmContAcc"), -1},
             {QStringLiteral("mnuExp"), QStringLiteral("اخراجات"), {}, C::Screen, QStringLiteral("frmExpenses"), -1},
             {QStringLiteral("mnuBank"), QStringLiteral("بينک"), {}, C::Screen, QStringLiteral("frmBank"), -1},
             {QStringLiteral("mnuQtyUpdate"), QStringLiteral("سٹاک کي تعداد برابر کريں"), {}, C::QtyUpdate, {}, -1},
         }},
        {QStringLiteral("mnuReport"), QStringLiteral("رپورٹس"), true,
         {
             {QStringLiteral("mnuRGd"), QStringLiteral("گودام"), {}, C::Screen, QStringLiteral("frmReports"), 0},
             {QStringLiteral("mnuRSupp"), QStringLiteral("سپلائير"), {}, C::Screen, QStringLiteral("frmReports"), 1},
             {QStringLiteral("mnuRStin"), QStringLiteral("سٹاک داخلہ"), {}, C::Screen, QStringLiteral("frmReports"), 2},
             {QStringLiteral("mnuRStout"), QStringLiteral("سٹاک خارجہ"), {}, C::Screen, QStringLiteral("frmReports"), 3},
             {QStringLiteral("mnuRRec"), QStringLiteral("رقم وصولي"), {}, C::Screen, QStringLiteral("frmReports"), 4},
             {QStringLiteral("mnuRPaid"), QStringLiteral("رقم ادئيگي"), {}, C::Screen, QStringLiteral("frmReports"), 5},
         }},
        {QStringLiteral("mnuLang"), QStringLiteral("زبان"), true,
         {
             {QStringLiteral("mnuUrdu"), QStringLiteral("اردو"), QStringLiteral("F7"), C::Urdu, {}, -1},
             {QStringLiteral("mnuEnglish"), QStringLiteral("English"), QStringLiteral("F8"), C::English, {}, -1},
         }},
        {QStringLiteral("mnuData"), QStringLiteral("ڈيٹا بيس"), true,
         {
             {QStringLiteral("mnuDataBackup"), QStringLiteral("ڈيٹا بيس کاپي کريں"), {}, C::Screen, QStringLiteral("frmDataSetting"), -1},
             {QStringLiteral("mnuEditLog"), QStringLiteral("تبدیلیوں کا ریکارڈ"), {}, C::Screen, QStringLiteral("frmEditLog"), -1},
             {QStringLiteral("mnuDataEmpty"), QStringLiteral("ڈيٹا بيس خالي کريں"), {}, C::Screen, QStringLiteral("frmDataClear"), -1},
             {QStringLiteral("mnuClosing"), QStringLiteral("Closing Data"), {}, C::None, {}, -1, true},
             {QStringLiteral("mnuDataUpdate"), QStringLiteral("ڈيٹا اپڈيٹ کريں"), {}, C::DataUpdate, {}, -1},
             {QStringLiteral("mnuRestore"), QStringLiteral("بيک اپ سے واپسي"), {}, C::Screen, QStringLiteral("frmRestore"), -1},
             {QStringLiteral("mnuCheckBooks"), QStringLiteral("کھاتوں کي جانچ"), {}, C::Screen, QStringLiteral("frmCheckBooks"), -1},
         }},
        {QStringLiteral("mnuVimta"), QStringLiteral("Vimta Soft"), false,
         {
             {QStringLiteral("mnuWebSite"), QStringLiteral("Visit Website"), {}, C::Website, {}, -1},
             {QStringLiteral("mnuAbout"), QStringLiteral("About Us"), {}, C::Screen, QStringLiteral("frmabout"), -1},
         }},
    };
    // The reference stays valid after return because the list is static, so editing an entry here
    // changes every widget built from it.
    return list;
}

// Fifteen buttons in display order. ToolButton has no page field, so a toolbar button always opens
// its screen without choosing a page; B2 therefore opens frmBasic plainly, unlike the menu items
// that pick one of its pages. Icons are Qt resource paths, and B1 opens frmMain, the name the
// header also keeps as kDashboard.
const QList<ToolButton> &toolbar()
{
    // Keys number the positions from 1 and skip the separators at positions 3, 8 and 13, so each
    // button's key matches its position; inserting a button while keeping that match means
    // renumbering the keys after it.
    static const QList<ToolButton> list = {
        {QStringLiteral("B1"), QStringLiteral("ابتدائي"), QStringLiteral(":/ui/icons/home.svg"), C::Screen, QStringLiteral("frmMain")},
        {QStringLiteral("B2"), QStringLiteral("اضافہ"), QStringLiteral(":/ui/icons/add.svg"), C::Screen, QStringLiteral("frmBasic")},
        {},
        {QStringLiteral("B4"), QStringLiteral(" داخلہ"), QStringLiteral(":/ui/icons/stockin.svg"), C::Screen, QStringLiteral("frmStockIn")},
        {QStringLiteral("B5"), QStringLiteral("داخلہ ويو"), QStringLiteral(":/ui/icons/stockinview.svg"), C::Screen, QStringLiteral("frmStockInVw")},
        {QStringLiteral("B6"), QStringLiteral("خارجہ"), QStringLiteral(":/ui/icons/stockout.svg"), C::Screen, QStringLiteral("frmStockIssue")},
        {QStringLiteral("B7"), QStringLiteral("خارجہ ويو"), QStringLiteral(":/ui/icons/stockoutview.svg"), C::Screen, QStringLiteral("frmStockIssueVw")},
        {},
        {QStringLiteral("B9"), QStringLiteral("سپلائير "), QStringLiteral(":/ui/icons/supplier.svg"), C::Screen, QStringLiteral("frmSuppAcc")},
        {QStringLiteral("B10"), QStringLiteral("ٹھيکدار"), QStringLiteral(":/ui/icons/contractor.svg"), C::Screen, QStringLiteral("frmContAcc")},
        {QStringLiteral("B11"), QStringLiteral("بينک"), QStringLiteral(":/ui/icons/bank.svg"), C::Screen, QStringLiteral("frmBank")},
        {QStringLiteral("B12"), QStringLiteral("خرچ"), QStringLiteral(":/ui/icons/expenses.svg"), C::Screen, QStringLiteral("frmExpenses")},
        {},
        {QStringLiteral("B14"), QStringLiteral("رپورٹ"), QStringLiteral(":/ui/icons/reports.svg"), C::Screen, QStringLiteral("frmReports")},
        {QStringLiteral("B15"), QStringLiteral("بند کريں"), QStringLiteral(":/ui/icons/close.svg"), C::Exit, {}},
    };
    return list;
}

// Thirteen buttons listed row by row: three to a row in rows 0 to 3, and only the close button in
// row 4, which the dashboard stretches across all three columns. The numbers in the names do not
// follow grid order, so find a button by name, not by position. WanButton5, WanButton3 and
// WanButton12 open frmBasic at pages 3, 1 and 4, the same pages as mnuSupplier, mnuThekadar and
// mnuGD.
const QList<DashboardButton> &dashboard()
{
    // DashboardButton has no default member values, so every entry spells out all seven fields,
    // with -1 for no page and empty braces for the close button's screen.
    static const QList<DashboardButton> list = {
        {QStringLiteral("WanButton1"), QStringLiteral("بل داخلہ"), 0, 0, C::Screen, QStringLiteral("frmStockIn"), -1},
        {QStringLiteral("WanButton2"), QStringLiteral("بل خارجہ"), 0, 1, C::Screen, QStringLiteral("frmStockIssue"), -1},
        {QStringLiteral("WanButton5"), QStringLiteral("سپلائير"), 0, 2, C::Screen, QStringLiteral("frmBasic"), 3},
        {QStringLiteral("WanButton11"), QStringLiteral("پُرانے انوائيس"), 1, 0, C::Screen, QStringLiteral("frmStockInVw"), -1},
        {QStringLiteral("WanButton10"), QStringLiteral("پُرانے بل خارجہ"), 1, 1, C::Screen, QStringLiteral("frmStockIssueVw"), -1},
        {QStringLiteral("WanButton6"), QStringLiteral("سپلائير ليجر"), 1, 2, C::Screen, QStringLiteral("frmSuppAcc"), -1},
        {QStringLiteral("WanButton3"), QStringLiteral("ٹھيکدار"), 2, 0, C::Screen, QStringLiteral("frmBasic"), 1},
        {QStringLiteral("WanButton12"), QStringLiteral("گودام"), 2, 1, C::Screen, QStringLiteral("frmBasic"), 4},
        {QStringLiteral("WanButton8"), QStringLiteral("بينک ليجر"), 2, 2, C::Screen, QStringLiteral("frmBank"), -1},
        {QStringLiteral("WanButton4"), QStringLiteral("ٹھيکدار ليجر"), 3, 0, C::Screen, QStringLiteral("frmContAcc"), -1},
        {QStringLiteral("WanButton7"), QStringLiteral("اخراجات"), 3, 1, C::Screen, QStringLiteral("frmExpenses"), -1},
        {QStringLiteral("WanButton13"), QStringLiteral("رپورٹس"), 3, 2, C::Screen, QStringLiteral("frmReports"), -1},
        {QStringLiteral("WanButton9"), QStringLiteral("بند کريں"), 4, 0, C::Exit, {}, -1},
    };
    return list;
}

} // namespace MainMenu

