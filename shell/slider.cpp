#include "shell/slider.h"

#include <QPainter>

#include <cstdlib>

int KivSlider::zeroLineY() const
{
    if (orientation() != Qt::Vertical || minimum() >= 0)
        return -1;
    const int range = std::abs(minimum()) + maximum();
    if (range <= 0)
        return -1;
    // The zero mark sits where the handle stands at 0: measured from the top, that is the part
    // of the range above zero (the maximum) unless the slider is drawn upside down.
    const float scale = float(height()) / float(range);
    const int above = invertedAppearance() ? std::abs(minimum()) : maximum();
    return int(float(above) * scale);
}

void KivSlider::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    const int y = zeroLineY();
    if (y < 0)
        return;
    QPainter p(this);
    p.setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(0, y, width(), y);
}
