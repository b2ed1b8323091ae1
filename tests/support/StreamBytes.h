// StreamBytes: object-stream bytes put together by hand, record by record, from the format's own layout
// (independent of our writer and reader), for the tests that spell out golden or hostile streams.
// BasicStreamBytes<Self> lets a test's own builder add records and keep chaining.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

template <class Self>
class BasicStreamBytes {
public:
    std::vector<std::uint8_t> bytes;

    Self& U8(std::uint8_t value) {
        bytes.push_back(value);
        return self();
    }
    // The low `count` bytes of the value, least significant first.
    Self& Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
        return self();
    }
    Self& I32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
    Self& U64(std::uint64_t value) { return Little(value, 8); }
    Self& F32(float value) { return Little(std::bit_cast<std::uint32_t>(value), 4); }
    Self& F64(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
    // Bytes given as hexadecimal pairs separated by spaces: "0C 02 00 00 00".
    Self& Hex(std::string_view hex) {
        for (std::size_t i = 0; i < hex.size(); i += 3) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        }
        return self();
    }
    // Text without a length.
    Self& Chars(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return self();
    }
    // A length-prefixed string: the byte length in 7-bit groups, low group first, then the text.
    Self& Text(std::string_view text) {
        std::size_t length = text.size();
        do {
            const auto group = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? group | 0x80 : group);
        } while (length != 0);
        return Chars(text);
    }
    template <class Other>
    Self& Append(const BasicStreamBytes<Other>& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return self();
    }

    // Records.
    Self& Header(std::int32_t rootId = 1) { return U8(0x00).I32(rootId).I32(-1).I32(1).I32(0); }
    Self& Library(std::int32_t id, std::string_view name) { return U8(0x0C).I32(id).Text(name); }
    Self& String(std::int32_t id, std::string_view text) { return U8(0x06).I32(id).Text(text); }
    Self& Reference(std::int32_t id) { return U8(0x09).I32(id); }
    Self& Null() { return U8(0x0A); }
    Self& ClassWithId(std::int32_t id, std::int32_t metadataId) { return U8(0x01).I32(id).I32(metadataId); }
    Self& End() { return U8(0x0B); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class StreamBytes : public BasicStreamBytes<StreamBytes> {};

}  // namespace testsupport
