/*
 * Keeps pending texts in a list with one entry per control, so a later text replaces the earlier
 * one, and a reader gets the pending text before the displayed one.
 */
#include "main_window/held_texts.h"

void HeldTexts::hold(QWidget* control, const QString& text)
{
    for (auto& [heldControl, heldText] : m_texts) {
        if (heldControl == control) {
            heldText = text;
            return;
        }
    }
    m_texts.emplace_back(control, text);
}

const QString* HeldTexts::held(const QWidget* control) const
{
    for (const auto& [heldControl, heldText] : m_texts) {
        if (heldControl == control)
            return &heldText;
    }
    return nullptr;
}

QString HeldTexts::text(const QLineEdit* box) const
{
    const QString* text = held(box);
    return text ? *text : box->text();
}

QString HeldTexts::text(const QLabel* label) const
{
    const QString* text = held(label);
    return text ? *text : label->text();
}

void HeldTexts::show()
{
    for (const auto& [control, text] : m_texts) {
        // Only the two set overloads add controls, so one that is not a QLineEdit must be a
        // QLabel.
        if (auto* box = qobject_cast<QLineEdit*>(control))
            box->setText(text);
        else
            static_cast<QLabel*>(control)->setText(text);
    }
    m_texts.clear();
}
