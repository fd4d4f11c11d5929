#pragma once

#include <QString>

// What the spelling check walks: numbered pieces of text (the paragraphs of a
// document, the cells of a table) that it reads, shows and corrects in place.
class SpellTarget
{
public:
    virtual ~SpellTarget() = default;
    virtual int count() const = 0;
    virtual QString text(int item) const = 0;
    virtual void replace(int item, int start, int length, const QString &with) = 0;
    // Brings the word into view, selected; the table moves its selection to the cell.
    virtual void show(int item, int start, int length) = 0;
};
