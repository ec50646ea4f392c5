/*
 * Takes the port list in run(); with no enumerator set, the list is empty.
 */
#include "link/createfileloopthread.h"

void KivCreateFileLoopThread::run()
{
    m_ports = m_enumerator ? m_enumerator->ports() : QList<KivPortDescription>();
}
