#pragma once

#include "store/dbtarget.h"

#include <QString>

#include <functional>

// Copies of books kept on a server, made and put back by the server's own
// dump and restore programs (custom format). The password is libpq's, from
// its password file: it never appears on a command line.
namespace ServerCopy {

// The server DbConnection talks to.
DbTarget openTarget();

// Dumps target into file: written under a temporary name beside it, read
// back (its table of contents must list the books' tables), made readable
// by the owner only, then renamed. False with the reason, and no file
// written, when any step fails. progress gets 0..100.
bool dump(const DbTarget &target, const QString &file, QString *error, const std::function<void(int)> &progress = {});

// Empty when file is a dump that the restore program reads and that holds
// this program's books; otherwise why not.
QString problem(const QString &file);

// Puts the copy in place of everything in target's database, in one
// transaction: a failure leaves the books as they were.
bool restore(const DbTarget &target, const QString &file, QString *error);

} // namespace ServerCopy
