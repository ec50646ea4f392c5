/*
 * Builds the startup splash and closes it when the application model reports that the main window
 * was requested. The window is fixed at 510×320 and centred on the primary screen, and its SKIP
 * button stays hidden until a precise single timer of skipDelay ms shows it. Pressing SKIP asks
 * the controller for the main window and notifies the model. update() then stops the timer, closes
 * the splash and detaches entry 1 from the model.
 */
#include "app/splashscreen.h"

#include "link/communicationcontroller.h"
#include "model/appmodel.h"
#include "shell/pushbutton.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

KivSplashScreen::KivSplashScreen(KivCommunicationController* controller, const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags), m_controller(controller)
{
    setObjectName(QStringLiteral("KivSplashScreen"));
    setFixedSize(510, 320);
    setWindowTitle(tr("ZOR ONE"));
    setStyleSheet(QStringLiteral("#KivSplashScreen { background-image: url(:/background/Resources/splash_background.png); }"));

    m_skip = new KivPushButton(this);
    m_skip->setObjectName(QStringLiteral("pushButton_SKIP"));
    m_skip->setGeometry(380, 210, 91, 23);
    const QPixmap normal(QStringLiteral(":/background/Resources/skip_normal.png"));
    // The focus picture is used for the second state; the normal picture fills the other four.
    m_skip->setPictures(normal, QPixmap(QStringLiteral(":/background/Resources/skip_focus.png")), normal, normal, normal);
    m_skip->setCursor(Qt::PointingHandCursor);
    m_skip->hide();

    connect(m_skip, &QPushButton::clicked, this, &KivSplashScreen::slotSkipClick);
    connect(&m_timer, &QTimer::timeout, this, &KivSplashScreen::slotDelayTimeout);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        // Centres within the available area's size. For example, with an area of 1920×1040 the
        // window moves to 960−255 = 705 and 520−160 = 360.
        move(desktop.width() / 2 - width() / 2, desktop.height() / 2 - height() / 2);
    }
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.start(skipDelay);
}

void KivSplashScreen::slotSkipClick(bool)
{
    // Without a controller, SKIP does nothing, and the splash waits for update().
    if (!m_controller)
        return;
    m_controller->requestMainWindow();
    m_controller->appModel()->notify({1, 2});
}

void KivSplashScreen::slotDelayTimeout()
{
    m_skip->show();
}

void KivSplashScreen::handleMessage(const QString& message)
{
    QMessageBox box(QMessageBox::Information, QString(), message, QMessageBox::Ok, this);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

void KivSplashScreen::update(KivMVC::KivModel* model)
{
    auto* m = dynamic_cast<KivAppModel*>(model);
    // Other models, and notifications sent before the main window is requested, leave the splash
    // open.
    if (!m || !m->mainWindowRequested)
        return;
    m_timer.stop();
    close();
    m->detach(1);
}
