#pragma once

#include <QList>

class KivCommand;
class KivCommandFactory;

// Turns received bytes into sections.
class KivParser
{
public:
    virtual ~KivParser() = default;
    // The sections of every complete frame in the chunk, in order; the caller owns them.
    virtual QList<KivCommand*> parse(const char* data, qint64 size) = 0;
    void setFactory(KivCommandFactory* factory) { m_factory = factory; }
    KivCommandFactory* factory() const { return m_factory; }

private:
    KivCommandFactory* m_factory = nullptr; // not owned
};
