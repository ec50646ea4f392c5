/*
 * Draws the button from one of four pictures, switching a pointer between them as the mouse
 * enters, presses, releases or leaves, or as the enabled state changes, and paints the button text
 * centred on top.
 */
#include "shell/toolbutton.h"

#include <QEvent>
#include <QPainter>

// Starts on the normal picture, which is why setting a new normal picture repaints at once.
KivToolButton::KivToolButton(QWidget* parent) : QToolButton(parent), m_current(&m_normal) {}

void KivToolButton::setBgNormal(const QPixmap& p)
{
    m_normal = p;
    update();
}

void KivToolButton::showPicture(const QPixmap* pixmap)
{
    m_current = pixmap;
    update();
}

void KivToolButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    showPicture(&m_focus);
}

void KivToolButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    showPicture(&m_normal);
}

void KivToolButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    showPicture(&m_press);
}

void KivToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    // After a release the pointer is taken to be still over the button, so the focus picture
    // returns.
    showPicture(&m_focus);
}

void KivToolButton::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        showPicture(isEnabled() ? &m_normal : &m_disabled);
}

// The base class painter is not called, so only the picture and the text appear; the text takes
// the palette's disabled colour while the button is disabled.
void KivToolButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_current && !m_current->isNull())
        p.drawPixmap(0, 0, *m_current);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect(), Qt::AlignCenter, text());
}
