#pragma once

#include <QSlider>

// A slider that marks the zero position with a red line on vertical sliders whose range
// includes negative values.
class KivSlider : public QSlider
{
    Q_OBJECT

public:
    explicit KivSlider(QWidget* parent = nullptr) : QSlider(parent) {}

    // Where the zero line is drawn, or -1 when there is none.
    int zeroLineY() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
