#pragma once

#include "shell/session.h"

#include <QString>

class Messenger;
class ReportPresenter;
class ScreenOpener;

// The program-wide values every screen may read, passed to screens instead of
// globals. One instance lives for the whole run.
struct AppContext
{
    QString systemFolderPath;   // settings root (XDG config folder + "/Kesta/"), ends with "/"
    QString adminPasswordHash;  // line 1 of KVD/adlg.sys, hashed
    QString businessName;       // Info row 1
    QString businessAddress;    // Info row 2
    QString businessContact;    // Info row 3
    int lastDocumentNo = 0;     // highest invoice or issue number, set by the viewers
    Session session;

    Messenger *messenger = nullptr;
    ReportPresenter *reports = nullptr;
    ScreenOpener *screens = nullptr; // the main window, once it exists

    // Reloads the business heading from Info rows 1-3.
    void loadBusinessInfo();
    // The report-heading flag of an area (Info.Vallu2 of row area, 1..6).
    static bool headingFlag(int area);
};
