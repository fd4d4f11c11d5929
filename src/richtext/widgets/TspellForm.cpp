/*
 * Walks the user through a SpellCheckSession one word at a time. The constructor builds the
 * controls and shows the first word. Each answer button then passes its answer to the session and
 * calls showWord(), which displays the word the session stands on next. The session supplies the
 * text, the word and its position, so the dialog keeps no progress of its own. When the session
 * reports its end, showWord() accepts the dialog, while Cancel rejects it.
 */
#include "richtext/widgets/TspellForm.h"

#include "core/Dialogs.h"
#include "richtext/SpellCheckSession.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TspellForm::TspellForm(SpellCheckSession &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_context(new QTextEdit)
    , m_changeTo(new QLineEdit)
    , m_suggestions(new QListWidget)
    , m_change(new QPushButton(QStringLiteral("&Change")))
    , m_changeAll(new QPushButton(QStringLiteral("Change A&ll")))
{
    setObjectName(QStringLiteral("TspellForm"));
    setWindowTitle(QStringLiteral("Spelling"));
    m_context->setObjectName(QStringLiteral("memo_Context"));
    m_context->setReadOnly(true);
    m_context->setMaximumHeight(80);
    m_changeTo->setObjectName(QStringLiteral("edit_ChangeTo"));
    m_suggestions->setObjectName(QStringLiteral("list_Suggestions"));
    m_change->setObjectName(QStringLiteral("button_Change"));
    m_changeAll->setObjectName(QStringLiteral("button_ChangeAll"));
    auto *ignore = new QPushButton(QStringLiteral("&Ignore"));
    ignore->setObjectName(QStringLiteral("button_Ignore"));
    auto *ignoreAll = new QPushButton(QStringLiteral("I&gnore All"));
    ignoreAll->setObjectName(QStringLiteral("button_IgnoreAll"));
    auto *add = new QPushButton(QStringLiteral("&Add"));
    add->setObjectName(QStringLiteral("button_Add"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("button_Cancel"));

    // The widgets above were created without a parent; adding them to a layout installed on the
    // dialog makes the dialog own them.
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Not in Dictionary:")), 0, 0);
    grid->addWidget(m_context, 1, 0, 1, 1);
    grid->addWidget(ignore, 1, 1);
    auto *column = new QVBoxLayout;
    column->addWidget(ignoreAll);
    column->addWidget(add);
    grid->addLayout(column, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Change To:")), 3, 0);
    grid->addWidget(m_changeTo, 4, 0);
    grid->addWidget(m_change, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:")), 5, 0);
    grid->addWidget(m_suggestions, 6, 0, 2, 1);
    grid->addWidget(m_changeAll, 6, 1, Qt::AlignTop);
    grid->addWidget(cancel, 7, 1, Qt::AlignBottom);
    resize(460, 360);

    connect(m_change, &QPushButton::clicked, this, &TspellForm::changeClick);
    connect(m_changeAll, &QPushButton::clicked, this, &TspellForm::changeAllClick);
    connect(ignore, &QPushButton::clicked, this, &TspellForm::ignoreClick);
    connect(ignoreAll, &QPushButton::clicked, this, &TspellForm::ignoreAllClick);
    connect(add, &QPushButton::clicked, this, &TspellForm::addClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, &TspellForm::changeClick);
    // Change and Change All follow the text whether it was typed or came from the list, so a word
    // cannot be replaced with nothing.
    connect(m_changeTo, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_change->setEnabled(!text.isEmpty());
        m_changeAll->setEnabled(!text.isEmpty());
    });
    // Comes after the connections, because filling Change To must already reach the handler that
    // sets the buttons.
    showWord();
}

void TspellForm::showWord()
{
    if (m_session.atEnd()) {
        accept();
        return;
    }
    const QString text = m_session.context();
    const QString word = m_session.word();
    // The text is cut at its raw offsets and each piece is escaped afterwards, since escaping
    // first would shift the positions. In "The qick fox" the start is 4 and the word has 4
    // characters, so the tail begins at 8 and only "qick" turns red.
    m_context->setHtml(text.left(m_session.start()).toHtmlEscaped() + QStringLiteral("<b><font color=\"red\">") + word.toHtmlEscaped()
                       + QStringLiteral("</font></b>") + text.mid(m_session.start() + word.size()).toHtmlEscaped());
    // Clearing the list can also empty Change To through currentTextChanged, so the field is
    // filled after this.
    m_suggestions->clear();
    const QStringList suggestions = m_session.suggestions();
    m_suggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    // Without suggestions the unknown word itself is put in, ready to be edited.
    m_changeTo->setText(suggestions.value(0, word));
    m_change->setDefault(true);
}

void TspellForm::changeClick()
{
    m_session.change(m_changeTo->text());
    showWord();
}

void TspellForm::changeAllClick()
{
    m_session.changeAll(m_changeTo->text());
    showWord();
}

void TspellForm::ignoreClick()
{
    m_session.ignore();
    showWord();
}

void TspellForm::ignoreAllClick()
{
    m_session.ignoreAll();
    showWord();
}

void TspellForm::addClick()
{
    QString error;
    // On failure the dialog stays on the same word, so the user can choose another answer.
    if (!m_session.add(&error)) {
        Dialogs::error(error);
        return;
    }
    showWord();
}
