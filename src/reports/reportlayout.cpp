/*
 * Reads report layouts from JSON and answers lookups on them. load opens a file under the
 * compiled-in layout folder and hands its bytes to fromJson. fromJson reads the page set-up, then
 * every section and control through the local parse helpers, and refuses a layout that lacks any
 * of the five bands. A layout whose name is empty counts as invalid, and every failure also leaves
 * a message in error. The section and control lookups return pointers into the layout's own
 * vectors, which setCaption uses to change a label in place.
 */
#include "reports/reportlayout.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// fromJson refuses a layout unless each of these five names is present; section() ignores letter
// case, so "section4" in a file also matches.
const QString ReportLayout::ReportHeader = QStringLiteral("Section4");
const QString ReportLayout::PageHeader = QStringLiteral("Section2");
const QString ReportLayout::Detail = QStringLiteral("Section1");
const QString ReportLayout::PageFooter = QStringLiteral("Section3");
const QString ReportLayout::ReportFooter = QStringLiteral("Section5");

namespace {

// Both load and names use this resource folder, so a layout's name is its file name without
// ".json".
const char *kLayoutDir = ":/reports/layouts/";

bool paperSize(const QString &paper, QSize *size)
{
    if (paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        *size = QSize(11906, 16838); // 210 x 297 mm
    else if (paper.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        *size = QSize(12240, 15840);
    else
        return false;
    return true;
}

// The match is exact and case-sensitive, so "Label" is unknown; on false, kind is left unchanged.
bool parseKind(const QString &type, ControlKind *kind)
{
    static const QList<QPair<QString, ControlKind>> kinds = {
        {"label", ControlKind::Label}, {"text", ControlKind::TextBox},
        {"function", ControlKind::Function}, {"line", ControlKind::Line},
        {"shape", ControlKind::Shape}, {"image", ControlKind::Image}};
    for (const auto &k : kinds) {
        if (k.first == type) {
            *kind = k.second;
            return true;
        }
    }
    return false;
}

// Any other value, including a missing key or "left", gives left alignment.
Qt::Alignment parseAlign(const QString &align)
{
    if (align == QLatin1String("right"))
        return Qt::AlignRight;
    if (align == QLatin1String("center"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

// Missing numbers read as 0 and missing strings as empty. The error message quotes the control's
// JSON in compact form so the bad entry can be found in the file.
bool parseControl(const QJsonObject &o, ReportControl *c, QString *error)
{
    c->name = o.value("name").toString();
    if (c->name.isEmpty() || !parseKind(o.value("type").toString(), &c->kind)) {
        *error = QStringLiteral("control without a name or with an unknown type: %1")
                     .arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        return false;
    }
    c->left = o.value("left").toInt();
    c->top = o.value("top").toInt();
    c->width = o.value("width").toInt();
    c->height = o.value("height").toInt();
    c->caption = o.value("caption").toString();
    c->field = o.value("field").toString();
    c->align = parseAlign(o.value("align").toString());
    c->format = o.value("format").toString();
    c->rounded = o.value("shape").toString() == QLatin1String("roundrect");
    if (o.contains("color"))
        c->color = QColor(o.value("color").toString());
    // Name and size keep the FontFace defaults when absent, but bold resets to false whenever a
    // font object is present.
    if (o.contains("font")) {
        const QJsonObject f = o.value("font").toObject();
        c->font.family = f.value("name").toString(c->font.family);
        c->font.size = f.value("size").toDouble(c->font.size);
        c->font.bold = f.value("bold").toBool(false);
    }
    // A sum needs a field to add up; a count does not. Any other function string, including none,
    // fails the whole layout.
    if (c->kind == ControlKind::Function) {
        const QString fn = o.value("function").toString();
        if (fn == QLatin1String("sum") && !c->field.isEmpty()) {
            c->function = FunctionKind::Sum;
        } else if (fn == QLatin1String("count")) {
            c->function = FunctionKind::Count;
        } else {
            *error = QStringLiteral("function %1 is neither a sum of a column nor a count").arg(c->name);
            return false;
        }
    }
    return true;
}

} // namespace

// An exact, case-sensitive match on the layout's own name for the Nastaliq face.
bool FontFace::isUrdu() const
{
    return family == QLatin1String("Urdu Nastaliq");
}

ReportLayout ReportLayout::load(const QString &name, QString *error)
{
    QFile file(QLatin1String(kLayoutDir) + name + QLatin1String(".json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Report layout %1 not found.").arg(name);
        return {};
    }
    // If fromJson failed, layout is already invalid and error is set, so the name check is skipped
    // and that layout is returned as it is.
    ReportLayout layout = fromJson(file.readAll(), error);
    if (layout.isValid() && layout.name != name) {
        *error = QStringLiteral("Report layout file %1 holds the layout %2.").arg(name, layout.name);
        return {};
    }
    return layout;
}

ReportLayout ReportLayout::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("Report layout is not valid JSON: %1").arg(parseError.errorString());
        return {};
    }
    const QJsonObject root = doc.object();
    ReportLayout layout;
    layout.caption = root.value("caption").toString();
    layout.width = root.value("width").toInt();
    const QJsonObject m = root.value("margins").toObject();
    layout.margins = QMargins(m.value("left").toInt(), m.value("top").toInt(),
                              m.value("right").toInt(), m.value("bottom").toInt());
    // A layout without a "paper" key gets A4.
    if (!paperSize(root.value("paper").toString("A4"), &layout.pageSize)) {
        *error = QStringLiteral("Report layout names an unknown paper size.");
        return {};
    }
    // Sections keep their file order; a repeated section name is kept, but section() only ever
    // finds the first one.
    for (const QJsonValue &sv : root.value("sections").toArray()) {
        const QJsonObject so = sv.toObject();
        ReportSection section;
        section.name = so.value("name").toString();
        section.height = so.value("height").toInt();
        for (const QJsonValue &cv : so.value("controls").toArray()) {
            ReportControl control;
            if (!parseControl(cv.toObject(), &control, error))
                return {};
            section.controls.append(control);
        }
        layout.sections.append(section);
    }
    // Sections beyond the five bands are kept and can still be looked up.
    for (const QString &band : {ReportHeader, PageHeader, Detail, PageFooter, ReportFooter}) {
        if (!layout.section(band)) {
            *error = QStringLiteral("Report layout lacks the section %1.").arg(band);
            return {};
        }
    }
    // The name is read last. An empty name sets the error, yet the parsed layout is still
    // returned, so callers must test isValid rather than rely on an empty result.
    layout.name = root.value("name").toString();
    if (!layout.isValid())
        *error = QStringLiteral("Report layout has no name.");
    return layout;
}

QStringList ReportLayout::names()
{
    QStringList result;
    // QDir::Name sorts by file name; chopped(5) drops the ".json" suffix.
    const QStringList files = QDir(QLatin1String(kLayoutDir)).entryList({"*.json"}, QDir::Files, QDir::Name);
    for (const QString &f : files)
        result.append(f.chopped(5));
    return result;
}

// Returns the first section whose name matches, ignoring case. The pointer refers into sections,
// so it goes stale once sections changes.
const ReportSection *ReportLayout::section(const QString &sectionName) const
{
    for (const ReportSection &s : sections) {
        if (s.name.compare(sectionName, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

// Reuses the const search, so both overloads follow the same first-match rule.
ReportSection *ReportLayout::section(const QString &sectionName)
{
    return const_cast<ReportSection *>(std::as_const(*this).section(sectionName));
}

// Searches the sections in stored order, so a control name used in two sections resolves to the
// one in the earlier section.
const ReportControl *ReportLayout::control(const QString &controlName) const
{
    for (const ReportSection &s : sections) {
        for (const ReportControl &c : s.controls) {
            if (c.name.compare(controlName, Qt::CaseInsensitive) == 0)
                return &c;
        }
    }
    return nullptr;
}

ReportControl *ReportLayout::control(const QString &controlName)
{
    return const_cast<ReportControl *>(std::as_const(*this).control(controlName));
}

// Only labels take a caption here; a text box or any other control with that name gives false and
// is left unchanged.
bool ReportLayout::setCaption(const QString &controlName, const QString &caption)
{
    ReportControl *c = control(controlName);
    if (!c || c->kind != ControlKind::Label)
        return false;
    c->caption = caption;
    return true;
}
