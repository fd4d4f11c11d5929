#pragma once

#include <QDialog>

class QPlainTextEdit;
class SpellDictionary;

// "Edit Custom Dictionary": the user's own words, one a line; OK writes them.
class TcustomDictionaryForm final : public QDialog
{
    Q_OBJECT
public:
    TcustomDictionaryForm(SpellDictionary &dictionary, QWidget *parent = nullptr);
    void accept() override;

private:
    SpellDictionary &m_dictionary;
    QPlainTextEdit *m_words;
};
