/*
 * Paints a QPushButton from five pixmaps instead of the style. m_current points at one of the
 * member pixmaps, and each mouse, enable or check change repoints it through showPicture, which
 * also schedules a repaint. restingPixmap gives the picture for when nothing is happening, while
 * enter, press and release pick the focus, press or checked picture. paintEvent draws the picture
 * at the top left, an optional red change outline, and the caption in the space to the right of
 * the picture.
 */
#include "shell/pushbutton.h"

#include <QMouseEvent>
#include <QPainter>

// m_current points at a member, so it stays valid as long as the button exists and shows later
// reassignments of that member.
KivPushButton::KivPushButton(QWidget* parent) : QPushButton(parent), m_current(&m_normal) {}

void KivPushButton::setBgNormal(const QPixmap& p)
{
    // The pointer is left alone: if the normal picture is showing, the new one appears on this
    // update; otherwise it appears at the next state change.
    m_normal = p;
    update();
}

void KivPushButton::setBgDisabled(const QPixmap& p)
{
    m_disabled = p;
    if (!isEnabled() && !m_disabled.isNull())
        showPicture(&m_disabled);
}

void KivPushButton::setPictures(const QPixmap& normal, const QPixmap& focus, const QPixmap& press,
                                const QPixmap& checked, const QPixmap& disabled)
{
    m_normal = normal;
    m_focus = focus;
    m_press = press;
    m_checked = checked;
    m_disabled = disabled;
    showPicture(restingPixmap());
    // sizeHint is derived from the normal picture, so the layout must be told it may have changed.
    updateGeometry();
}

void KivPushButton::setPictures(const QString& stem, const QString& suffix, const QString& disabledWord)
{
    // For example, stem ":/b/ok" and suffix ".png" give ":/b/ok_normal.png" through
    // ":/b/ok_checked.png", and ":/b/ok_disable.png" with the default word.
    setPictures(QPixmap(stem + QStringLiteral("_normal") + suffix), QPixmap(stem + QStringLiteral("_focus") + suffix),
                QPixmap(stem + QStringLiteral("_press") + suffix), QPixmap(stem + QStringLiteral("_checked") + suffix),
                QPixmap(stem + QLatin1Char('_') + disabledWord + suffix));
}

void KivPushButton::showPicture(const QPixmap* pixmap)
{
    m_current = pixmap;
    update();
}

// What the button shows when nothing happens to it.
const QPixmap* KivPushButton::restingPixmap() const
{
    // A null disabled picture falls back to the checked or normal one, so a disabled button still
    // shows a picture.
    if (!isEnabled() && !m_disabled.isNull())
        return &m_disabled;
    return isChecked() ? &m_checked : &m_normal;
}

void KivPushButton::setCheckedShown(bool checked)
{
    setChecked(checked);
    // setChecked has no effect on a button that is not checkable, so its picture is left as it is.
    if (isCheckable())
        showPicture(restingPixmap());
}

void KivPushButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (isEnabled())
        showPicture(isChecked() ? &m_checked : &m_focus);
}

void KivPushButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (isEnabled())
        showPicture(isChecked() ? &m_checked : &m_normal);
}

void KivPushButton::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (isEnabled())
        showPicture(&m_press);
}

void KivPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    if (!isEnabled())
        return;
    // A checked button keeps its checked picture; otherwise release inside the button shows focus
    // because the pointer still hovers, and release outside shows normal.
    if (isChecked())
        showPicture(&m_checked);
    else
        showPicture(rect().contains(event->position().toPoint()) ? &m_focus : &m_normal);
}

void KivPushButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    // Enabling or disabling resets to the resting picture without looking at hover, so a button
    // enabled under the pointer shows normal until the next enter.
    if (event->type() == QEvent::EnabledChange)
        showPicture(restingPixmap());
}

void KivPushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With no picture, nothing is drawn here, and the outline and the caption both use the whole
    // widget rectangle.
    const bool picture = m_current && !m_current->isNull();
    if (picture)
        p.drawPixmap(0, 0, *m_current);
    // A value that differs from the controller's: a red outline (the change mark of the pages).
    if (property("kivChanged").toBool()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        // The outline follows the picture size and is inset by 1 so the 2-pixel pen stays inside
        // it.
        const QRectF box = picture ? QRectF(QPointF(0, 0), QSizeF(m_current->size())) : QRectF(rect());
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 4, 4);
    }
    if (text().isEmpty())
        return;
    if (!isEnabled())
        p.setPen(palette().color(QPalette::Disabled, QPalette::ButtonText));
    else
        p.setPen(palette().color(QPalette::ButtonText));
    // The caption starts to the right of the picture: a 40-pixel-wide picture in a 100-pixel
    // button gives a text area at x 40, 60 wide, as tall as the picture.
    const QRect area = picture ? QRect(m_current->width(), 0, width() - m_current->width(), m_current->height()) : rect();
    p.drawText(area, Qt::AlignCenter, text());
}

QSize KivPushButton::sizeHint() const
{
    // The caption adds its advance plus 12 pixels of padding: a 32×32 picture with 50-pixel text
    // gives 94 × max(32, font height).
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 12;
    if (m_normal.isNull())
        return QPushButton::sizeHint();
    return QSize(m_normal.width() + textWidth, qMax(m_normal.height(), fontMetrics().height()));
}
