/*
 * Holds the spelling state that editors and spelling commands share, and runs the interactive
 * check. The newest Spelling registers itself in current(), where the static functions look it up,
 * so it must exist before follow() or attach() is called or nothing gets connected. State changes
 * go through announce(), whose signals update the actions, widgets and editors hooked up earlier.
 * check() drives a session over a target and opens the form when the session stops at something.
 */
#include "richtext/widgets/Spelling.h"

#include "core/Dialogs.h"
#include "richtext/DocumentSpellTarget.h"
#include "richtext/SpellCheckSession.h"
#include "richtext/widgets/RichEditor.h"
#include "richtext/widgets/TspellForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTextEdit>

namespace {

QPointer<Spelling> &current()
{
    static QPointer<Spelling> spelling;
    return spelling;
}

} // namespace

Spelling::Spelling(QObject *parent)
    : QObject(parent)
{
    current() = this;
}

Spelling::~Spelling()
{
    // A newer instance may have registered since, and its entry must survive the end of this one.
    if (current() == this)
        current() = nullptr;
}

Spelling *Spelling::instance()
{
    return current();
}

void Spelling::configure(const QString &programDir, const QString &dataDir, const QString &language)
{
    QFile::remove(QDir(programDir).filePath(QStringLiteral("Spell.cfg")));
    m_found = SpellDictionary::available(SpellDictionary::folders(programDir, dataDir));
    m_dictionary.setCustomFile(QDir(dataDir).filePath(QStringLiteral("settings/custom.adu")));
    const int chosen = SpellDictionary::choose(m_found, language);
    // A negative choice skips loading altogether, fallback included.
    if (chosen >= 0 && !m_dictionary.load(m_found[chosen])) {
        // An unreadable choice: any other that loads.
        for (const SpellDictionary::Found &other : std::as_const(m_found)) {
            if (m_dictionary.load(other))
                break;
        }
    }
    announce();
}

bool Spelling::setLanguage(const QString &language)
{
    for (const SpellDictionary::Found &found : std::as_const(m_found)) {
        if (found.language == language) {
            // Taken before load(), because it is the key for finding the previous dictionary again
            // if the new one fails.
            const QString before = m_dictionary.language();
            const bool loaded = m_dictionary.load(found);
            if (!loaded) {
                for (const SpellDictionary::Found &previous : std::as_const(m_found)) {
                    if (previous.language == before)
                        m_dictionary.load(previous);
                }
            }
            announce();
            return loaded;
        }
    }
    return false;
}

void Spelling::setEnabled(bool on)
{
    m_enabled = on;
    announce();
}

void Spelling::setLive(bool on)
{
    m_live = on;
    announce();
}

LiveSpellChecker *Spelling::liveChecker()
{
    return isEnabled() && m_live ? &m_dictionary : nullptr;
}

// Emits on a change of state, not on each call: setLive() while spelling is off changes no pointer
// and stays silent. Switching between two loaded dictionaries is silent too, as the checker is
// &m_dictionary both times.
void Spelling::announce()
{
    const bool enabled = isEnabled();
    if (enabled != m_wasEnabled) {
        // Stored before emitting, so a slot that calls back into this object compares against the
        // new state.
        m_wasEnabled = enabled;
        emit availabilityChanged(enabled);
    }
    LiveSpellChecker *live = liveChecker();
    if (live != m_wasLive) {
        m_wasLive = live;
        emit liveCheckerChanged(live);
    }
}

void Spelling::follow(QAction *action)
{
    Spelling *spelling = instance();
    // The signal reports later changes, so the present state is set by hand; without an instance
    // the action stays disabled.
    action->setEnabled(spelling && spelling->isEnabled());
    if (spelling)
        connect(spelling, &Spelling::availabilityChanged, action, &QAction::setEnabled);
}

void Spelling::follow(QWidget *widget)
{
    Spelling *spelling = instance();
    widget->setEnabled(spelling && spelling->isEnabled());
    if (spelling)
        connect(spelling, &Spelling::availabilityChanged, widget, &QWidget::setEnabled);
}

void Spelling::attach(RichEditor *editor)
{
    Spelling *spelling = instance();
    if (!spelling)
        return;
    editor->setLiveSpellChecker(spelling->liveChecker());
    connect(spelling, &Spelling::liveCheckerChanged, editor, &RichEditor::setLiveSpellChecker);
}

Spelling::Outcome Spelling::check(SpellTarget &target, QWidget *parent, bool completionMessage)
{
    Spelling *spelling = instance();
    if (!spelling || !spelling->isEnabled())
        return Outcome::Unavailable;
    SpellCheckSession session(spelling->m_dictionary, target);
    // A session with nothing to show is finished at once and no form opens.
    bool finished = !session.next();
    if (!finished) {
        TspellForm form(session, parent);
        form.exec();
        // Closing the form early leaves the session short of its end, which counts as cancelled.
        finished = session.atEnd();
    }
    if (!finished)
        return Outcome::Cancelled;
    if (completionMessage)
        Dialogs::information(QStringLiteral("Spelling"), QStringLiteral("The spelling check is complete."));
    return Outcome::Completed;
}

Spelling::Outcome Spelling::checkEditor(QTextEdit *editor, QWidget *parent, bool completionMessage)
{
    if (editor->isReadOnly())
        return Outcome::Unavailable;
    // The callback moves the editor's own cursor to the place being checked and scrolls it into
    // view.
    DocumentSpellTarget target(editor->document(), [editor](const QTextCursor &cursor) {
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
    });
    const Outcome outcome = check(target, parent, completionMessage);
    editor->setFocus();
    return outcome;
}
