#pragma once

#include <QWidget>

#include <array>

struct AppContext;
class QCheckBox;
class QLineEdit;

// frmInfo: the business's name, address and contact numbers printed at the
// top of reports, and the six switches that say which reports print them.
class InfoScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InfoScreen(AppContext &ctx, QWidget *parent = nullptr);

private:
    void load();
    void save();

    AppContext &m_ctx;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_contact = nullptr;
    std::array<QCheckBox *, 6> m_flags{};
};
