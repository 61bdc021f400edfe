/*
 * Reveals a message in a label one UTF-16 unit at a time while the label's own string stays UTF-8.
 * Each enable clears the label, stops the previous routine and starts a new one, which splits the
 * message into units and appends them with a wait after each. A character beyond U+FFFF arrives as
 * two units, so the label holds a lone high surrogate for one step. Awake has to find the label
 * first, because neither OnEnable nor the routine checks it.
 */
#include "frontend/TypeWriterEffect.h"

#include "platform/Object.h"

namespace {

void AppendCodePoint(std::string& out, char32_t c) {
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
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// The high surrogate that the text's last three bytes hold, or 0.
char32_t TrailingHigh(const std::string& text) {
    if (text.size() < 3) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[text.size() - 3 + i]); };
    // The second byte decides: after ED, A0 to AF means a high surrogate, B0 to BF a low one, and
    // anything lower an ordinary character.
    if (b(0) != 0xED || (b(1) & 0xF0) != 0xA0 || (b(2) & 0xC0) != 0x80) return 0;
    // ED A0 BD gives 0xD000 | 0x800 | 0x3D = 0xD83D.
    return 0xD000 | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

}  // namespace

// The standard library's UTF-16 conversions are deprecated; these few lines do what is needed.
std::u16string TypeWriterEffect::Units(const std::string& utf8) {
    std::u16string out;
    for (size_t i = 0; i < utf8.size();) {
        auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
        unsigned char b0 = byte(i);
        int len = b0 < 0x80           ? 1
                  : (b0 >> 5) == 0x6  ? 2
                  : (b0 >> 4) == 0xE  ? 3
                  : (b0 >> 3) == 0x1E ? 4
                                      : 0;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        // The length is tested before any continuation byte is read, so a character cut off at the
        // end of the text is never read past it.
        bool ok = len > 0 && i + len <= utf8.size();
        for (int k = 1; ok && k < len; ++k) {
            ok = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok || c > 0x10FFFF) {
            out += u'\uFFFD';
            // Only one byte is skipped, so a valid character right after a broken one survives: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        i += len;
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and so into the units D83D
            // DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

void TypeWriterEffect::AppendUnit(std::string& text, char16_t unit) {
    char32_t high = IsLow(unit) ? TrailingHigh(text) : 0;
    if (IsHigh(high)) {
        // The three bytes of the held high surrogate must go before the joined character is
        // written: D83D with DE00 becomes U+1F600.
        text.resize(text.size() - 3);
        AppendCodePoint(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        return;
    }
    AppendCodePoint(text, unit);
}

void TypeWriterEffect::Awake() {
    uiText = gameObject().GetComponent<eng::Text>();
}

void TypeWriterEffect::OnEnable() {
    uiText->text.clear();
    // Two routines running at once would mix their letters in the same label.
    StopCoroutine(typingCoroutine);
    typingCoroutine = StartCoroutine(TypeText());
}

eng::Routine TypeWriterEffect::TypeText() {
    // The message is split once, so a change to it during typing shows only after the next enable.
    for (char16_t unit : Units(message)) {
        AppendUnit(uiText->text, unit);
        co_await eng::WaitForSeconds{typingSpeed};
    }
}
