#include "protocol/sectionlog.h"

#include "model/appmodel.h"

void KivSectionLog::decode(const char* data, quint16 length)
{
    inner()->decode(data, length);
    if (!data || length < 2)
        return;
    m_logCode = quint8(data[0]);
    m_textLength = quint8(data[1]);
    // The text is cut at textLength, at the end of the payload and at the first zero byte.
    const int available = qMin<int>(m_textLength, length - 2);
    const QByteArray raw(data + 2, available);
    const int zero = raw.indexOf('\0');
    m_text = QString::fromLatin1(zero < 0 ? raw : raw.left(zero));
}

QString KivSectionLog::cleaned(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    text.remove(QStringLiteral("\n\n"));
    text.remove(QLatin1Char('\n'));
    return text;
}

void KivSectionLog::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->logText += cleaned(m_text) + QLatin1Char('\n');
    model->logPending = 1;
    inner()->apply(model);
}
