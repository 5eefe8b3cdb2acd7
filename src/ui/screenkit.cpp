#include "ui/screenkit.h"

#include "reports/reportpresenter.h"
#include "shell/appcontext.h"
#include "store/dberror.h"
#include "store/log.h"
#include "ui/datebox.h"
#include "ui/flexgrid.h"
#include "ui/keyfilter.h"
#include "ui/readingorder.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ScreenKit {

namespace {
// Nastaliq ink reaches well above and below the font's nominal line.
constexpr int kInkPadding = 10;

// A column caption: its width is fixed and its height set once. Were it to
// offer a height for every width, as a wrapped label does, the screen would
// lay out at the captions' preferred heights and outgrow a small display.
class FixedCaption : public QLabel
{
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};

} // namespace

int rowHeight(const QWidget *w)
{
    return QFontMetrics(w->font()).height() + kInkPadding;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumHeight(rowHeight(label));
    return label;
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(rowHeight(label));
    label->setMinimumWidth(60);
    return label;
}

QLineEdit *lineBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMinimumHeight(rowHeight(box));
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(rowHeight(b));
    b->setAutoDefault(false);
    pressOnEnter(b);
    return b;
}

QDateEdit *dateBox(const QString &name, QWidget *parent, int latinPointSize)
{
    // A Latin date reads left to right (set before the format: a right-to-left
    // date box reverses the order of the format's parts).
    auto *box = new DateBox;
    box->setLayoutDirection(Qt::LeftToRight);
    box->setDisplayFormat("dd-MMM-yyyy");
    box->setParent(parent);
    box->setObjectName(name);
    if (latinPointSize > 0) {
        QFont font;
        font.setPointSize(latinPointSize);
        box->setFont(font);
    }
    return box;
}

QFrame *mainFrame(QWidget *screen, const QString &frameName, const QString &title)
{
    // Tight margins: on a 768-pixel screen every row counts.
    auto *outer = new QHBoxLayout(screen);
    outer->setContentsMargins(4, 0, 4, 0);
    auto *main = new QFrame(screen);
    main->setObjectName(frameName);
    outer->addStretch();
    outer->addWidget(main);
    outer->addStretch();

    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(6, 0, 6, 4);
    column->setSpacing(4);
    auto *heading = new QLabel(title, main);
    heading->setAlignment(Qt::AlignCenter);
    heading->setFont(urduFont(16));
    // As tall as the title's own ink, not a full Nastaliq line.
    heading->setMinimumHeight(heading->fontMetrics().tightBoundingRect(title).height() + kInkPadding);
    column->addWidget(heading);
    return main;
}

void addCaptions(QGridLayout *grid, const QList<Column> &columns, QWidget *parent)
{
    constexpr double kSmallestFace = 0.7;
    constexpr int kClear = 4; // between the ink and the column's edges
    for (int c = 0; c < columns.size(); ++c) {
        const QString text = columns[c].caption;
        auto *label = new FixedCaption(text, parent);
        label->setAlignment(Qt::AlignCenter);
        label->setContentsMargins(1, 0, 1, 0); // centred ink needs no overhang room
        const int width = twipsToPx(columns[c].twips);
        label->setFixedWidth(width);
        // A caption wider than its narrow column goes onto two lines, and a
        // word wider than the column makes the face smaller, rather than lose
        // its ends.
        QFont font = label->font();
        const double full = font.pointSizeF();
        auto widestWord = [&text](const QFont &f) {
            int widest = 0;
            for (const QString &word : text.split(' ', Qt::SkipEmptyParts))
                widest = qMax(widest, QFontMetrics(f).tightBoundingRect(word).width());
            return widest;
        };
        while (widestWord(font) + kClear > width && font.pointSizeF() > full * kSmallestFace)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
        const QFontMetrics fm(font);
        if (fm.horizontalAdvance(text) + kClear > width)
            label->setWordWrap(true);
        const int overshoot = qMax(0, fm.tightBoundingRect(text).height() - fm.height());
        const int lines = fm.boundingRect(QRect(0, 0, width - kClear, 100000),
                                          label->wordWrap() ? Qt::TextWordWrap : 0, text).height();
        label->setMinimumHeight(lines + overshoot + kInkPadding);
        grid->addWidget(label, 0, c);
    }
}

