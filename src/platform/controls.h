#pragma once
// Controls placed at fixed geometry from a window's twips table.

#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

template <typename Control>
Control* place(QWidget* parent, const char* name, QRect geometry)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// Text at the top left, as the layouts were drawn.
inline QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* control = place<QLabel>(parent, name, geometry);
    control->setText(caption);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

// No button answers Enter: only a click or its access key presses it.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* control = place<QPushButton>(parent, name, geometry);
    control->setText(caption);
    control->setAutoDefault(false);
    control->setDefault(false);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}
