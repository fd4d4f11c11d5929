/*
 * Lets the user pick a character from a grid and reports it with its font through symbolChosen().
 * The font box feeds the model, the model fills the grid, and the grid's current cell supplies the
 * code for both the label and the insert. The model's family, not the font box, is the one
 * reported. Inserting leaves the dialog open.
 */
#include "richtext/widgets/SymbolDialog.h"

#include "richtext/SymbolTableModel.h"

#include <QFontComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SymbolDialog::SymbolDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog_Symbol"));
    setWindowTitle(tr("Insert Symbol"));

    auto *fontLabel = new QLabel(tr("&Font:"), this);
    m_fonts = new QFontComboBox(this);
    m_fonts->setEditable(false);
    fontLabel->setBuddy(m_fonts);

    m_model = new SymbolTableModel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setDefaultSectionSize(32);
    m_grid->verticalHeader()->setDefaultSectionSize(32);
    // Width for all columns at 32 pixels plus 24 to spare; height for about eight rows.
    m_grid->setMinimumSize(32 * SymbolTableModel::Columns + 24, 32 * 8);

    m_code = new QLabel(this);
    auto *insert = new QPushButton(tr("&Insert"), this);
    insert->setDefault(true);
    auto *close = new QPushButton(tr("&Close"), this);

    auto *top = new QHBoxLayout;
    top->addWidget(fontLabel);
    top->addWidget(m_fonts, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_code, 1);
    bottom->addWidget(insert);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_fonts, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        m_model->setFontFamily(font.family());
        showCurrent();
    });
    // The selection model belongs to the model set above; another setModel() call would replace it
    // and leave this connection on the old one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &SymbolDialog::showCurrent);
    connect(m_grid, &QTableView::doubleClicked, this, &SymbolDialog::insertCurrent);
    connect(insert, &QPushButton::clicked, this, &SymbolDialog::insertCurrent);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // The box already had its font before the connection was made, so the first fill is done by
    // hand.
    m_model->setFontFamily(m_fonts->currentFont().family());
    showCurrent();
}

void SymbolDialog::setFontFamily(const QString &family)
{
    // May run the font handler at once and give the model the box's family, which is why the
    // comparison comes afterwards.
    m_fonts->setCurrentFont(QFont(family));
    // The box shows the nearest installed family; the grid follows the request.
    if (m_model->fontFamily() != family) {
        m_model->setFontFamily(family);
        showCurrent();
    }
}

QString SymbolDialog::fontFamily() const
{
    return m_model->fontFamily();
}

// Moving to the cell also updates the code label through currentChanged; a missing character
// leaves the current cell alone.
bool SymbolDialog::selectCharacter(char32_t code)
{
    const QModelIndex index = m_model->indexOf(code);
    if (!index.isValid())
        return false;
    m_grid->setCurrentIndex(index);
    return true;
}

char32_t SymbolDialog::currentCharacter() const
{
    return m_model->codeAt(m_grid->currentIndex());
}

void SymbolDialog::insertCurrent()
{
    const char32_t code = currentCharacter();
    // Zero means no character is current, so nothing is reported.
    if (code)
        emit symbolChosen(code, fontFamily());
}

void SymbolDialog::showCurrent()
{
    const char32_t code = currentCharacter();
    // Pads to at least four hex digits and lets longer codes grow: 0xE9 gives "U+00E9", 0x1F600
    // gives "U+1F600".
    m_code->setText(code ? QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper() : QString());
}
