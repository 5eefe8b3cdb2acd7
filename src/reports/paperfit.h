#pragma once

#include "reports/pagemodel.h"

#include <QRectF>
#include <QTransform>

// Where the pages of a report go on the paper a printer really uses. A page
// laid out for A4 may meet Letter paper or a printer that cannot print near
// the edge: its ink is moved, or shrunk when it must be, into the printable
// area, never cut off.
struct PaperFit
{
    double scale = 1.0;
    QTransform transform;   // model twips to paper twips

    // printable is in twips from the paper's corner.
    static PaperFit place(const PageModel &model, const QRectF &printable);
    // What the pages of the model ink, in twips.
    static QRectF inkBounds(const PageModel &model);
};
