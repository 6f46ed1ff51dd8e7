// SPDX-License-Identifier: GPL-3.0-or-later
// Texts between the program (UTF-16, as its tables hold them) and the page's script (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace smk::web {

inline std::string utf8(std::u16string_view s) {
    std::string out;
    // Two bytes per unit is only a first guess; the string still grows when characters need three
    // or four bytes.
    out.reserve(s.size() * 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A high half followed by a low half becomes one code point, e.g. D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;  // a lone half of a pair
        // The code point's range picks one to four bytes, with the leading bits marking the
        // length.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // For 0x1F600 this writes F0 9F 98 80.
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline std::u16string utf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        // Cast to unsigned so bytes of 0x80 and up compare as positive values.
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c;
        std::size_t n;
        // The lead byte sets the sequence length and its payload bits; any other byte becomes
        // U+FFFD and uses up one byte.
        if (b < 0x80) c = b, n = 1;
        else if ((b & 0xE0) == 0xC0) c = b & 0x1F, n = 2;
        else if ((b & 0xF0) == 0xE0) c = b & 0x0F, n = 3;
        else if ((b & 0xF8) == 0xF0) c = b & 0x07, n = 4;
        else c = 0xFFFD, n = 1;
        if (i + n > s.size()) n = s.size() - i, c = 0xFFFD;
        // Each following byte adds only its low six bits.
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        // Code points above the 16-bit range are split into a pair, e.g. 0x1F600 becomes D83D
        // DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace smk::web
