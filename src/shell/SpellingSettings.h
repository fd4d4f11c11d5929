#pragma once

#include <QWidget>

class OptionBinder;
class Options;
class QCheckBox;
class QPushButton;
class Spelling;

// The spelling options of the General tab: "Enable Spell Checking", the
// dictionary's language and the custom dictionary's editor. Without any
// dictionary all of it stays disabled.
class SpellingSettings final : public QWidget
{
    Q_OBJECT
public:
    SpellingSettings(Options &options, OptionBinder &binder, Spelling &spelling, QWidget *parent = nullptr);

    // Follows the dictionaries found and the option.
    void refresh();
    void spellingOptionsClick();
    void editCustomDictionaryClick();

private:
    Options &m_options;
    Spelling &m_spelling;
    QCheckBox *m_enable;
    QPushButton *m_languages;
    QPushButton *m_custom;
};
