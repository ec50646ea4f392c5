#pragma once

// Helpers shared by the tests. Frames and payloads are built here independently of the
// program's own codec (QDataStream and plain byte arithmetic), so a test compares the codec
// against a second implementation rather than against itself.

#include "model/appmodel.h"
#include "model/mvc.h"
#include "protocol/ver4factory.h"
#include "protocol/ver4parser.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QPair>

#include <memory>
#include <vector>

namespace TestSupport {

// A payload written field by field, little-endian, floats in single precision.
class Payload
{
public:
    Payload() : m_stream(&m_bytes, QIODevice::WriteOnly)
    {
        m_stream.setByteOrder(QDataStream::LittleEndian);
        m_stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    }
    Payload& u8(quint8 v) { m_stream << v; return *this; }
    Payload& i8(qint8 v) { m_stream << v; return *this; }
    Payload& u16(quint16 v) { m_stream << v; return *this; }
    Payload& i16(qint16 v) { m_stream << v; return *this; }
    Payload& u32(quint32 v) { m_stream << v; return *this; }
    Payload& i32(qint32 v) { m_stream << v; return *this; }
    Payload& f32(float v) { m_stream << v; return *this; }
    Payload& raw(const QByteArray& b) { m_stream.writeRawData(b.constData(), int(b.size())); return *this; }
    QByteArray bytes() const { return m_bytes; }
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

// The four trailer bytes that a complete frame of this size (trailer included, its bytes
// ignored) must end with: 00 00 00 and the exclusive-or of the bytes at offsets 4 to size / 4 + 2.
inline QByteArray checksumTrailer(const QByteArray& frame)
{
    quint8 x = 0;
    for (int i = 4; i <= int(frame.size()) / 4 + 2 && i < int(frame.size()); ++i)
        x ^= quint8(frame[i]);
    return QByteArray(3, 0) + char(x);
}

// A controller frame: header with status word and info area, result byte (unless a log line or
// `withResult` is false), payload, and the checksum trailer.
inline QByteArray controllerFrame(quint16 commandId, const QByteArray& payload, quint8 result = 1,
                                  quint16 status = 0, const QByteArray& info = QByteArray(16, 0),
                                  bool withResult = true)
{
    QByteArray body = withResult ? QByteArray(1, char(result)) + payload : payload;
    const int length = 30 + int(body.size());
    QByteArray f;
    f += QByteArray::fromHex("55AA55AA");
    f += char(length & 0xFF);
    f += char(length >> 8);
    f += char(0);    // tag
    f += char(0x34); // sequence
    f += char(0x12);
    f += char(commandId & 0xFF);
    f += char(commandId >> 8);
    f += char(status & 0xFF);
    f += char(status >> 8);
    f += char(0); // spare
    f += info.left(16).leftJustified(16, '\0');
    f += body;
    f += QByteArray(4, 0);
    f.replace(f.size() - 4, 4, checksumTrailer(f));
    return f;
}

// Every section the program's parser makes of `bytes`, in order.
inline std::vector<std::unique_ptr<KivCommand>> parseFrames(const QByteArray& bytes)
{
    KivVer4Factory factory;
    KivVer4Parser parser;
    parser.setFactory(&factory);
    std::vector<std::unique_ptr<KivCommand>> sections;
    for (KivCommand* c : parser.parse(bytes.constData(), bytes.size()))
        sections.emplace_back(c);
    return sections;
}

// Parses `bytes` and applies every section to the model, as the link does; returns how many.
inline int applyFrames(KivAppModel& model, const QByteArray& bytes)
{
    const auto sections = parseFrames(bytes);
    for (const auto& section : sections)
        section->apply(&model);
    return int(sections.size());
}

// Records every update and markChanged, in order, as (id, kind) with kind 'u' or 'm'.
struct ViewLog
{
    QList<QPair<int, char>> calls;
    QList<int> updates() const
    {
        QList<int> ids;
        for (const auto& c : calls)
            if (c.second == 'u')
                ids << c.first;
        return ids;
    }
};

class RecordingView : public KivMVC::KivView
{
public:
    RecordingView(int id, ViewLog* log) : m_id(id), m_log(log) {}
    void update(KivMVC::KivModel*) override { m_log->calls.append({m_id, 'u'}); }
    void markChanged(KivMVC::KivModel*) override { m_log->calls.append({m_id, 'm'}); }

private:
    int m_id;
    ViewLog* m_log;
};

// Attaches a recording view under every id the program uses (0 to 26).
class RecordingViews
{
public:
    explicit RecordingViews(KivMVC::KivModel& model)
    {
        for (int id = 0; id <= 26; ++id) {
            m_views.push_back(std::make_unique<RecordingView>(id, &log));
            model.attach(id, m_views.back().get());
        }
    }
    ViewLog log;

private:
    std::vector<std::unique_ptr<RecordingView>> m_views;
};

} // namespace TestSupport
