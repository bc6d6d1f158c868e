#pragma once
// A picture box that keeps what is painted into it: the painting stays until
// it is painted over, also when the window is covered and uncovered.

#include <QFrame>
#include <QImage>

class PictureBox : public QFrame {
    Q_OBJECT
public:
    // A sunken border, like the boxes the layouts were drawn with.
    explicit PictureBox(QWidget* parent = nullptr, bool bordered = true);

    // The box's loaded picture, as a hidden load buffer holds it.
    void setPicture(const QImage& picture) { m_picture = picture; }
    const QImage& picture() const { return m_picture; }

    // Paints a plain copy at the origin inside the border, stretched to `size`
    // whatever the picture's own proportions; any alpha channel is ignored. Given
    // the box's outer size, the strip under the border at the right and bottom is
    // cut off. A null picture paints plain white.
    void paintPicture(const QImage& picture, QSize size);

    // What the box shows inside its border.
    const QImage& canvas() const { return m_canvas; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void fitCanvas();

    QImage m_picture;
    QImage m_canvas;
};
