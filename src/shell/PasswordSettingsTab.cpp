/*
 * Builds the password options and decides when a typed password is stored. Each change of the text
 * restarts a timer, whose timeout hands the text to the guard; leaving the field or pressing Enter
 * goes through flush(), which stores pending text at once and then lets the encryption switch
 * settle. Enabling has two layers: setUnlocked() locks the whole protection group, and
 * applyRules() greys single controls inside it and the component boxes. applyLoaded() is to be
 * called once the options are read.
 */
#include "shell/PasswordSettingsTab.h"

#include "core/OptionKeys.h"
#include "core/Options.h"
#include "core/PasswordGuard.h"
#include "shell/EncryptionSwitch.h"
#include "ui/widgets/OptionBinder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hashing takes a noticeable moment: done once typing pauses, not per keystroke.
constexpr int kStoreDelayMs = 400;

} // namespace

// The encryption switch is given m_password, so that member must stay declared before
// m_encryption: members are initialised in the order of declaration.
PasswordSettingsTab::PasswordSettingsTab(QWidget *tab, const QList<Protectable> &components, Options &options,
                                         OptionBinder &binder, PasswordGuard &guard, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_guard(guard)
    , m_components(components)
    , m_protection(new QGroupBox(QStringLiteral("Password Protection")))
    , m_enabled(new QCheckBox(QStringLiteral("Enable Password Protection")))
    , m_password(new QLineEdit)
    , m_entire(new QRadioButton(QStringLiteral("Entire Program")))
    , m_selected(new QRadioButton(QStringLiteral("Selected Components")))
    , m_once(new QCheckBox(QStringLiteral("Only Prompt Once Per Session")))
    , m_store(new QTimer(this))
    , m_encryption(new EncryptionSwitch(m_password, guard, this))
{
    m_protection->setObjectName(QStringLiteral("group_PasswordProtection"));
    m_enabled->setObjectName(QStringLiteral("option_PasswordEnabled"));
    m_password->setObjectName(QStringLiteral("edit_PasswordBox"));
    m_password->setEchoMode(QLineEdit::Password);
    m_entire->setObjectName(QStringLiteral("option_EntireProgram"));
    m_selected->setObjectName(QStringLiteral("option_SelectedComponents"));
    m_once->setObjectName(QStringLiteral("option_PromptOnce"));
    binder.bindCheck(m_enabled, Opt::PasswordsEnabled);
    binder.bindCheck(m_once, Opt::PasswordsSingle);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Password:"), m_password);
    auto *protection = new QVBoxLayout(m_protection);
    protection->addWidget(m_enabled);
    protection->addLayout(form);
    protection->addWidget(m_encryption->box());
    protection->addWidget(m_encryption->note());
    protection->addWidget(m_entire);
    protection->addWidget(m_selected);
    protection->addWidget(m_once);

    auto *chosen = new QGroupBox(QStringLiteral("Protected Components"));
    chosen->setObjectName(QStringLiteral("group_ProtectedComponents"));
    auto *boxes = new QVBoxLayout(chosen);
    // Appends one box per component in the same order; applyRules() pairs m_boxes[i] with
    // m_components[i] by index.
    for (const Protectable &component : std::as_const(m_components)) {
        auto *box = new QCheckBox(component.caption);
        box->setObjectName(QStringLiteral("option_Protect") + component.caption);
        boxes->addWidget(box);
        binder.bindCheck(box, component.protectKey);
        m_boxes.append(box);
    }

    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(m_protection);
    layout->addWidget(chosen);
    layout->addStretch();
    // Starts locked. A disabled group keeps its children disabled whatever applyRules() sets on
    // them, and their own settings show again once it is unlocked.
    setUnlocked(false);

    m_store->setSingleShot(true);
    m_store->setInterval(kStoreDelayMs);
    connect(m_store, &QTimer::timeout, this, [this] { m_guard.storePassword(m_password->text()); });
    // start() on a running timer begins the wait anew: changes at 0, 300 and 600 ms lead to one
    // store at 1000 ms. The overload without arguments is picked, as the signal's text is no
    // interval.
    connect(m_password, &QLineEdit::textChanged, m_store, qOverload<>(&QTimer::start));
    // A new password takes effect on the data once it is typed, not at every pause.
    connect(m_password, &QLineEdit::editingFinished, this, &PasswordSettingsTab::flush);
    connect(m_enabled, &QAbstractButton::toggled, this, &PasswordSettingsTab::applyRules);
    // One connection covers both radio buttons: they share a parent and exclude each other, so
    // choosing "Entire Program" unchecks this one and stores mode 0.
    connect(m_selected, &QAbstractButton::toggled, this, [this](bool selected) {
        m_options.setValue(Opt::PasswordsMode, selected ? 1 : 0);
        applyRules();
    });
}

// Mode 0 checks "Entire Program", any other value "Selected Components". applyRules() is called
// outright because checking "Entire Program" on a fresh page does not toggle m_selected, so its
// handler would not run.
void PasswordSettingsTab::applyLoaded()
{
    (m_options.intValue(Opt::PasswordsMode) == 0 ? m_entire : m_selected)->setChecked(true);
    m_encryption->applyLoaded();
    applyRules();
}

void PasswordSettingsTab::setUnlocked(bool unlocked)
{
    m_protection->setEnabled(unlocked);
}

// A running timer means text not yet stored. It is stopped first so that the same text is not
// stored again at the timeout. settle() comes after the store, and also runs when nothing was
// pending.
void PasswordSettingsTab::flush()
{
    if (m_store->isActive()) {
        m_store->stop();
        m_guard.storePassword(m_password->text());
    }
    m_encryption->settle();
}

void PasswordSettingsTab::setBeforeSwitch(std::function<void()> wait)
{
    m_encryption->setBeforeSwitch(std::move(wait));
}

// A component's box is usable when protection is on, "Selected Components" is chosen and its
// module is on; an empty section skips the module test. Disabling leaves the check mark alone, so
// a choice survives its module being switched off and on. The protection state is read from the
// widgets, but the modules from the options, which must be up to date by then.
void PasswordSettingsTab::applyRules()
{
    const bool on = m_enabled->isChecked();
    for (QWidget *control : {static_cast<QWidget *>(m_password), static_cast<QWidget *>(m_encryption->box()), static_cast<QWidget *>(m_entire),
                             static_cast<QWidget *>(m_selected), static_cast<QWidget *>(m_once)})
        control->setEnabled(on);
    const bool choosing = on && m_selected->isChecked();
    for (int i = 0; i < m_boxes.size(); ++i) {
        const OptionKey &module = m_components[i].moduleKey;
        m_boxes[i]->setEnabled(choosing && (module.section.empty() || m_options.boolValue(module)));
    }
}
