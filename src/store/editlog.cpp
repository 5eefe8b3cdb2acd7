/*
 * Writes and reads the change log. Each record stores an action name, the actor set by setActor,
 * the host name, a kind, a key, a summary, and JSON snapshots of the affected rows before and
 * after. Snapshots come from running SELECTs through rowArray, which keys each row by the schema's
 * column spelling; parts() groups several such arrays under part names. Change takes the before
 * snapshot when it is built and picks save, re-save or delete when it records. Reading goes
 * through whereClause, listSql and entries, and sideBySide pairs two snapshots value by value.
 */
#include "store/editlog.h"

#include "store/dialect.h"
#include "store/queries.h"
#include "store/textutil.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

namespace EditLog {

namespace {
struct ActionText
{
    Action action;
    const char *name;
    const char *caption;
};

// A single table serves both directions: actionName and actionCaption scan it for the enum, and
// actionFromName scans it for the stored name. An action missing from it gets an empty name and
// caption.
const ActionText kActions[] = {
    {Action::Save, "save", "محفوظ"},
    {Action::Resave, "re-save", "دوبارہ محفوظ"},
    {Action::Delete, "delete", "حذف"},
    {Action::DataClear, "data clearing", "ڈیٹا کی صفائی"},
    {Action::ConsoleWrite, "console write", "کنسول سے تبدیلی"},
    {Action::UserChange, "user or rights change", "صارف یا اختیارات"},
    {Action::PasswordChange, "password change", "پاس ورڈ کی تبدیلی"},
    {Action::BusinessInfo, "business information", "کاروبار کی معلومات"},
    {Action::Restore, "restore", "بحالی"},
    {Action::Repair, "repair", "مرمت"},
    {Action::Login, "login", "لاگ اِن"},
    {Action::RefusedLogin, "refused login", "ناکام لاگ اِن"},
};

QString g_actor;

QJsonValue jsonValue(const QVariant &v)
{
    if (v.isNull())
        return QJsonValue::Null;
    // Every integer type becomes a 64-bit JSON number and doubles stay numbers. Anything else,
    // dates and text included, is stored as its string form.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: // a server's positive 64-bit integers
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
        return QJsonValue(v.toDouble());
    default:
        return QJsonValue(v.toString());
    }
}

QJsonArray rowArray(const QString &sql, const QVariantList &binds)
{
    QJsonArray out;
    QSqlQuery q = runQuery(sql, binds);
    // Column names come from Dialect::columnNames, so a server's lower-cased names are keyed as
    // the schema spells them and snapshots from either engine share keys.
    const QStringList names = Dialect::columnNames(q);
    while (q.next()) {
        QJsonObject row;
        for (int c = 0; c < names.size(); ++c)
            row.insert(names[c], jsonValue(q.value(c)));
        out.append(row);
    }
    return out;
}

QString text(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return {};
    if (v.isDouble())
        return numberText(v.toDouble());
    if (v.isString())
        return v.toString();
    return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
}

// Parts of a stored JSON text: a plain array is one unnamed part.
QList<QPair<QString, QJsonArray>> partsOf(const QString &json)
{
    QList<QPair<QString, QJsonArray>> out;
    // Text that is neither an array nor an object, including empty or broken JSON, gives no parts.
    // An object member that is not an array becomes an empty array.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (doc.isArray()) {
        out.append({QString(), doc.array()});
    } else if (doc.isObject()) {
        const QJsonObject obj = doc.object();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            out.append({it.key(), it.value().toArray()});
    }
    return out;
}

QJsonArray partNamed(const QList<QPair<QString, QJsonArray>> &list, const QString &name)
{
    // Takes the first part with that name. A name absent from the list gives an empty array, which
    // sideBySide treats as having no rows.
    for (const auto &p : list)
        if (p.first == name)
            return p.second;
    return {};
}

Entry readEntry(QSqlQuery &q)
{
    Entry e;
    e.id = q.value(0).toLongLong();
    e.at = q.value(1).toString();
    e.login = q.value(2).toString();
    e.machine = q.value(3).toString();
    e.action = q.value(4).toString();
    e.kind = q.value(5).toString();
    e.key = q.value(6).toString();
    e.summary = q.value(7).toString();
    return e;
}

const char *const kListColumns = "SELECT ID, At, Login, Machine, Action, Kind, DocKey, Summary";
} // namespace

QString actionName(Action action)
{
    for (const ActionText &a : kActions)
        if (a.action == action)
            return QString::fromUtf8(a.name);
    return {};
}

Action actionFromName(const QString &name, bool *ok)
{
    for (const ActionText &a : kActions) {
        if (name == QLatin1String(a.name)) {
            if (ok)
                *ok = true;
            return a.action;
        }
    }
    if (ok)
        *ok = false;
    return Action::Save;
}

QList<Action> allActions()
{
    QList<Action> out;
    for (const ActionText &a : kActions)
        out << a.action;
    return out;
}

QString actionCaption(Action action)
{
    for (const ActionText &a : kActions)
        if (a.action == action)
            return QString::fromUtf8(a.caption);
    return {};
}

QString actionCaption(const QString &name)
{
    bool ok = false;
    const Action a = actionFromName(name, &ok);
    return ok ? actionCaption(a) : name;
}

void setActor(const QString &login)
{
    g_actor = login;
}

QString actor()
{
    return g_actor;
}

QString machine()
{
    return QSysInfo::machineHostName();
}

void record(Action action, const QString &kind, const QString &key, const QString &summary,
            const QString &before, const QString &after)
{
    // Empty before or after texts are stored as SQL NULL rather than as empty strings. At is local
    // time written as yyyy-MM-dd HH:mm:ss text, which whereClause compares against date bounds.
    const auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    execSql("INSERT INTO EditLog (At, Login, Machine, Action, Kind, DocKey, Summary, BeforeRows, AfterRows)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), g_actor, machine(), actionName(action), kind, key,
             summary, orNull(before), orNull(after)});
}

