/*
 * Builds a static page of labels, links and one button, all in the constructor. The tab keeps no
 * pointers to its widgets and does no work on a click: links go to LinkOpener, and the update
 * button is passed on as a signal for the owner to handle.
 */
#include "shell/AboutTab.h"

#include "core/ProductSite.h"
#include "richtext/LinkOpener.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

AboutTab::AboutTab(const QString &dataDir, QWidget *parent)
    : QWidget(parent)
{
    auto *name = new QLabel(QStringLiteral("<h2>Morvane</h2>"));
    name->setObjectName(QStringLiteral("label_Product"));
    // MORVANE_VERSION has to expand to a string literal, as QStringLiteral accepts nothing else.
    auto *version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(MORVANE_VERSION)));
    version->setObjectName(QStringLiteral("label_Version"));
    auto *tagline = new QLabel(QStringLiteral("The Task Organiser"));

    auto *info = new QGroupBox(QStringLiteral("Program Information"));
    auto *infoLayout = new QVBoxLayout(info);
    // The label shows rich text, so the folder is escaped; a path containing "&" or "<" would
    // otherwise be read as markup.
    auto *text = new QLabel(QStringLiteral("A personal information manager: planner, tasks, diary, notes and finance, "
                                           "with all data kept in plain files in your data folder:<br><b>%1</b>")
                                .arg(dataDir.toHtmlEscaped()));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    infoLayout->addWidget(text);
    const QList<QPair<const char *, const char *>> links = {
        {"Home Page", ProductSite::Home},
        {"E-Mail", ProductSite::Email},
        {"Report A Bug", ProductSite::BugReport},
        {"Make A Suggestion", ProductSite::Suggestions},
    };
    auto *linkRow = new QHBoxLayout;
    for (const auto &[caption, address] : links) {
        // Both values go into one arg() call, which replaces the markers in a single pass. With
        // chained calls, a "%2F" inside an address would be taken for the caption's place.
        auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(address), QLatin1String(caption)));
        // Spaces and hyphens are dropped from the object name: "E-Mail" gives link_EMail and
        // "Report A Bug" gives link_ReportABug.
        link->setObjectName(QStringLiteral("link_") + QString::fromLatin1(caption).remove(QLatin1Char(' ')).remove(QLatin1Char('-')));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // QLabel emits linkActivated only while it is not set to open external links itself, so
        // that property stays at its default.
        connect(link, &QLabel::linkActivated, this, [](const QString &href) { LinkOpener::open(QUrl(href)); });
        linkRow->addWidget(link);
    }
    linkRow->addStretch();
    infoLayout->addLayout(linkRow);

    auto *update = new QPushButton(QStringLiteral("Check for Updates"));
    update->setObjectName(QStringLiteral("button_Update"));
    connect(update, &QPushButton::clicked, this, &AboutTab::checkForUpdatesClicked);
    auto *updateRow = new QHBoxLayout;
    updateRow->addWidget(update);
    updateRow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(tagline);
    layout->addWidget(info);
    layout->addLayout(updateRow);
    layout->addStretch();
}
