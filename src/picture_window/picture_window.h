#pragma once
// The full-size picture window: one entry's two pictures, enlarged, read
// again from disk every second.

#include <QString>
#include <QWidget>

class PictureBox;
class QLabel;
class QTimer;

class fullopen : public QWidget {
    Q_OBJECT
public:
    // No parent: the window stays open when the main window closes. Both
    // paths start empty; the pictures are first painted when it is shown.
    fullopen();

    // The main window hands over one path at a time; the other keeps its value.
    void setDestinationPath(const QString& path) { m_destinationPath = path; }
    void setLocationPath(const QString& path) { m_locationPath = path; }
    const QString& destinationPath() const { return m_destinationPath; }
    const QString& locationPath() const { return m_locationPath; }

    // Reads both files again and paints them, as every tick does; a path that
    // names no loadable bitmap paints its box plain white.
    void repaintPictures();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();

    PictureBox* fullpic = nullptr;
    PictureBox* fullpic1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    PictureBox* testp = nullptr;
    PictureBox* testp1 = nullptr;
    QTimer* Timer1 = nullptr;

    QString m_destinationPath;
    QString m_locationPath;
    // The first showing paints before the window appears; later showings only
    // bring it to the front and leave the painting to the timer.
    bool m_loaded = false;
};