int gridWidth(const QList<int> &twips)
{
    int px = 0;
    for (int t : twips)
        px += twipsToPx(t);
    // Frame and a vertical scroll bar.
    return px + 24;
}

void setupLinesGrid(FlexGrid *grid, const QList<int> &twips, const QList<int> &leftToRightColumns)
{
    grid->horizontalHeader()->hide();
    grid->setFillsWidth(false); // its columns stand under the entry boxes
    // The header's default minimum follows the tall Urdu font and would
    // widen the narrow columns.
    grid->horizontalHeader()->setMinimumSectionSize(0);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight(grid));
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto *leftToRight = new LeftToRightDelegate(LeftToRightDelegate::Cells::All, grid);
    for (int c : leftToRightColumns)
        grid->setItemDelegateForColumn(c, leftToRight);
    // A few rows at least; the grid takes whatever height the screen has left.
    grid->setMinimumHeight(rowHeight(grid) * 2);
    grid->setMinimumWidth(gridWidth(twips));
}

bool isEnter(const QKeyEvent *ke)
{
    return ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
}

bool isTab(const QKeyEvent *ke)
{
    return ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
}

QProgressBar *progressBar(const QString &name, QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setLayoutDirection(Qt::LeftToRight);
    bar->hide();
    return bar;
}

std::function<void(int)> progressTo(QProgressBar *bar)
{
    return [bar](int pct) {
        bar->show();
        bar->setValue(pct);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void run(AppContext &ctx, const std::function<void()> &action)
{
    try {
        action();
    } catch (const DbError &e) {
        if (!e.retryable()) {
            ctx.messenger->critical("Error", e.text());
            return;
        }
        // Another program kept the database past the wait, or changed what
        // this action read: nothing was written, and the clerk reads that in
        // the screen's own language.
        const QWidget *screen = QApplication::focusWidget();
        while (screen && !screen->objectName().startsWith(QLatin1String("frm")))
            screen = screen->parentWidget();
        const bool urdu = !screen || screen->isRightToLeft();
        if (e.conflict())
            ctx.messenger->warning(urdu ? QStringLiteral("تبديلي") : QStringLiteral("Changed"), DbError::conflictText(urdu));
        else
            ctx.messenger->warning(urdu ? QStringLiteral("مصروف") : QStringLiteral("Busy"), DbError::busyText(urdu));
    }
}

void tell(AppContext &ctx, Messenger::Icon icon, const QString &title, const QString &text,
          const QString &focus, QWidget *screen)
{
    ctx.messenger->show(icon, title, text);
    if (focus.isEmpty())
        return;
    if (auto *field = screen->findChild<QWidget *>(focus))
        field->setFocus(Qt::OtherFocusReason);
}

void refuse(AppContext &ctx, const Refusal &refusal, QWidget *screen)
{
    if (!refusal.shown())
        return;
    if (refusal.unlockFocus && !refusal.focus.isEmpty()) {
        if (auto *box = screen->findChild<QLineEdit *>(refusal.focus))
            box->setReadOnly(false);
    }
    tell(ctx, refusal.icon, refusal.title, refusal.text, refusal.focus, screen);
}

void paint(QWidget *w, const char *role)
{
    static const QString sheet = [] {
        QFile file(QStringLiteral(":/ui/kesta.qss"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            qCWarning(lcKesta) << "the style sheet is missing from the program";
        return QString::fromUtf8(file.readAll());
    }();
    if (role)
        w->setProperty("role", QString::fromLatin1(role));
    w->setStyleSheet(sheet);
}

void print(AppContext &ctx, const ReportRequest &request)
{
    QString error;
    if (!ctx.reports->show(request, &error))
        ctx.messenger->critical("Error", error);
}

void closeScreen(QWidget *screen)
{
    // The child-window frame sits above the screen's scroll area.
    for (QWidget *w = screen->parentWidget(); w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            sub->close();
            return;
        }
    }
    screen->close();
}

} // namespace ScreenKit
