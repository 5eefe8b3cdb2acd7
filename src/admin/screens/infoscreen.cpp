/*
 * Builds the business details form: three centred text boxes for name, address and contact
 * numbers, each between an Urdu and an English caption, and a group of check boxes, one per report
 * area. The texts are saved only by the Save button, while each check box writes its flag as soon
 * as it is clicked. load runs once when the screen is built and reads the texts, then the flags
 * after BusinessInfo::normaliseFlags.
 */
#include "admin/screens/infoscreen.h"

#include "admin/businessinfo.h"
#include "admin/screens/adminform.h"
#include "shell/appcontext.h"
#include "ui/screenkit.h"
#include "ui/widgets.h"
#include "admin/admintexts.h"
#include "ui/uitexts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Captions for the check boxes in area order: index i labels area i + 1. The loop reads
// BusinessInfo::kAreas of them, so this list needs at least that many entries.
const char *const kFlagCaptions[] = {"ماسٹر ٹيبلز ", "سٹاک داخلہ", "سٹاک خارجہ", "سپلائير اکاؤنٹ", "ٹھيکداراکاؤنٹ", "باقي تمام رپورٹس"};

// Shared setup for the three text boxes: the given font, centred text, a row-high minimum height
// and a wide minimum width.
QLineEdit *textBox(const char *name, const QFont &font, QWidget *parent)
{
    QLineEdit *box = ScreenKit::lineBox(name, parent);
    box->setFont(font);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(ScreenKit::rowHeight(box));
    box->setMinimumWidth(twipsToPx(7000));
    return box;
}
} // namespace

InfoScreen::InfoScreen(AppContext &ctx, QWidget *parent)
    : QWidget(parent)
    , m_ctx(ctx)
{
    setObjectName("frmInfo");
    setWindowTitle(AdminTexts::kInfoTitle);
    makeUrduScreen(this, 12);

    // The frame stands in the middle of the window, however wide it is.
    auto *outer = new QHBoxLayout(this);
    auto *frame = new QFrame(this);
    frame->setObjectName("frmn");
    frame->setFrameShape(QFrame::StyledPanel);
    outer->addStretch();
    outer->addWidget(frame);
    outer->addStretch();
    auto *column = new QVBoxLayout(frame);

    auto *title = new QLabel(AdminTexts::kInfoHeading, frame);
    title->setObjectName("Label1");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(urduFont(18));
    ScreenKit::paint(title);
    title->setMinimumHeight(ScreenKit::rowHeight(title) + 8);
    column->addWidget(title);

    QFont nameFont = urduFont(18);
    nameFont.setBold(true);
    QFont englishFont;
    englishFont.setPointSize(11);
    m_name = textBox("Text1", nameFont, frame);
    m_address = textBox("Text2", urduFont(13), frame);
    m_contact = textBox("Text3", englishFont, frame);
    // The contact box borrows the address box's row height, so its row matches the address row
    // rather than its own English font.
    m_contact->setMinimumHeight(ScreenKit::rowHeight(m_address));

    auto *fields = new QGridLayout;
    // Each row puts the Urdu caption in column 0, the box in column 1 and the English caption in
    // column 2.
    const auto addRow = [&](int row, const char *urdu, const char *english, QLineEdit *box) {
        auto *u = new QLabel(urdu, frame);
        u->setMinimumHeight(ScreenKit::rowHeight(u));
        auto *e = new QLabel(english, frame);
        e->setFont(englishFont);
        fields->addWidget(u, row, 0);
        fields->addWidget(box, row, 1);
        fields->addWidget(e, row, 2);
    };
    addRow(0, AdminTexts::kBusinessNameCaption, "Business Name:", m_name);
    addRow(1, AdminTexts::kBusinessAddressCaption, "Business Address:", m_address);
    addRow(2, AdminTexts::kContactNumbersCaption, "Contact Numbers:", m_contact);
    column->addLayout(fields);

    auto *flags = new QGroupBox("Print Report Heading on", frame);
    flags->setObjectName("Frame1");
    auto *flagGrid = new QGridLayout(flags);
    // The boxes fill a grid three to a row: index i goes to row i / 3, column i % 3. Example: i =
    // 4 lands in row 1, column 1, named Check5.
    for (int i = 0; i < BusinessInfo::kAreas; ++i) {
        auto *box = new QCheckBox(kFlagCaptions[i], flags);
        box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        box->setMinimumHeight(ScreenKit::rowHeight(box));
        flagGrid->addWidget(box, i / 3, i % 3);
        m_flags[i] = box;
        // Areas are numbered from 1, so each lambda captures i + 1 by value, and a click stores
        // that one flag through ScreenKit::on.
        const int area = i + 1;
        ScreenKit::on(m_ctx, box, &QCheckBox::clicked, this, [area](bool on) { BusinessInfo::setFlag(area, on); });
    }
    column->addWidget(flags);

    auto *buttons = new QHBoxLayout;
    auto *saveButton = ScreenKit::button("Command111", UiTexts::kSave, frame);
    auto *clear = ScreenKit::button("Command444", UiTexts::kClear, frame);
    auto *close = ScreenKit::button("Command555", UiTexts::kClose, frame);
    buttons->addStretch();
    for (QPushButton *b : {saveButton, clear, close}) {
        b->setMinimumWidth(twipsToPx(1800));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    column->addLayout(buttons);

    outer->setAlignment(frame, Qt::AlignTop);

    ScreenKit::on(m_ctx, saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Clear empties only the three text boxes; the flags and the stored details stay as they are
    // until Save.
    connect(clear, &QPushButton::clicked, this, [this] {
        m_name->clear();
        m_address->clear();
        m_contact->clear();
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Loading happens once, after every widget exists, because load writes into the text boxes and
    // m_flags.
    ScreenKit::run(m_ctx, [this] { load(); });
    setFocusProxy(m_name);
}

void InfoScreen::load()
{
    const BusinessInfo::Texts texts = BusinessInfo::load();
    m_name->setText(texts.name);
    m_address->setText(texts.address);
    m_contact->setText(texts.contact);
    // normaliseFlags is called before any flag is read into the boxes.
    BusinessInfo::normaliseFlags();
    for (int i = 0; i < BusinessInfo::kAreas; ++i)
        m_flags[i]->setChecked(BusinessInfo::flag(i + 1));
}

void InfoScreen::save()
{
    // The three texts are sent as typed, untrimmed, and the save result goes to ScreenKit::refuse
    // together with this screen.
    ScreenKit::refuse(m_ctx, BusinessInfo::save(m_ctx, {m_name->text(), m_address->text(), m_contact->text()}), this);
}
