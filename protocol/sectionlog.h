#pragma once

#include "protocol/command.h"

#include <QString>

// One line of the controller's log (frame 0x222); it is never wrapped in a result.
class KivSectionLog : public KivDecorator
{
public:
    explicit KivSectionLog(KivCommand* header) : KivDecorator(header) {}

    int encode(char*&, quint16&) override { return -1; } // only the controller sends log lines
    void decode(const char* data, quint16 length) override;
    void apply(KivAppModel* model) override;

    quint8 logCode() const { return m_logCode; }
    void setLogCode(quint8 v) { m_logCode = v; }
    quint8 textLength() const { return m_textLength; }
    void setTextLength(quint8 v) { m_textLength = v; }
    QString text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }

    // The text as it goes into the run log: line breaks removed.
    static QString cleaned(QString text);

private:
    quint8 m_logCode = 0;
    quint8 m_textLength = 0;
    QString m_text;
};
