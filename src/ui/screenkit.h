#pragma once

#include "shell/messenger.h"
#include "shell/refusal.h"

#include <QList>
#include <QString>

#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

struct AppContext;
struct ReportRequest;
class FlexGrid;
class QDateEdit;
class QFrame;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

// Pieces every Urdu screen is built from: boxes, captions and grid rows tall
// enough for Nastaliq ink, and the one way screens run an action, refuse,
// print and close.
namespace ScreenKit {

// Height of a box or grid row that holds Nastaliq text without clipping it.
int rowHeight(const QWidget *w);

// A caption with room for its ink.
QLabel *caption(const QString &text, QWidget *parent);
QLabel *valueLabel(const QString &name, QWidget *parent);
QLineEdit *lineBox(const QString &name, QWidget *parent);
QPushButton *button(const QString &name, const QString &caption, QWidget *parent);
// A date box showing dd-MMM-yyyy, read left to right. With latinPointSize the
// box takes a plain face of that size instead of the screen's Nastaliq.
QDateEdit *dateBox(const QString &name, QWidget *parent, int latinPointSize = 0);

// Puts a frame named frameName, centred whatever the screen's width, into
// screen and a title line at its top. Returns the frame; its layout is a
// QVBoxLayout.
QFrame *mainFrame(QWidget *screen, const QString &frameName, const QString &title);

// One caption over a column of a lines grid.
struct Column
{
    QString caption;
    int twips;
};
// Puts the captions into row 0 of grid, one column each, at their widths.
void addCaptions(QGridLayout *grid, const QList<Column> &columns, QWidget *parent);

// Width that shows every column of a grid without a horizontal scroll bar.
int gridWidth(const QList<int> &twips);
// Lines grid look: no heading row, Nastaliq-tall rows, room for six rows and
// every column of twips; the cells of leftToRightColumns (dates) read left to
// right.
void setupLinesGrid(FlexGrid *grid, const QList<int> &twips, const QList<int> &leftToRightColumns);

bool isEnter(const QKeyEvent *ke);
bool isTab(const QKeyEvent *ke);

// Runs a screen action; a database error ends it with its text shown.
void run(AppContext &ctx, const std::function<void()> &action);

// The one boundary between a widget's signal and a screen action: connects
// signal of sender to action (alive while context is) and runs it through
// run(), so a database error is caught here and nowhere else. The action
// takes the signal's arguments or none.
template <typename Sender, typename Signal, typename Action>
QMetaObject::Connection on(AppContext &ctx, Sender *sender, Signal signal, const QObject *context, Action action)
{
    return QObject::connect(sender, signal, context, [&ctx, action](auto... args) {
        run(ctx, [&] {
            if constexpr (std::is_invocable_v<Action, decltype(args)...>)
                action(args...);
            else
                action();
        });
    });
}
// Shows a message and gives the control named focus, when there is one, the
// focus.
void tell(AppContext &ctx, Messenger::Icon icon, const QString &title, const QString &text,
          const QString &focus, QWidget *screen);
// Shows a refusal of the core rules, when it has a text, and gives its
// control the focus, unlocking that box when the refusal asks for it.
void refuse(AppContext &ctx, const Refusal &refusal, QWidget *screen);
// ShowReport, with a failure shown as an error.
void print(AppContext &ctx, const ReportRequest &request);
// A progress bar named name, hidden until work starts.
QProgressBar *progressBar(const QString &name, QWidget *parent);
// Feeds long work's 0..100 to bar and keeps the screen painted meanwhile.
std::function<void(int)> progressTo(QProgressBar *bar);

// Puts the program's style sheet, where every colour of the screens lives, on
// w, first giving it role (its "role" property) when there is one. The sheet
// goes on each painted widget rather than on the application or a screen: a
// sheet above a widget stops the fonts its parents set from reaching it.
void paint(QWidget *w, const char *role = nullptr);

// The screen's own window: the child window around it when it has one.
void closeScreen(QWidget *screen);

} // namespace ScreenKit
