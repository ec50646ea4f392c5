#pragma once

#include "shell/animationwidget.h"

class QLabel;
class KivPushButton;

// One entry of the navigation menu: a picture button with its caption and a highlight flag.
class KivFormMenuButton : public KivAnimationWidget
{
    Q_OBJECT

public:
    KivFormMenuButton(const QString& caption, const QPixmap& pixmap);

    void update(KivMVC::KivModel*) override {}
    void markChanged(KivMVC::KivModel*) override {}

    void highlight();
    void unhighlight();
    bool isHighlighted() const;

    KivPushButton* button() const { return m_button; }
    QString caption() const;

private:
    QLabel* m_flag;
    KivPushButton* m_button;
    QLabel* m_caption;
};
