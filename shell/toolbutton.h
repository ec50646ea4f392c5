/*
 * Declares the picture-drawn tool button: four pictures held as values and exposed as Qt
 * properties so they can be set by name, plus a pointer to whichever one is on show.
 */
#pragma once

#include <QPixmap>
#include <QToolButton>

// A tool button drawn from pictures; its menu opens on a click (no drop-down arrow).
class KivToolButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QPixmap BgNormal READ bgNormal WRITE setBgNormal)
    Q_PROPERTY(QPixmap BgFocus READ bgFocus WRITE setBgFocus)
    Q_PROPERTY(QPixmap BgPress READ bgPress WRITE setBgPress)
    Q_PROPERTY(QPixmap BgDisabled READ bgDisabled WRITE setBgDisabled)

public:
    explicit KivToolButton(QWidget* parent = nullptr);

    QPixmap bgNormal() const { return m_normal; }
    QPixmap bgFocus() const { return m_focus; }
    QPixmap bgPress() const { return m_press; }
    QPixmap bgDisabled() const { return m_disabled; }
    void setBgNormal(const QPixmap& p);
    // Unlike setBgNormal these do not repaint; a new picture appears once the state that uses it
    // is entered.
    void setBgFocus(const QPixmap& p) { m_focus = p; }
    void setBgPress(const QPixmap& p) { m_press = p; }
    void setBgDisabled(const QPixmap& p) { m_disabled = p; }

    // Points into this object, so it stays valid only as long as the button does.
    const QPixmap* currentPixmap() const { return m_current; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicture(const QPixmap* pixmap);

    QPixmap m_normal, m_focus, m_press, m_disabled;
    // Always the address of one of the four members above, never a separate copy.
    const QPixmap* m_current;
};
