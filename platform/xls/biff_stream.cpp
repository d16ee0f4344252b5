/*
 * Builds and walks BIFF record streams, and converts between the UTF-8 of the cells and UTF-16.
 * RecordWriter appends to one growing buffer. begin writes the type and a zero length, the value
 * writers add the payload, and end patches in the real length, so records are written one at a
 * time, never nested. RecordReader steps through a byte span one record per next() call. It
 * gathers the CONTINUE records that follow into the same Record's parts, so a long payload split
 * across records arrives as a list of pieces. FitsLatin1 tells whether chars can drop the high
 * byte of every character without losing any.
 */
#include "platform/xls/internal/biff_stream.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace xl::xls {

void RecordWriter::begin(std::uint16_t type) {
    // Only one start is kept, so a second begin before end would lose the first record's header
    // position.
    recordStart_ = size_;
    u16(type);
    u16(0);  // the length, filled in by end()
}

void RecordWriter::end() {
    const std::size_t length = payloadSize();
    // On this throw the header keeps the zero length written by begin.
    if (length > kMaxRecordData) throw std::logic_error("BIFF record longer than the record limit");
    // Little-endian: a payload of 300 bytes stores 0x2C then 0x01.
    buf_[recordStart_ + 2] = static_cast<std::uint8_t>(length);
    buf_[recordStart_ + 3] = static_cast<std::uint8_t>(length >> 8);
}

void RecordWriter::record(std::uint16_t type, std::span<const std::uint8_t> payload) {
    begin(type);
    bytes(payload);
    end();
}

void RecordWriter::f64(double v) {
    // The low 32 bits go first, so the double's eight bytes come out in little-endian word order.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    u32(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    u32(static_cast<std::uint32_t>(bits >> 32));
}

void RecordWriter::bytes(std::span<const std::uint8_t> v) {
    // The guard keeps an empty span, which may have no data pointer, away from memcpy.
    if (!v.empty()) std::memcpy(grow(v.size()), v.data(), v.size());
}

void RecordWriter::chars(std::u16string_view s, bool highByte) {
    // Without the high byte each character takes one byte and keeps only its low 8 bits: U+017D
    // would be written as 0x7D. Three characters take 6 bytes with the high byte and 3 without.
    std::uint8_t* p = grow(s.size() * (highByte ? 2 : 1));
    for (char16_t c : s) {
        *p++ = static_cast<std::uint8_t>(c);
        if (highByte) *p++ = static_cast<std::uint8_t>(c >> 8);
    }
}

void RecordWriter::u32At(std::size_t offset, std::uint32_t v) {
    // Overwrites four bytes already in the buffer, low byte first, for a value known only after
    // later bytes were written. The offset must leave four bytes before the end.
    for (int i = 0; i < 4; ++i) buf_[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The lead byte alone decides the sequence length; continuation bytes are masked, not checked. An
// invalid lead byte, or one whose sequence runs past the end, gives U+FFFD and moves on by one
// byte.
std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        std::size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        i += len;
        // U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give 0xD83D, and its low ten
        // bits, 0x200, give 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            out.push_back(u'\uFFFD');
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t cp = s[i];
        // A high half followed by a low half joins up: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate half
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

bool FitsLatin1(std::u16string_view s) {
    for (char16_t c : s)
        if (c > 0xFF) return false;
    return true;
}

bool RecordReader::next(Record& r) {
    auto header = [&](std::size_t at, std::uint16_t& type, std::size_t& len) {
        // at is compared with the size first, so size minus at cannot wrap around.
        if (at > s_.size() || s_.size() - at < 4) return false;
        type = static_cast<std::uint16_t>(s_[at] | (s_[at + 1] << 8));
        len = static_cast<std::size_t>(s_[at + 2] | (s_[at + 3] << 8));
        // The record's full length must be present; the length field allows up to 65535 bytes.
        return s_.size() - at - 4 >= len;
    };
    std::uint16_t type = 0;
    std::size_t len = 0;
    // Running out exactly at a record boundary is a normal end. A partial header, or a length past
    // the data, sets truncated_ instead.
    if (pos_ >= s_.size()) return false;
    if (!header(pos_, type, len)) {
        truncated_ = true;
        return false;
    }
    r.type = type;
    r.offset = pos_;
    r.parts.clear();
    // parts[0] is the record's own payload, and offset points at its header.
    r.parts.push_back(s_.subspan(pos_ + 4, len));
    pos_ += 4 + len;
    std::uint16_t ctype = 0;
    std::size_t clen = 0;
    // A CONTINUE cut off by the end stops the gathering here, and the next call then reports the
    // stream as truncated.
    while (header(pos_, ctype, clen) && ctype == rec::CONTINUE) {
        r.parts.push_back(s_.subspan(pos_ + 4, clen));
        pos_ += 4 + clen;
    }
    return true;
}

}  // namespace xl::xls
