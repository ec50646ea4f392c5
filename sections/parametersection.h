#pragma once

#include "sections/convert.h"

#include "protocol/command.h"
#include "protocol/sectionheader.h"

#include <QDataStream>

#include <array>
#include <type_traits>

// Writes a section's record of the settings file: the stream's own big-endian encoding, every
// single-precision value as an 8-byte double.
class KivRecordWriter
{
public:
    explicit KivRecordWriter(QDataStream& stream) : m_stream(stream) {}

    template <typename T>
    KivRecordWriter& operator()(const T& value)
    {
        if constexpr (std::is_same_v<T, float>)
            m_stream << double(value);
        else
            m_stream << value;
        return *this;
    }

    template <typename T, size_t N>
    KivRecordWriter& operator()(const std::array<T, N>& values)
    {
        for (const T& v : values)
            (*this)(v);
        return *this;
    }

    // Words that carry nothing.
    KivRecordWriter& filler(int words)
    {
        for (int i = 0; i < words; ++i)
            m_stream << quint16(0);
        return *this;
    }

private:
    QDataStream& m_stream;
};

// Reads a record written by KivRecordWriter. Past the end of the data the stream yields zeros.
class KivRecordReader
{
public:
    explicit KivRecordReader(QDataStream& stream) : m_stream(stream) {}

    template <typename T>
    KivRecordReader& operator()(T& value)
    {
        if constexpr (std::is_same_v<T, float>) {
            double d = 0;
            m_stream >> d;
            value = KivConvert::toFloat(d); // a file from elsewhere may hold any double
        } else {
            m_stream >> value;
        }
        return *this;
    }

    template <typename T, size_t N>
    KivRecordReader& operator()(std::array<T, N>& values)
    {
        for (T& v : values)
            (*this)(v);
        return *this;
    }

    KivRecordReader& filler(int words)
    {
        quint16 ignored;
        for (int i = 0; i < words; ++i)
            m_stream >> ignored;
        return *this;
    }

private:
    QDataStream& m_stream;
};

// What every fixed-size parameter section shares. The derived class lists its fields once in
// wire order (`wire`) and, when it belongs in the settings file, once in file order (`record`);
// this base turns those lists into encode/decode and writeTo/readFrom.
template <class Derived>
class KivParameterSection : public KivDecorator
{
public:
    int encode(char*& buffer, quint16& length) override
    {
        return encodeFrame(buffer, length, Derived::payloadSize, [this](KivLeWriter& w) { self().wire(w); });
    }

    void decode(const char* data, quint16 length) override
    {
        KivLeReader reader(data, length);
        self().wire(reader);
    }

    void writeTo(QDataStream& stream) override
    {
        if constexpr (Derived::inSettingsFile) {
            KivRecordWriter writer(stream);
            self().record(writer);
        } else {
            KivDecorator::writeTo(stream);
        }
    }

    void readFrom(QDataStream& stream) override
    {
        if constexpr (Derived::inSettingsFile) {
            KivRecordReader reader(stream);
            self().record(reader);
        } else {
            KivDecorator::readFrom(stream);
        }
    }

    // Every field in wire order, for code that treats all of a section's values alike (a
    // visitor with the reader's call shape: `visitor(field)` returning the visitor).
    template <typename Visitor>
    void visitFields(Visitor& visitor)
    {
        self().wire(visitor);
    }

protected:
    KivParameterSection() : KivDecorator(new KivSectionHeader) {}
    explicit KivParameterSection(KivCommand* header) : KivDecorator(header ? header : new KivSectionHeader) {}
    KivParameterSection& operator=(const KivParameterSection&) = default;

    // The header's part of apply, the last layer of every reply.
    void forwardApply(KivAppModel* model) { inner()->apply(model); }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
};

// The constructors every section has: with defaults, around a received frame's header (values
// at their defaults until decode), and around a new header copying the values of `source` (a
// write). Assignment copies the values, never the header.
#define KIV_SECTION(Class)                                                                         \
public:                                                                                            \
    Class() = default;                                                                             \
    explicit Class(KivCommand* header) : KivParameterSection<Class>(header) {}                    \
    Class(const Class& source, KivCommand* header) : KivParameterSection<Class>(header)           \
    {                                                                                              \
        *this = source;                                                                            \
    }                                                                                              \
    Class& operator=(const Class&) = default;                                                      \
    void apply(KivAppModel* model) override;                                                       \
                                                                                                   \
private:                                                                                           \
    friend class KivParameterSection<Class>;

// One field with its getter `name()` and setter `setName(value)`.
#define KIV_FIELD(Type, name, Name, init)                                                          \
public:                                                                                            \
    Type name() const { return m_##name; }                                                         \
    void set##Name(Type value) { m_##name = value; }                                               \
                                                                                                   \
private:                                                                                           \
    Type m_##name = init;
