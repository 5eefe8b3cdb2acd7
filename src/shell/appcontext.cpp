/*
 * Reads the business heading and the report-heading flags from the Info table, selecting rows by
 * Nbr.
 */
#include "shell/appcontext.h"

#include "store/queries.h"

void AppContext::loadBusinessInfo()
{
    businessName = LookupValue("Info", "Vallu", "Nbr=?", {1}).toString();
    businessAddress = LookupValue("Info", "Vallu", "Nbr=?", {2}).toString();
    businessContact = LookupValue("Info", "Vallu", "Nbr=?", {3}).toString();
}

bool AppContext::headingFlag(int area)
{
    // Only a trimmed value of exactly "1" counts as set; any other value reads false.
    return LookupValue("Info", "Vallu2", "Nbr=?", {area}).toString().trimmed() == QLatin1String("1");
}
