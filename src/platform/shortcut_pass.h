#pragma once
// A text box claims some key combinations for itself (Ctrl+E moves to the end
// of the line on some platforms). The window's menu shortcuts must work
// whatever has the focus, so the box gives up its claim on those keys.

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

class ShortcutPass : public QObject {
public:
    ShortcutPass(QList<QKeySequence> keys, QObject* parent);
    void watch(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeySequence> m_keys;
};
