#pragma once
// The full-size picture window: one entry's two pictures, enlarged, read
// again from disk every second.

#include <QWidget>

class fullopen : public QWidget {
    Q_OBJECT
public:
    // No parent: the window stays open when the main window closes.
    fullopen();
};
