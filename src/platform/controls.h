#pragma once
// Controls placed at fixed geometry from a window's twips table.

#include <limits>

#include <QLabel>
#include <QLineEdit>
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

// No box limits its text: Qt's own ceiling of 32,767 characters would cut a paste.
inline QLineEdit* textBox(QWidget* parent, const char* name, QRect geometry)
{
    auto* box = place<QLineEdit>(parent, name, geometry);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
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