QString rows(const QString &sql, const QVariantList &binds)
{
    return QString::fromUtf8(QJsonDocument(rowArray(sql, binds)).toJson(QJsonDocument::Compact));
}

QString parts(const QList<Part> &list)
{
    QJsonObject obj;
    for (const Part &p : list)
        obj.insert(p.name, rowArray(p.sql, p.binds));
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

namespace {
bool anyRows(const QString &json)
{
    for (const auto &p : partsOf(json))
        if (!p.second.isEmpty())
            return true;
    return false;
}
} // namespace

// Members are initialised in declaration order: m_before is filled from parts(list) before
// m_existed inspects it, so those two must stay declared in that order.
Change::Change(const QString &kind, const QString &key, const QList<Part> &list)
    : m_kind(kind), m_key(key), m_parts(list), m_before(parts(list)), m_existed(anyRows(m_before))
{
}

void Change::record(const QString &summary)
{
    const QString after = parts(m_parts);
    // A change that found nothing before is a Save even when nothing is there afterwards either.
    const Action action = !m_existed ? Action::Save : anyRows(after) ? Action::Resave : Action::Delete;
    write(action, summary, after);
}

void Change::record(Action action, const QString &summary)
{
    write(action, summary, parts(m_parts));
}

void Change::write(Action action, const QString &summary, const QString &after) const
{
    // A snapshot is kept only when it holds rows. The before text is dropped when nothing existed,
    // and the after text when every part is empty, so that side stays NULL.
    EditLog::record(action, m_kind, m_key, summary, m_existed ? m_before : QString(),
                    anyRows(after) ? after : QString());
}

Part rowsOf(const QString &table, const QString &column, const QVariant &value)
{
    return {table, "SELECT * FROM " + table + " WHERE " + column + "=?", {value}};
}

QString whereClause(const Filter &f, QVariantList *binds)
{
    QStringList where;
    // binds is cleared first, so its entries always match the returned clause's placeholders in
    // order.
    binds->clear();
    if (f.from.isValid()) {
        where << "At >= ?";
        *binds << isoDate(f.from);
    }
    // A to date D binds the day after D and compares with <, so a record stamped late on D still
    // falls inside.
    if (f.to.isValid()) {
        // The whole last day: its records carry a time after the date.
        where << "At < ?";
        *binds << isoDate(f.to.addDays(1));
    }
    // Login and key are trimmed before they are tested and bound; action and kind are matched
    // exactly as given.
    if (!f.login.trimmed().isEmpty()) {
        where << "Login = ?";
        *binds << f.login.trimmed();
    }
    if (!f.action.isEmpty()) {
        where << "Action = ?";
        *binds << f.action;
    }
    if (!f.kind.isEmpty()) {
        where << "Kind = ?";
        *binds << f.kind;
    }
    if (!f.key.trimmed().isEmpty()) {
        where << "DocKey = ?";
        *binds << f.key.trimmed();
    }
    return where.isEmpty() ? QString() : " WHERE " + where.join(" AND ");
}

QString listSql(const Filter &filter, QVariantList *binds)
{
    return QString::fromLatin1(kListColumns) + " FROM EditLog" + whereClause(filter, binds) + " ORDER BY ID";
}

QList<Entry> entries(const Filter &filter)
{
    QVariantList binds;
    QSqlQuery q = runQuery(listSql(filter, &binds), binds);
    QList<Entry> out;
    while (q.next())
        out << readEntry(q);
    return out;
}

Entry entry(qint64 id)
{
    // The two snapshots follow the eight list columns, so they are read at indexes 8 and 9.
    QSqlQuery q = runQuery(QString::fromLatin1(kListColumns) + ", BeforeRows, AfterRows FROM EditLog WHERE ID=?",
                           {id});
    if (!q.next())
        return {};
    Entry e = readEntry(q);
    e.before = q.value(8).toString();
    e.after = q.value(9).toString();
    return e;
}

QStringList logins()
{
    QStringList out;
    QSqlQuery q = runQuery("SELECT DISTINCT Login FROM EditLog WHERE COALESCE(Login, '') <> '' ORDER BY Login");
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QList<ChangedValue> sideBySide(const QString &before, const QString &after)
{
    const auto beforeParts = partsOf(before);
    const auto afterParts = partsOf(after);
    QStringList names;
    for (const auto &p : beforeParts)
        names << p.first;
    for (const auto &p : afterParts)
        if (!names.contains(p.first))
            names << p.first;

    QList<ChangedValue> out;
    for (const QString &name : std::as_const(names)) {
        const QJsonArray b = partNamed(beforeParts, name);
        const QJsonArray a = partNamed(afterParts, name);
        // Rows pair by index up to the longer side. A row missing on one side reads as an empty
        // object, so its columns show empty there and are marked changed against a value on the
        // other side.
        for (int r = 0; r < std::max(b.size(), a.size()); ++r) {
            const QJsonObject bo = b.at(r).toObject();
            const QJsonObject ao = a.at(r).toObject();
            // Before's keys come first, in the sorted order QJsonObject gives them, followed by
            // keys found only after.
            QStringList columns = bo.keys();
            for (const QString &k : ao.keys())
                if (!columns.contains(k))
                    columns << k;
            for (const QString &c : std::as_const(columns)) {
                ChangedValue v{name, r + 1, c, text(bo.value(c)), text(ao.value(c)), false};
                v.changed = bo.value(c) != ao.value(c);
                out << v;
            }
        }
    }
    return out;
}

} // namespace EditLog
