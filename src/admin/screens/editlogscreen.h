#pragma once

#include "store/editlog.h"
#include "ui/xlsxexport.h"

#include <QWidget>

struct AppContext;
class EditLogPanel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QProgressBar;
class QPushButton;

// frmEditLog: the record of every change, behind the administrator password:
// filtered by period, user, action and document, one record's rows before
// and after side by side, printed or exported to a spreadsheet.
class EditLogScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EditLogScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Where exported workbooks go and how they are shown; by default the
    // temporary folder and the desktop's spreadsheet program.
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    void setWorkbookOpener(WorkbookOpener open) { m_openWorkbook = std::move(open); }
    QString lastExport() const { return m_lastExport; }

    EditLog::Filter filter() const;

private:
    void checkPassword();
    void fillChoices();
    void showRecords();
    void printRecords();
    void exportRecords();

    AppContext &m_ctx;
    QString m_exportFolder;
    WorkbookOpener m_openWorkbook;
    QString m_lastExport;

    QWidget *m_gate = nullptr;        // the password prompt, gone once it opened
    QLineEdit *m_password = nullptr;  // Text3
    QFrame *m_frame = nullptr;        // Frame1
    QDateEdit *m_from = nullptr;      // DTPicker1
    QDateEdit *m_to = nullptr;        // DTPicker2
    QComboBox *m_user = nullptr;      // Combo1
    QComboBox *m_action = nullptr;    // Combo2
    QLineEdit *m_document = nullptr;  // Text1
    QPushButton *m_show = nullptr;    // Command1
    QPushButton *m_print = nullptr;   // Command2
    QPushButton *m_export = nullptr;  // Command3
    QProgressBar *m_progress = nullptr; // PG
    EditLogPanel *m_panel = nullptr;
};
