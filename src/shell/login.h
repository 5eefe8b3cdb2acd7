#pragma once

#include "shell/refusal.h"

#include <QString>

struct AppContext;

// What the login screen decides, kept apart from its widgets.
namespace Login {

inline const QString kTitle = QStringLiteral("Login");
inline const QString kWrongText = QStringLiteral("User Name or Password is incorrect. Can not login.");

struct Result
{
    bool loggedIn = false;
    QString error;         // a database failure: shown instead of the wrong-password message
    QString settingsError; // UserN.sys could not be rewritten; the login itself stands
};

// Finds the users whose login equals the trimmed name (letter case ignored)
// and verifies the password, exactly, against each stored hash. Exactly one
// match fills ctx.session (login as stored, rights) and rewrites UserN.sys
// with the trimmed name; none or several refuse. A stored value that is not a
// hash matches nothing.
Result attempt(AppContext &ctx, const QString &typedName, const QString &password);

// The first time a database is opened by a version that hashes, its
// clear-text passwords (a database from before hashing) are replaced by their
// hashes and the database is marked, all in one transaction; later clear text
// stays unusable. True when this run did the upgrade. Throws DbError.
bool upgradeClearTextPasswords();

// A database without any user cannot be logged into; the login screen then
// offers to create the first one.
bool hasUsers();

inline const QString kFirstUserTitle = QStringLiteral("First user");
inline const QString kDefaultFirstUser = QStringLiteral("Admin");

// Checks the first-user form: passed when it can be saved, otherwise the
// message to show and the box (name Text2, password Text3, confirmation
// Text4) to type into.
Refusal checkFirstUser(const QString &name, const QString &password, const QString &confirm);

// Writes the first user (trimmed name, hashed password) with every right in
// all seven sections, in one transaction, and returns its UID. Throws DbError.
int createFirstUser(const QString &name, const QString &password);

} // namespace Login
