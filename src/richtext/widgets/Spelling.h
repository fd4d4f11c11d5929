#pragma once

#include "richtext/SpellDictionary.h"

#include <QObject>
#include <QPointer>

class QAction;
class QTextEdit;
class RichEditor;
class SpellTarget;

// The window's one spell checker: the dictionary, whether spelling is on, and
// whether editors underline as the user types. The main window makes it before
// anything else; editors and spelling commands find it with instance().
class Spelling final : public QObject
{
    Q_OBJECT
public:
    explicit Spelling(QObject *parent = nullptr);
    ~Spelling() override;
    static Spelling *instance();

    // Finds the dictionaries, loads the one for `language` (empty: the locale's)
    // and reads the custom words; deletes the old checker's "Spell.cfg" beside the program.
    void configure(const QString &programDir, const QString &dataDir, const QString &language);
    // Loads another of the dictionaries found; false when it cannot be read.
    bool setLanguage(const QString &language);
    const QList<SpellDictionary::Found> &found() const { return m_found; }
    bool dictionaryFound() const { return m_dictionary.isReady(); }
    SpellDictionary &dictionary() { return m_dictionary; }

    void setEnabled(bool on); // "Enable Spell Checking"
    void setLive(bool on);    // "Enable Contextual Spell Checking"
    bool isEnabled() const { return m_enabled && m_dictionary.isReady(); }
    LiveSpellChecker *liveChecker();

    // Keeps a spelling command enabled only while spelling is available.
    static void follow(QAction *action);
    static void follow(QWidget *widget);
    // The editor underlines while live checking is on.
    static void attach(RichEditor *editor);

    enum class Outcome { Unavailable, Completed, Cancelled };
    // The interactive check with its dialog; the completion message unless cancelled
    // (and unless `completionMessage` is false).
    static Outcome check(SpellTarget &target, QWidget *parent, bool completionMessage = true);
    static Outcome checkEditor(QTextEdit *editor, QWidget *parent, bool completionMessage = true);

signals:
    void availabilityChanged(bool enabled);
    void liveCheckerChanged(LiveSpellChecker *checker);

private:
    void announce();

    SpellDictionary m_dictionary;
    QList<SpellDictionary::Found> m_found;
    bool m_enabled = true;
    bool m_live = true;
    bool m_wasEnabled = false;
    LiveSpellChecker *m_wasLive = nullptr;
};
