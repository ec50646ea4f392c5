#pragma once

#include "link/portenumerator.h"

#include <QThread>

#include <memory>

// Lists the machine's serial ports off the GUI thread; reports through finished().
class KivCreateFileLoopThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;

    void setEnumerator(std::shared_ptr<KivPortEnumerator> enumerator) { m_enumerator = std::move(enumerator); }
    QList<KivPortDescription> ports() const { return m_ports; }

protected:
    void run() override;

private:
    std::shared_ptr<KivPortEnumerator> m_enumerator;
    QList<KivPortDescription> m_ports;
};
