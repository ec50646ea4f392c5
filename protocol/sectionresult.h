#pragma once

#include "protocol/command.h"

// A received reply: its first payload byte is the controller's verdict on the command; the rest
// belongs to the wrapped section (or to nothing, for a bare header).
class KivSectionResult : public KivDecorator
{
public:
    explicit KivSectionResult(KivCommand* inner) : KivDecorator(inner) {}

    void writeTo(QDataStream& stream) override;
    void readFrom(QDataStream& stream) override;
    int encode(char*&, quint16&) override { return -1; } // replies are never sent
    void decode(const char* data, quint16 length) override;
    void apply(KivAppModel* model) override;

    quint8 result() const { return m_result; }
    void setResult(quint8 v) { m_result = v; }

private:
    quint8 m_result = 0;
};
