#pragma once

#include <QtGlobal>

#include <array>
#include <cstring>
#include <type_traits>

// The one little-endian reader/writer pair behind every frame and payload codec. A section lists
// its fields once, in wire order, in a template that takes either of them, so decode and encode
// can never disagree about an offset.

namespace KivBytes {

template <typename T>
using UnsignedOf = std::conditional_t<sizeof(T) == 1, quint8,
                   std::conditional_t<sizeof(T) == 2, quint16,
                   std::conditional_t<sizeof(T) == 4, quint32, quint64>>>;

template <typename T>
T loadLe(const uchar* p)
{
    static_assert(std::is_arithmetic_v<T>, "plain numbers only");
    UnsignedOf<T> raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        raw |= UnsignedOf<T>(UnsignedOf<T>(p[i]) << (8 * i));
    T value;
    std::memcpy(&value, &raw, sizeof(T));
    return value;
}

template <typename T>
void storeLe(uchar* p, T value)
{
    static_assert(std::is_arithmetic_v<T>, "plain numbers only");
    UnsignedOf<T> raw;
    std::memcpy(&raw, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        p[i] = uchar(raw >> (8 * i));
}

} // namespace KivBytes

// Reads fields from a received payload. A field that does not lie wholly inside the payload is
// left as it was, so a short payload keeps the defaults of the fields past its end.
class KivLeReader
{
public:
    KivLeReader(const char* data, qint64 length)
        : m_data(reinterpret_cast<const uchar*>(data)), m_length(data && length > 0 ? length : 0) {}

    template <typename T>
    KivLeReader& operator()(T& value)
    {
        if (fits(sizeof(T)))
            value = KivBytes::loadLe<T>(m_data + m_pos);
        m_pos += qint64(sizeof(T));
        return *this;
    }

    template <typename T, size_t N>
    KivLeReader& operator()(std::array<T, N>& values)
    {
        for (T& v : values)
            (*this)(v);
        return *this;
    }

    template <typename T, size_t N>
    KivLeReader& operator()(T (&values)[N])
    {
        for (T& v : values)
            (*this)(v);
        return *this;
    }

    qint64 position() const { return m_pos; }
    qint64 length() const { return m_length; }

private:
    bool fits(size_t n) const { return m_pos >= 0 && m_pos + qint64(n) <= m_length; }

    const uchar* m_data;
    qint64 m_length;
    qint64 m_pos = 0;
};

// Writes fields into an outgoing buffer of known size; never writes past that size.
class KivLeWriter
{
public:
    KivLeWriter(char* data, qint64 capacity)
        : m_data(reinterpret_cast<uchar*>(data)), m_capacity(data && capacity > 0 ? capacity : 0) {}

    template <typename T>
    KivLeWriter& operator()(const T& value)
    {
        if (m_pos + qint64(sizeof(T)) <= m_capacity)
            KivBytes::storeLe<T>(m_data + m_pos, value);
        m_pos += qint64(sizeof(T));
        return *this;
    }

    template <typename T, size_t N>
    KivLeWriter& operator()(const std::array<T, N>& values)
    {
        for (const T& v : values)
            (*this)(v);
        return *this;
    }

    template <typename T, size_t N>
    KivLeWriter& operator()(const T (&values)[N])
    {
        for (const T& v : values)
            (*this)(v);
        return *this;
    }

    qint64 position() const { return m_pos; }

private:
    uchar* m_data;
    qint64 m_capacity;
    qint64 m_pos = 0;
};
