/*
 * Declares the clearing screen: the password box, the frame the gate reveals, the Run button and
 * one check box for each DataClear box.
 */
#pragma once

#include "admin/dataclear.h"

#include <QWidget>

#include <array>

struct AppContext;
class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

// frmDataClear: empties chosen groups of tables, behind the administrator
// password.
class DataClearScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DataClearScreen(AppContext &ctx, QWidget *parent = nullptr);

private:
    void checkPassword();
    void boxClicked(DataClear::Box box);
    void runClearing();

    AppContext &m_ctx;
    QLineEdit *m_password = nullptr;
    QFrame *m_frame = nullptr;
    QPushButton *m_run = nullptr;
    // Indexed by DataClear::Box and filled in the constructor from kBoxes.
    std::array<QCheckBox *, DataClear::kBoxCount> m_boxes{};
};
