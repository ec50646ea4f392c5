#pragma once

#include "protocol/command.h"

#include <QList>

#include <array>

// One receiver channel as the controller reports it (a 12-byte record).
struct KivChannelEntry
{
    static constexpr int recordSize = 12;

    quint32 entryWord = 0;
    quint16 channel = 0;
    qint16 value = 0;
    quint8 reverse = 0;
    std::array<quint8, 3> entrySpare{};

    template <typename Io> void wire(Io& io) { io(entryWord)(channel)(value)(reverse)(entrySpare); }
    bool operator==(const KivChannelEntry& o) const
    {
        return entryWord == o.entryWord && channel == o.channel && value == o.value && reverse == o.reverse
            && entrySpare == o.entrySpare;
    }
};

// The live receiver channels: a list of variable length coming in; going out (the system
// check's output reverse) the first entry's channel number and reverse flag.
class KivSectionChannel : public KivDecorator
{
public:
    static constexpr int maxEntries = 20;
    static constexpr quint16 payloadSize = 2;

    KivSectionChannel();
    explicit KivSectionChannel(KivCommand* header);
    KivSectionChannel(const KivSectionChannel& source, KivCommand* header);
    KivSectionChannel& operator=(const KivSectionChannel&) = default;

    // Fails (-1, nothing written) when there is no entry to send.
    int encode(char*& buffer, quint16& length) override;
    void decode(const char* data, quint16 length) override;
    void apply(KivAppModel* model) override;

    void appendEntry(const KivChannelEntry& entry) { entries.append(entry); }

    QList<KivChannelEntry> entries;
};
