#pragma once

#include "cacheddatabase.h"

#include <QDate>

// Ten seasons of the program's own demo store (seed 1), posted through the
// real routines; KESTA_DEMO_SCALE below 1 builds a smaller store for a quick
// look. Built once per scale and kept under /tmp.
class DemoStoreDatabase
{
public:
    DemoStoreDatabase();

    // The last day anything was posted: the day the figures are taken on.
    static QDate lastDay();

private:
    CachedDatabase m_db;
};
