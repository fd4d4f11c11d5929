#pragma once

#include "richtext/SpellTarget.h"

#include <functional>

class QTextDocument;
class QTextCursor;

// A rich-text document's paragraphs. Corrections keep the formatting of the
// word they replace and are one undo step each.
class DocumentSpellTarget final : public SpellTarget
{
public:
    // `select` moves the editor's selection (nullptr: nothing is shown).
    DocumentSpellTarget(QTextDocument *document, std::function<void(const QTextCursor &)> select = {});

    int count() const override;
    QString text(int item) const override;
    void replace(int item, int start, int length, const QString &with) override;
    void show(int item, int start, int length) override;

private:
    QTextCursor cursor(int item, int start, int length) const;

    QTextDocument *m_document;
    std::function<void(const QTextCursor &)> m_select;
};
