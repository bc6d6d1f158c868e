#pragma once
// Texts of a window's boxes and labels held back and shown in one go.
// Setting a text box lays its text out again, a cost a skip walk of up to
// 2,560 visits would pay for every entry it passes over; held, each control
// gets only the last text meant for it, and ends as if it had got them all.

#include <utility>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QString>

class HeldTexts {
public:
    void set(QLineEdit* box, const QString& text) { hold(box, text); }
    void set(QLabel* label, const QString& text) { hold(label, text); }
    // The text held for the control, else the one it shows.
    QString text(const QLineEdit* box) const;
    QString text(const QLabel* label) const;
    // Gives every control its held text, then holds nothing.
    void show();

private:
    void hold(QWidget* control, const QString& text);
    const QString* held(const QWidget* control) const;

    // A handful of controls: a list is quicker to search than any map.
    std::vector<std::pair<QWidget*, QString>> m_texts;
};
