#pragma once

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

struct AppContext;
class FlexGrid;
class QLineEdit;
class QPushButton;
class QTabWidget;

// frmBasic: the five master lists (packings, contractors, companies,
// suppliers, godowns) on one tabbed window of their own. The buttons act on
// the page shown.
class BasicScreen : public QWidget
{
    Q_OBJECT
public:
    enum Page { PackingPage = 0, ContractorPage, CompanyPage, SupplierPage, GodownPage };

    explicit BasicScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Shows the tab of the given page (0 packings .. 4 godowns).
    void setPage(int index);
    int page() const;

    // Empties every box, shows the next free numbers, re-reads the heading
    // flag and re-applies the session's rights.
    void ClearAll();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct PageWidgets
    {
        FlexGrid *grid = nullptr;
        QList<QLineEdit *> fields; // number, name, then the rest, in column order
        QLineEdit *search = nullptr;
    };

    void buildPages();
    QWidget *buildPage(int index);
    void loadLists();
    void fillGrid(int index, const QString &search = {});
    void loadRow(int index, int row);
    void save();
    void removeSelected();
    void print();

    AppContext &m_ctx;
    QTabWidget *m_tabs = nullptr;
    std::array<PageWidgets, 5> m_pages;
    QPushButton *m_save = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_close = nullptr;
    bool m_printHeading = false;
    bool m_canEdit = false;
    bool m_reloadOnShow = false;
};
