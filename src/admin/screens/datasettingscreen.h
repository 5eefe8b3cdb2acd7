#pragma once

#include <QWidget>

#include <functional>

struct AppContext;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// frmDataSetting: dated copies of the database in a folder of the user's
// choice, and a console, behind the administrator password, that runs a
// typed statement.
class DataSettingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DataSettingScreen(AppContext &ctx, QWidget *parent = nullptr);

    // Asks for a folder, starting in the given one; an empty answer means
    // the user cancelled. A folder dialog unless replaced (tests).
    using FolderChooser = std::function<QString(QWidget *parent, const QString &start)>;
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // Where the folder dialog starts when no copy folder is set.
    static QString defaultStartFolder();

private:
    QWidget *buildCopyPage();
    QWidget *buildQueryPage();
    void showFolder(const QString &folder);
    void changeLocation();
    void copyDatabase();
    void openConsole();
    void execute();

    AppContext &m_ctx;
    FolderChooser m_chooseFolder;
    QLabel *m_folder = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_copy = nullptr;
    QWidget *m_gate = nullptr;
    QLineEdit *m_password = nullptr;
    QWidget *m_console = nullptr;
    QPlainTextEdit *m_statement = nullptr;
    FlexGrid *m_result = nullptr;
    QLabel *m_resultNote = nullptr;
};
