#pragma once

#include <QString>

#include <functional>

// Whole-file work on database files: checks, consistent copies and putting a
// copy in place of the live file. Copies are made by SQLite's online backup,
// so they are whole even while another connection or program writes.
namespace DbFile {

enum class Check { Quick, Full }; // quick_check / integrity_check

// Opens path read-only on a connection of its own and checks it. Empty when
// sound, otherwise what SQLite reported.
QString problem(const QString &path, Check check);

// Copies the database at source (the open connection's file, or any file)
// to target: written under a temporary name beside it, checked, made
// readable by the owner only, then renamed. progress gets 0..100. False with
// the reason, and no target written, when any step fails.
bool copy(const QString &source, const QString &target, Check check, QString *error,
          const std::function<void(int)> &progress = {});

// The same from the open connection (DbConnection), in memory or a file.
bool copyOpen(const QString &target, Check check, QString *error, const std::function<void(int)> &progress = {});

// Puts a copy of source in place of the database file at path, which no
// connection of this program may hold open. The copy is made and checked
// beside it first; then the old file's -wal and -shm go (they belong to the
// old file and would spoil the new one) and the copy is renamed over it.
bool replace(const QString &path, const QString &source, QString *error,
             const std::function<void(int)> &progress = {});

// Restricts a file to its owner (0600).
void makePrivate(const QString &path);

} // namespace DbFile
