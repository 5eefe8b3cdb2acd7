#pragma once

#include <QColor>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// A font as a layout names it: family, point size, bold. "Urdu Nastaliq" is the
// layout's name for the Urdu face; the painter maps names to installed fonts.
struct FontFace
{
    QString family = QStringLiteral("Arial");
    double size = 8.25;
    bool bold = false;

    bool isUrdu() const;
    bool operator==(const FontFace &o) const
    {
        return family == o.family && size == o.size && bold == o.bold;
    }
};

enum class ControlKind { Label, TextBox, Function, Line, Shape, Image };
enum class FunctionKind { None, Sum, Count };

struct ReportControl
{
    ControlKind kind = ControlKind::Label;
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString caption;        // labels
    QString field;          // text boxes (stored, re-bound by position) and functions
    FunctionKind function = FunctionKind::None;
    bool rounded = false;   // shapes: rounded frame or plain rectangle
    Qt::Alignment align = Qt::AlignLeft;
    FontFace font;
    QString format;
    QColor color = Qt::black;
};

struct ReportSection
{
    QString name;
    int height = 0;
    QVector<ReportControl> controls; // in stored order
};

// A banded report layout: page set-up and five sections, all lengths in twips.
// Loaded from the JSON files compiled in under :/reports/layouts/.
class ReportLayout
{
public:
    // Section names of the five bands.
    static const QString ReportHeader;  // "Section4"
    static const QString PageHeader;    // "Section2"
    static const QString Detail;        // "Section1"
    static const QString PageFooter;    // "Section3"
    static const QString ReportFooter;  // "Section5"

    static ReportLayout load(const QString &name, QString *error);
    static ReportLayout fromJson(const QByteArray &json, QString *error);
    // Names of every layout compiled into the program, sorted.
    static QStringList names();

    bool isValid() const { return !name.isEmpty(); }

    // Lookups ignore letter case, as the callers spell names either way.
    const ReportSection *section(const QString &sectionName) const;
    ReportSection *section(const QString &sectionName);
    const ReportControl *control(const QString &controlName) const;
    ReportControl *control(const QString &controlName);
    // Sets the caption of a label; false when the layout has no such label.
    bool setCaption(const QString &controlName, const QString &caption);

    QString name;
    QString caption;        // preview window title
    QSize pageSize;         // paper, in twips
    int width = 0;          // printed band width
    QMargins margins;       // left, top, right, bottom
    QVector<ReportSection> sections;
};
