#pragma once

#include "model/mvc.h"

#include <QSplashScreen>
#include <QTimer>

class KivCommunicationController;
class KivPushButton;

// Shown while the program looks for the controller. Closes itself when the controller first
// answers or the user presses SKIP, which appears after two seconds.
class KivSplashScreen : public QSplashScreen, public KivMVC::KivView
{
    Q_OBJECT

public:
    static constexpr int skipDelay = 2000;

    KivSplashScreen(KivCommunicationController* controller, const QPixmap& pixmap, Qt::WindowFlags flags = {});

    void update(KivMVC::KivModel* model) override;
    void markChanged(KivMVC::KivModel*) override {}

    KivPushButton* skipButton() const { return m_skip; }

protected:
    void mousePressEvent(QMouseEvent*) override {} // a click on the picture does nothing

private slots:
    void slotSkipClick(bool checked);
    void slotDelayTimeout();
    void handleMessage(const QString& message);

private:
    KivCommunicationController* m_controller;
    QTimer m_timer;
    KivPushButton* m_skip;
};
