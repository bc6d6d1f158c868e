#pragma once
// Window layouts are given in twips; 15 twips make one logical pixel at 96 dpi.

#include <QPoint>
#include <QRect>
#include <QSize>

constexpr int twips(int value) { return value / 15; }

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

inline QSize twipsSize(int width, int height) { return {twips(width), twips(height)}; }

#include <QFont>

// The twips layouts were drawn for a small, narrow system font; a narrower
// cut of the platform's own font keeps every caption inside its box.
inline QFont layoutFont(QFont font)
{
    font.setPointSizeF(7.5);
    font.setStretch(QFont::SemiCondensed);
    return font;
}
