#pragma once

#include <QString>

struct AppContext;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Pieces the administration screens share.
namespace AdminForm {

// A masked box that shows mask for each character and selects its whole
// text when it gets the focus.
QLineEdit *passwordBox(const QString &name, QChar mask, QWidget *parent);

// The administrator gate's prompt ("Label1") over its centred password box
// (boxName), added to column; returns the box.
QLineEdit *passwordPrompt(const QString &boxName, QVBoxLayout *column, QWidget *parent);

// The administrator gate: true when box holds the administrator password;
// otherwise says so and puts the focus back in box.
bool passesGate(AppContext &ctx, QLineEdit *box);

} // namespace AdminForm
