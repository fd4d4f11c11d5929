/*
 * Turns the formatting at the caret into what a toolbar displays, without keeping any state. Font,
 * colour, flags and bullets are treated alike for both sets; numbers, alignment and the size
 * buttons depend on the set.
 */
#include "richtext/RichTextSync.h"

RichTextSync::View RichTextSync::view(const RichTextCommands::State &state, Set set)
{
    using Alignment = RichTextCommands::Alignment;
    using Numbering = RichTextCommands::Numbering;

    View v;
    v.fontName = state.fontName;
    v.pointSize = state.pointSize;
    v.color = state.color.isValid() ? state.color : QColor(Qt::black);
    v.bold = state.bold;
    v.italic = state.italic;
    v.underline = state.underline;
    v.strikeOut = state.strikeOut;
    v.bullets = state.numbering == Numbering::Bullet;
    if (set == Set::Page) {
        v.numbers = RichTextCommands::isNumbered(state.numbering);
        v.alignment = state.alignment;
    } else {
        v.numbers = state.numbering == Numbering::Arabic;
        // The dialog set has no Justify button; Center stands for it.
        v.alignment = state.alignment == Alignment::Justify ? Alignment::Center : state.alignment;
        // At 72 points only decreasing remains, at 5 only increasing. The page set skips this and
        // keeps both defaults of true.
        v.canIncrease = state.pointSize < RichTextCommands::MaximumSize;
        v.canDecrease = state.pointSize > RichTextCommands::MinimumSize;
    }
    return v;
}
