#pragma once

#include <QPixmap>
#include <QPushButton>

// A push button drawn from pictures, one per state, with its caption beside the picture.
class KivPushButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QPixmap BgNormal READ bgNormal WRITE setBgNormal)
    Q_PROPERTY(QPixmap BgFocus READ bgFocus WRITE setBgFocus)
    Q_PROPERTY(QPixmap BgPress READ bgPress WRITE setBgPress)
    Q_PROPERTY(QPixmap BgChecked READ bgChecked WRITE setBgChecked)
    Q_PROPERTY(QPixmap BgDisabled READ bgDisabled WRITE setBgDisabled)

public:
    explicit KivPushButton(QWidget* parent = nullptr);

    QPixmap bgNormal() const { return m_normal; }
    QPixmap bgFocus() const { return m_focus; }
    QPixmap bgPress() const { return m_press; }
    QPixmap bgChecked() const { return m_checked; }
    QPixmap bgDisabled() const { return m_disabled; }
    void setBgNormal(const QPixmap& p);
    void setBgFocus(const QPixmap& p) { m_focus = p; }
    void setBgPress(const QPixmap& p) { m_press = p; }
    void setBgChecked(const QPixmap& p) { m_checked = p; }
    void setBgDisabled(const QPixmap& p);
    // Sets all five pictures at once.
    void setPictures(const QPixmap& normal, const QPixmap& focus, const QPixmap& press, const QPixmap& checked,
                     const QPixmap& disabled);
    // Sets all five pictures from files named stem + "_normal" + suffix and so on.
    void setPictures(const QString& stem, const QString& suffix, const QString& disabledWord = QStringLiteral("disable"));

    // setChecked with the picture following at once.
    void setCheckedShown(bool checked);

    // The picture painted now.
    const QPixmap* currentPixmap() const { return m_current; }
    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicture(const QPixmap* pixmap);
    const QPixmap* restingPixmap() const;

    QPixmap m_normal, m_focus, m_press, m_checked, m_disabled;
    const QPixmap* m_current;
};
