/*
 * Exercises the shared grid, list and input-box helpers the screens are built on. FillGrid is
 * checked for headings, aliases, nulls, bound values, a failing statement, column widths and lazy
 * fetching of a long result; FillList for two-column items, a blank first row and empty results.
 * Other tests cover right-to-left handling: a delegate that turns cells without Urdu left to
 * right, boxes that follow the direction of their text, a style that draws numbers in
 * left-to-right order, and room for label ink. The rest drive KeyFilter-filtered boxes through
 * keys, paste, selection, drops and input-method commits.
 */
#include "store/database.h"
#include "store/textutil.h"
#include "testdb.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {
// Exposes the style option the delegate prepares for a cell.
class OptionProbe : public LeftToRightDelegate
{
public:
    using LeftToRightDelegate::LeftToRightDelegate;
    // Starts from the right-to-left, left-aligned option a right-to-left view would hand over,
    // then lets the delegate's initStyleOption change direction and alignment for the cell's text.
    QStyleOptionViewItem optionFor(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        option.direction = Qt::RightToLeft;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        initStyleOption(&option, index);
        return option;
    }
};
} // namespace

class TestGridList : public QObject
{
    Q_OBJECT
private slots:
    void init() { openTestDatabase(); }
    void cleanup() { Database::close(); }

