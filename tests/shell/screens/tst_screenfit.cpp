/*
 * Opens every registered screen in one 1366x768 MainWindow, logged in through ScreenCatalogue, and
 * collects what faults() finds for each view. A fault is a vertical scroll bar, a button outside
 * the visible part, or any caption, box, list, tab, heading, cell or item whose ink does not fit
 * its room. walk calls back once per view. The test checks that each registry key was seen, prints
 * every fault as a warning and fails on the first. KESTA_SHOTS saves one picture per view.
 */
#include "scriptedmessenger.h"
#include "shell/appcontext.h"
#include "shell/screens/mainwindow.h"
#include "shell/screens/screencatalogue.h"
#include "shell/screens/screenregistry.h"
#include "shell/settingsfiles.h"
#include "testdb.h"
#include "ui/flexgrid.h"
#include "ui/readingorder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QTest>

#include <memory>

// Every screen at 1366×768, as most store laptops show it: each button can
// be reached without scrolling, and no caption, heading or cell is cut.
class TestScreenFit : public QObject
{
    Q_OBJECT

private:
    static bool inkFits(const QString &text, const QSize &room, const QFont &font)
    {
        // Blank text or an empty room always fits.
        if (text.trimmed().isEmpty() || room.isEmpty())
            return true;
        const QRect ink = QFontMetrics(font).tightBoundingRect(text);
        // The ink must be strictly smaller than the room both ways: ink 80 px wide in an 80 px
        // button fails.
        return ink.width() < room.width() && ink.height() < room.height();
    }

    // What the screen shows that does not fit, one line per fault.
    static QStringList faults(const ScreenCatalogue::View &view)
    {
        QStringList out;
        QWidget *screen = view.screen;
        // windowRect is in the window's own coordinates. visible is the whole window unless the
        // screen is the widget of a QScrollArea, two parents up, in which case it narrows to the
        // area's viewport.
        const QRect windowRect = view.window->rect();
        // The part of the screen the user sees without scrolling.
        QRect visible = QRect(QPoint(0, 0), view.window->size());
        QWidget *visibleIn = view.window;
        if (auto *scroll = qobject_cast<QScrollArea *>(screen->parentWidget() ? screen->parentWidget()->parentWidget()
                                                                               : nullptr)) {
            visibleIn = scroll->viewport();
            visible = visibleIn->rect();
            // A shown vertical bar is a fault of its own, reported with how far it scrolls.
            if (scroll->verticalScrollBar()->isVisible())
                out << QStringLiteral("%1: scrolls by %2 px").arg(view.name).arg(scroll->verticalScrollBar()->maximum());
        }
        // A widget must be visible both relative to the screen and on screen, so widgets on hidden
        // tab pages are passed over.
        auto shown = [screen](QWidget *w) { return w->isVisibleTo(screen) && w->isVisible(); };
        auto name = [](const QWidget *w) {
            return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
        };

        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
            // Buttons inside a tab bar and buttons under 4 px wide are passed over.
            if (!shown(b) || qobject_cast<QTabBar *>(b->parentWidget()) || b->width() < 4)
                continue;
            const QRect r(b->mapTo(visibleIn, QPoint(0, 0)), b->size());
            // A button must lie inside both the visible part and the window.
            if (!visible.contains(r) || !windowRect.contains(QRect(b->mapTo(view.window, QPoint(0, 0)), b->size())))
                out << QStringLiteral("%1: button %2 needs scrolling").arg(view.name, name(b));
            if (!inkFits(b->text(), b->size(), b->font()))
                out << QStringLiteral("%1: button %2 \"%3\" is cut").arg(view.name, name(b), b->text());
        }
        for (QLabel *l : screen->findChildren<QLabel *>()) {
            // Labels showing a pixmap are passed over.
            if (!shown(l) || !l->pixmap().isNull())
                continue;
            bool fits = inkFits(l->text(), l->contentsRect().size(), l->font());
            if (l->wordWrap()) {
                // Each word on a line of its own at worst, the lines as tall as their ink.
                const QFontMetrics fm(l->font());
                const QRect room = l->contentsRect();
                // overshoot is how far the text's ink rises or falls past the font's line height,
                // or 0 if it does not. Three wrapped lines of 20 px with an overshoot of 6 need a
                // height of at least 66.
                const int overshoot = qMax(0, fm.tightBoundingRect(l->text()).height() - fm.height());
                fits = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text()).height()
                        + overshoot <= room.height();
                // Each word must also fit the width on its own line, since wrapping cannot split a
                // word.
                for (const QString &word : l->text().split(' ', Qt::SkipEmptyParts))
                    fits = fits && fm.tightBoundingRect(word).width() < room.width();
            }
            if (!fits)
                out << QStringLiteral("%1: label %2 \"%3\" is cut").arg(view.name, name(l), l->text());
        }
        for (QLineEdit *e : screen->findChildren<QLineEdit *>()) {
            // A line edit inside a combo box is skipped; the combo box is checked by its current
            // text.
            if (shown(e) && !qobject_cast<QComboBox *>(e->parentWidget())
                && !inkFits(e->text(), e->size(), e->font()))
                out << QStringLiteral("%1: box %2 \"%3\" is cut").arg(view.name, name(e), e->text());
        }
        for (QComboBox *c : screen->findChildren<QComboBox *>()) {
            if (shown(c) && !inkFits(c->currentText(), c->size(), c->font()))
                out << QStringLiteral("%1: list %2 \"%3\" is cut").arg(view.name, name(c), c->currentText());
        }
        for (QTabBar *bar : screen->findChildren<QTabBar *>()) {
            if (!shown(bar))
                continue;
            for (int i = 0; i < bar->count(); ++i)
                if (!inkFits(bar->tabText(i), bar->tabRect(i).size(), bar->font()))
                    out << QStringLiteral("%1: tab \"%2\" is cut").arg(view.name, bar->tabText(i));
        }
        for (QAbstractItemView *grid : screen->findChildren<QAbstractItemView *>()) {
            if (!shown(grid) || !grid->model())
                continue;
            const QAbstractItemModel *m = grid->model();
            if (auto *table = qobject_cast<QTableView *>(grid)) {
                QHeaderView *header = table->horizontalHeader();
                for (int c = 0; c < m->columnCount(); ++c) {
                    // Hidden and zero-width columns are passed over. A heading is measured against
                    // its section width and the header's height, and only while the header is
                    // shown.
                    if (table->isColumnHidden(c) || header->sectionSize(c) == 0)
                        continue;
                    const QString heading = m->headerData(c, Qt::Horizontal).toString();
                    if (header->isVisible()
                        && !inkFits(heading, QSize(header->sectionSize(c), header->height()), header->font()))
                        out << QStringLiteral("%1: %2 heading \"%3\" is cut").arg(view.name, name(grid), heading);
                    for (int r = 0; r < m->rowCount(); ++r) {
                        const QModelIndex i = m->index(r, c);
                        const QString text = i.data().toString();
                        const QVariant f = i.data(Qt::FontRole);
                        // Cells use their own font role if set, else the grid's font. Cells drawn
                        // by LeftToRightDelegate are measured in the font fittingFont picks for
                        // the column width.
                        QFont font = f.isValid() ? f.value<QFont>() : grid->font();
                        if (dynamic_cast<LeftToRightDelegate *>(grid->itemDelegateForIndex(i)))
                            font = LeftToRightDelegate::fittingFont(font, text, header->sectionSize(c));
                        if (!inkFits(text, QSize(header->sectionSize(c), table->rowHeight(r)), font))
                            out << QStringLiteral("%1: %2 cell %3,%4 \"%5\" is cut")
                                       .arg(view.name, name(grid)).arg(r).arg(c).arg(text);
                    }
                }
                // Without a sideways scroll bar every column shows whole.
                if (!table->horizontalScrollBar()->isVisible() && header->length() > table->viewport()->width())
                    out << QStringLiteral("%1: %2 last column cut by %3 px")
                               .arg(view.name, name(grid))
                               .arg(header->length() - table->viewport()->width());
            } else if (auto *list = qobject_cast<QListView *>(grid)) {
                // Each list row is measured in column 0 against the viewport width and the row's
                // own height.
                for (int r = 0; r < m->rowCount(); ++r) {
                    const QModelIndex i = m->index(r, 0);
                    const QRect cell = list->visualRect(i);
                    if (!inkFits(i.data().toString(), QSize(list->viewport()->width(), cell.height()), list->font()))
                        out << QStringLiteral("%1: %2 item \"%3\" is cut").arg(view.name, name(grid), i.data().toString());
                }
            }
        }
        return out;
    }

    QTemporaryDir m_dir;
    ScriptedMessenger m_messenger;
    AppContext m_ctx;

