#pragma once

#include <QString>

#include <array>

// Rights sections: 1 master tables, 2 stock in, 3 stock out, 4 supplier
// accounts, 5 contractor accounts, 6 bank, 7 expenses.
enum class Right { Save = 0, Delete = 1, Report = 2, Edit = 3 };

class SessionRights
{
public:
    static constexpr int kSections = 7;

    bool allows(int section, Right right) const;
    void set(int section, Right right, bool allowed);
    void clear();

    // UserRights: reads the user's UsrRight rows; each row gives the flags of
    // its Sect. Sections without a row stay refused. Throws DbError.
    void load(int uid);

private:
    std::array<std::array<bool, 4>, kSections> m_flags{};
};

struct Session
{
    bool loggedIn = false;
    int uid = 0;
    QString login;          // SessionLogin: USR.Login as stored
    SessionRights rights;   // SessionRights
};
