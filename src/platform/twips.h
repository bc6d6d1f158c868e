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