    void emptyResultGivesHeadingOnly()
    {
        FlexGrid grid;
        FillGrid("SELECT SID, SName, Contact FROM Supplier", &grid);
        // Three query columns plus the leading S.NO column make four, and with no rows only
        // heading row 0 is left.
        QCOMPARE(grid.cols(), 4);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.textMatrix(0, 0), QString("S.NO"));
        QCOMPARE(grid.textMatrix(0, 3), QString("Contact"));
    }

    void aliasesHeadAndNullsShowZero()
    {
        sql("INSERT INTO Supplier (SID, SName, Balance) VALUES (1, 'Ali', NULL), (2, 'Umar', 250.5)");
        FlexGrid grid;
        // The aliases are written both quoted and unquoted; either way the alias, not the column
        // name, becomes the heading.
        FillGrid(QString::fromUtf8("SELECT SID AS 'نمبر', SName AS نام, Balance AS 'بقايا رقم' FROM Supplier ORDER BY SID"),
                 &grid);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.textMatrix(0, 1), QString::fromUtf8("نمبر"));
        QCOMPARE(grid.textMatrix(0, 2), QString::fromUtf8("نام"));
        QCOMPARE(grid.textMatrix(0, 3), QString::fromUtf8("بقايا رقم"));
        QCOMPARE(grid.textMatrix(1, 0), QString("1"));
        QCOMPARE(grid.textMatrix(2, 0), QString("2"));
        // The first supplier's NULL balance shows as 0, while 250.5 keeps its decimals.
        QCOMPARE(grid.textMatrix(1, 3), QString("0"));
        QCOMPARE(grid.textMatrix(2, 3), QString("250.5"));
        // Column 0 has width 0, and columns 1 and 2 are expected at 600 and 1500.
        QCOMPARE(grid.colWidth(0), 0);
        QCOMPARE(grid.colWidth(1), 600);
        QCOMPARE(grid.colWidth(2), 1500);
    }

    void boundValuesAndFailingStatement()
    {
        // The doubled quote stores O'Brien; the bound value matches it with no escaping, giving
        // one data row under the heading.
        sql("INSERT INTO Supplier (SID, SName) VALUES (1, 'O''Brien'), (2, 'Ali')");
        FlexGrid grid;
        FillGrid("SELECT SName FROM Supplier WHERE SName=?", &grid, {"O'Brien"});
        QCOMPARE(grid.rows(), 2);
        // A statement that cannot prepare leaves only the heading row; the earlier result row is
        // cleared, not kept.
        FillGrid("SELECT nonsense FROM NoSuchTable", &grid);
        QCOMPARE(grid.rows(), 1); // nothing reported, nothing left growing
    }

    void longResultFetchesLazily()
    {
        // A recursive CTE inserts 50000 rows whose SNO and AmtDue both equal the counter i.
        sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50000) "
            "INSERT INTO SuppAcc (SID, SNO, AmtDue) SELECT 1, i, i FROM n");
        FlexGrid grid;
        FillGrid("SELECT SNO, AmtDue FROM SuppAcc ORDER BY SNO", &grid);
        // Right after filling, the model holds fewer rows than the result, yet rows() already
        // reports 50001 (50000 rows plus the heading), and reading row 50000 reaches the last row,
        // where AmtDue is 50000.
        QVERIFY(grid.model()->rowCount() < 50000); // only the first block is read
        QCOMPARE(grid.textMatrix(2, 1), QString("2"));
        QCOMPARE(grid.rows(), 50001);
        QCOMPARE(grid.textMatrix(50000, 2), QString("50000"));
    }

    void cellsWithoutUrduReadLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("leftToRight");
        // Text without Urdu letters turns left to right even with a minus, hyphens or Latin
        // letters; any Urdu letter keeps the cell right to left, digits included.
        QTest::newRow("negative amount") << "-250" << true;
        QTest::newRow("date") << "2026-Dec-13" << true;
        QTest::newRow("vehicle") << "LES-4412" << true;
        QTest::newRow("urdu name") << QString::fromUtf8("علی فارم") << false;
        QTest::newRow("urdu with digits") << QString::fromUtf8("ہال 2") << false;
    }
    void cellsWithoutUrduReadLeftToRight()
    {
        QFETCH(QString, text);
        QFETCH(bool, leftToRight);
        QStandardItemModel model(1, 1);
        model.setItem(0, 0, new QStandardItem(text));
        // The probe is built in the Cells::WithoutUrdu mode, the one under test.
        OptionProbe probe(LeftToRightDelegate::Cells::WithoutUrdu);
        const QStyleOptionViewItem option = probe.optionFor(model.index(0, 0));
        QCOMPARE(option.direction, leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        if (leftToRight) // the cell keeps its place: logical left in RTL is the physical right
            QCOMPARE(option.displayAlignment & (Qt::AlignRight | Qt::AlignAbsolute),
                     Qt::AlignRight | Qt::AlignAbsolute);
    }

    void boxesFollowTheirContent_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("password");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // A number led by a minus or a date switches the box to left to right; empty text and Urdu
        // keep the screen's right to left, and a password box stays right to left whatever it
        // holds.
        QTest::newRow("negative balance") << "-750" << false << Qt::LeftToRight;
        QTest::newRow("date") << "13-Dec-2026" << false << Qt::LeftToRight;
        QTest::newRow("empty keeps the screen's") << "" << false << Qt::RightToLeft;
        QTest::newRow("urdu") << QString::fromUtf8("علی") << false << Qt::RightToLeft;
        QTest::newRow("password left alone") << "-750" << true << Qt::RightToLeft;
    }
    void boxesFollowTheirContent()
    {
        QFETCH(QString, text);
        QFETCH(bool, password);
        QFETCH(Qt::LayoutDirection, direction);
        QWidget screen;
        screen.setLayoutDirection(Qt::RightToLeft);
        auto *box = new QLineEdit(&screen);
        box->setAlignment(Qt::AlignLeft); // the logical start: the right edge on this screen
        if (password)
            box->setEchoMode(QLineEdit::Password);
        // followContentDirection is given the screen, not the box, so it has to reach a box that
        // already sits inside that screen.
        followContentDirection(&screen);
        // Setting "x" first makes the following setText a real change even when the expected text
        // is empty.
        box->setText("x");
        box->setText(text);
        QCOMPARE(box->layoutDirection(), direction);
        if (!password) // still drawn against the right edge
            QCOMPARE(box->alignment() & (Qt::AlignRight | Qt::AlignAbsolute), Qt::AlignRight | Qt::AlignAbsolute);
    }

    void styleDrawsNumbersLeftToRight()
    {
        const QString text = "-250";
        // AlignAbsolute makes AlignRight mean the physical right edge in both directions, so only
        // the order of the characters can differ between the images.
        const int flags = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
        auto draw = [&](QStyle *style, Qt::LayoutDirection direction) {
            QImage image(120, 30, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setLayoutDirection(direction);
            style->drawItemText(&painter, image.rect(), flags, QPalette(), true, text, QPalette::WindowText);
            return image;
        };
        ReadingOrderStyle style;
        QImage plain = draw(QApplication::style(), Qt::RightToLeft);
        QImage ours = draw(&style, Qt::RightToLeft);
        QImage reference = draw(QApplication::style(), Qt::LeftToRight);
        // The application style draws "-250" right to left and left to right differently, which
        // shows the comparison can catch reordering; ReadingOrderStyle must then match the
        // left-to-right image pixel for pixel.
        QVERIFY(plain != reference); // right to left really reorders "-250"
        QCOMPARE(ours, reference);
    }

    void urduLabelInkIsNotCut()
    {
        // At its own size hint a label ends where the text's advance ends; the
        // bar of a leading گ reaches past it and would be cut at the edge.
        QWidget screen;
        screen.setLayoutDirection(Qt::RightToLeft);
        auto *label = new QLabel(QString::fromUtf8("گودام کا نام:"), &screen);
        label->setFont(urduFont(12));
        // giveInkRoom is applied to the screen before the label is sized to its hint.
        giveInkRoom(&screen);
        label->resize(label->sizeHint());
        const QImage image = label->grab().toImage();
        // The bottom-right pixel stands for the background; any other colour in the first or last
        // pixel column means glyph ink touched that edge.
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        for (int x : {0, image.width() - 1})
            for (int y = 0; y < image.height(); ++y)
                QCOMPARE(image.pixel(x, y), background);
    }

    void twoColumnListSelectsFirst()
    {
        sql("INSERT INTO USR (UID, Login) VALUES (1, 'admin'), (2, 'clerk')");
        QComboBox combo;
        QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
        // With the third argument true the two columns join as key, five spaces, text, and
        // ListItemKey reads the key back from that form.
        FillList("Select UID,Login from USR  order by UID", &combo, true, false);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QString("1     admin"));
        QCOMPARE(combo.itemText(1), QString("2     clerk"));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(spy.count(), 1); // the selection handler ran once, for the first item
        QCOMPARE(ListItemKey(combo.currentText()), 1);

        QListWidget list;
        QSignalSpy rowSpy(&list, &QListWidget::currentRowChanged);
        // With the fourth argument true a blank row comes first, so two users give three rows,
        // with the blank one current and the row signal sent once.
        FillList("Select Login from USR order by UID", &list, false, true);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(0)->text(), QString());
        QCOMPARE(list.item(1)->text(), QString("admin"));
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(rowSpy.count(), 1);
    }

    void blankFirstOverEmptyResultAddsNothing()
    {
        QComboBox combo;
        combo.addItem("stale");
        // Over an empty result no blank row is added and the stale item is cleared, leaving the
        // box empty with no current row (-1).
        FillList("Select Login from USR", &combo, false, true);
        QCOMPARE(combo.count(), 0);
        QListWidget list;
        FillList("Select Login from USR", &list, false, true);
        QCOMPARE(list.count(), 0);
        QCOMPARE(list.currentRow(), -1);
    }

    void filteredBoxes_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // DigitsOnly drops the full stop, so 12.5 becomes 125; DecimalOnly keeps it but refuses a
        // lone minus; AmountOnly keeps the minus, digits and '/', and drops the letters.
        QTest::newRow("digits") << 0 << "12.5" << "125";
        QTest::newRow("decimal") << 1 << "12.5" << "12.5";
        QTest::newRow("decimal no minus") << 1 << "-" << "";
        QTest::newRow("amount") << 2 << "-5/2ab" << "-5/2";
    }
    void filteredBoxes()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        // The data rows' filter numbers index this array.
        static const CharFilter filters[] = {DigitsOnly, DecimalOnly, AmountOnly};
        QWidget w;
        auto *box = new QLineEdit(&w);
        auto *next = new QLineEdit(&w);
        KeyFilter::install(box, filters[filter], [box] { focusNextFrom(box); });
        w.show();
        w.activateWindow();
        // Waiting for activation lets the simulated keys reach the focused box.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), result);

        // Backspace works, a paste does not arrive, Enter moves on.
        QApplication::clipboard()->setText("999");
        // Ctrl+V with 999 on the clipboard must leave the text unchanged.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), result);
        box->setText("12");
        box->setCursorPosition(2);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString("1"));
        // Return runs the callback given to install, which moves focus on to the next box.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Whatever way text comes into a filtered box, the number rule reads it
    // and the filter judges it.
    void numberRuleForEveryWayIn_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("result");
        // Each input goes through all four ways in. The expected results show Urdu and
        // Arabic-Indic digits read as ASCII digits, the Arabic thousands separator dropped and the
        // decimal separator read as a full stop.
        const QString urdu = QString::fromUtf8("۱۲۔۵");
        const QString arabic = QString::fromUtf8("٢٬٥٠٠٫٥");
        for (const char *way : {"keys", "selection", "drop", "input method"}) {
            const QString w = QString::fromLatin1(way);
            QTest::addRow("%s: Urdu digits and full stop", way) << 1 << w << urdu << "12.5";
            QTest::addRow("%s: Arabic-Indic digits", way) << 1 << w << arabic << "2500.5";
            QTest::addRow("%s: Urdu digits in a digits box", way) << 0 << w << QString::fromUtf8("۴۵۶") << "456";
            QTest::addRow("%s: letters", way) << 1 << w << "abcxyz" << "";
            // An exponent that arrives in one piece is refused whole, but typed key by key only
            // the 'e' is dropped, giving 15.
            QTest::addRow("%s: exponent", way) << 1 << w << "1e5" << (w == "keys" ? "15" : "");
            // Twelve digits come out as their first ten, so a digits box holds at most ten.
            QTest::addRow("%s: length", way) << 0 << w << "123456789012" << "1234567890";
        }
    }
    void numberRuleForEveryWayIn()
    {
        QFETCH(int, filter);
        QFETCH(QString, way);
        QFETCH(QString, input);
        QFETCH(QString, result);
        static const CharFilter filters[] = {DigitsOnly, DecimalOnly};
        QWidget w;
        auto *box = new QLineEdit(&w);
        KeyFilter::install(box, filters[filter]);
        w.show();
        box->setFocus();
        if (way == "keys") {
            // One key event per character, as the Urdu keyboard sends them.
            for (const QChar c : input) {
                // The key code is 0 and only the text is set, so the filter has to judge the key
                // by its text.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
            }
        } else if (way == "selection") {
            box->insert(input); // what a middle-click pastes
        } else if (way == "drop") {
            QMimeData data;
            data.setText(input);
            // A drag-enter comes before the drop, in the order a real drag delivers them.
            QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        } else {
            // A commit with no preedit text hands the whole string to the box at once.
            QInputMethodEvent commit;
            commit.setCommitString(input);
            QApplication::sendEvent(box, &commit);
        }
        QCOMPARE(box->text(), result);
    }

    void ctrlASelectsInFilteredBox()
    {
        QWidget w;
        auto *box = new QLineEdit(&w);
        KeyFilter::install(box, DigitsOnly);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        box->setText("20000");
        box->setCursorPosition(2);
        // Ctrl+A must still select everything in a filtered box, so typing 15 replaces 20000
        // instead of being inserted at cursor position 2.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "15");
        QCOMPARE(box->text(), QString("15"));
    }
};

QTEST_MAIN(TestGridList)
#include "tst_gridlist.moc"
