#pragma once

#include "admin/bookcheck.h"

#include <QWidget>

#include <optional>

struct AppContext;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

// frmCheckBooks: walks every account whole and rebuilds the lots apart from
// the stored figures, lists each difference, and repairs them behind the
// administrator password after an automatic copy.
class CheckBooksScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CheckBooksScreen(AppContext &ctx, QWidget *parent = nullptr);

    void check();
    void repair();

private:
    AppContext &m_ctx;
    std::optional<BookCheck> m_last;
    QLabel *m_result = nullptr;
    QTableWidget *m_list = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_repair = nullptr;
    QProgressBar *m_progress = nullptr;
};
