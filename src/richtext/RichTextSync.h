#pragma once

#include "richtext/RichTextCommands.h"

// What a formatting toolbar shows for the formatting at the caret. The page
// set (notes, diary) and the dialog set (task and event comments) differ in
// which list and alignment buttons they show down and in the size buttons.
class RichTextSync final
{
public:
    RichTextSync() = delete;

    enum class Set { Page, Dialog };

    struct View {
        QString fontName;
        int pointSize = 0;
        QColor color; // black for the automatic colour
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        bool bullets = false;
        bool numbers = false;
        RichTextCommands::Alignment alignment = RichTextCommands::Alignment::Left; // the one button down
        bool canIncrease = true;
        bool canDecrease = true;
    };

    static View view(const RichTextCommands::State &state, Set set);
};
