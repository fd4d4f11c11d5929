#pragma once

#include <QIcon>

// Formatting icons: the desktop theme's where it has them, drawn ones otherwise.
class RichTextIcons final
{
public:
    RichTextIcons() = delete;

    enum class Icon { Bold, Italic, Underline, StrikeOut, Grow, Shrink, Bullets, Numbers,
                      Left, Center, Right, Justify, Spelling, Superscript, Subscript,
                      LevelDown, LevelUp, Table, Picture };

    static QIcon icon(Icon which);
};
