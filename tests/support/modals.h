#pragma once

// Modal windows (file dialogs, the page choice of an import, message boxes) in a test of the
// running program: they block the call that opens them, so a timer acts on them.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace TestSupport {

// Acts on every modal window that opens while it lives (file dialog, page choice, message box),
// once each, and remembers their object names. Whatever `act` leaves open is rejected.
class Modals : public QObject
{
public:
    explicit Modals(std::function<void(QWidget*)> act) : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == m_last)
                return;
            m_last = w;
            seen << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
            if (auto* box = qobject_cast<QMessageBox*>(w))
                messages << box->text();
            m_act(w);
            if (QPointer<QWidget> still = w; still && still->isVisible())
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
        });
        m_timer.start();
    }

    QStringList seen;
    QStringList messages;

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

} // namespace TestSupport
