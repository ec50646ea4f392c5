#include "sections/channel.h"

#include "model/appmodel.h"
#include "protocol/sectionheader.h"

KivSectionChannel::KivSectionChannel() : KivDecorator(new KivSectionHeader) {}

KivSectionChannel::KivSectionChannel(KivCommand* header) : KivDecorator(header ? header : new KivSectionHeader) {}

KivSectionChannel::KivSectionChannel(const KivSectionChannel& source, KivCommand* header)
    : KivSectionChannel(header)
{
    *this = source;
}

int KivSectionChannel::encode(char*& buffer, quint16& length)
{
    if (entries.isEmpty())
        return -1;
    const KivChannelEntry& first = entries.first();
    return encodeFrame(buffer, length, payloadSize,
                       [&first](KivLeWriter& w) { w(quint8(first.channel & 0xFF))(first.reverse); });
}

// Payload: byteCount (u32), entryCount (u32), then entryCount records of byteCount / entryCount
// bytes each. Both counts come from the controller and are bounded here: at most 20 records,
// and only records that start inside the payload, read no further than its end. The record size
// comes from the count the controller declared, so a longer list still yields its first 20
// records intact rather than 20 records read at the wrong stride.
void KivSectionChannel::decode(const char* data, quint16 length)
{
    entries.clear();
    KivLeReader counts(data, length);
    quint32 byteCount = 0;
    quint32 entryCount = 0;
    counts(byteCount)(entryCount);
    const quint64 recordSize = (byteCount && entryCount) ? byteCount / entryCount : 0;
    if (entryCount > quint32(maxEntries))
        entryCount = maxEntries;
    entries.reserve(qsizetype(entryCount));

    quint64 offset = 8;
    for (quint32 i = 0; i < entryCount; ++i) {
        if (offset >= length)
            continue;
        const quint64 take = qMin<quint64>(qMin<quint64>(recordSize, KivChannelEntry::recordSize), length - offset);
        KivChannelEntry entry;
        KivLeReader reader(data + offset, qint64(take));
        entry.wire(reader);
        entries.append(entry);
        offset += recordSize;
    }
}

void KivSectionChannel::apply(KivAppModel* model)
{
    if (!model)
        return;
    model->channel.entries = entries;
    model->channelFlagA = 1;
    model->channelFlagB = 1;
    model->notify({8, 20, 25});
    inner()->apply(model);
}