private slots:
    void everyScreenFits()
    {
        openTestDatabase();
        m_ctx.messenger = &m_messenger;
        m_ctx.systemFolderPath = m_dir.path() + "/";
        SettingsFiles::StartValues start;
        QString error;
        QVERIFY(SettingsFiles::prepare(m_ctx.systemFolderPath, &start, &error));
        // A failed store setup stops the test with its error text.
        QVERIFY2(ScreenCatalogue::prepareStore(&error), qPrintable(error));

        ScreenRegistry registry;
        registerScreens(registry);
        MainWindow window(m_ctx, registry);
        window.setGeometry(0, 0, 1366, 768);
        window.show();
        window.showLogin("Admin");
        // Logging in must succeed before any screen is walked.
        QVERIFY(ScreenCatalogue::logIn(window));

        QStringList all;
        QStringList seen;
        const QString shots = qEnvironmentVariable("KESTA_SHOTS");
        ScreenCatalogue::walk(window, registry, [&](const ScreenCatalogue::View &view) {
            seen << view.name;
            all << faults(view);
            if (!shots.isEmpty())
                view.window->grab().save(shots + "/" + view.name + ".png");
        });
        // A key counts as seen under its own name or as key-1.
        for (const QString &key : registry.keys())
            QVERIFY2(seen.contains(key) || seen.contains(key + "-1"), qPrintable(key));
        for (const QString &fault : std::as_const(all))
            qWarning("%s", qPrintable(fault));
        // Fails with the first fault as its message, after every fault has been printed.
        QVERIFY2(all.isEmpty(), qPrintable(all.value(0)));
    }
};

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
