/*
 * Builds JSON values, reads them back through checked accessors, and parses them from text. A
 * value carries a kind, and the field belonging to that kind is the one that counts; the factories
 * set both together, and the accessors throw when the kind is not the one asked for. Parsing is
 * recursive descent: a Reader eats the text from the front, its functions share the unread
 * remainder, and they build their results with the same factories. Bad text gives an empty
 * optional, not an exception, so exceptions are left for misuse of a value already made.
 */
#include "json_value.h"

#include "names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

// Like the other factories, starts from a default value and sets the kind with its one matching
// field. The remaining fields keep their defaults, which the accessors and the comparison do not
// look at for this kind.
JsonValue JsonValue::boolean(bool value)
{
    JsonValue made;
    made.type = Kind::Boolean;
    made.flag = value;
    return made;
}

JsonValue JsonValue::integer(std::int64_t value)
{
    JsonValue made;
    made.type = Kind::Integer;
    made.whole = value;
    return made;
}

JsonValue JsonValue::real(double value)
{
    JsonValue made;
    made.type = Kind::Real;
    made.fraction = value;
    return made;
}

// Takes the text by value and moves it in, so a caller that is done with its string can hand it
// over without a copy.
JsonValue JsonValue::string(std::string value)
{
    JsonValue made;
    made.type = Kind::String;
    made.text = std::move(value);
    return made;
}

JsonValue JsonValue::array(std::vector<JsonValue> items)
{
    JsonValue made;
    made.type = Kind::Array;
    made.elements = std::move(items);
    return made;
}

// Keeps the members in the given order and does not look for repeated keys. The parser refuses
// those before it calls this; for an object built by hand, find returns the first match.
JsonValue JsonValue::object(std::vector<Member> members)
{
    JsonValue made;
    made.type = Kind::Object;
    made.fields = std::move(members);
    return made;
}

namespace {

// Each kind as a failure message names it.
constexpr ringqueue::Names<JsonValue::Kind, 7> kindNames = {{
    {JsonValue::Kind::Null, "null"},
    {JsonValue::Kind::Boolean, "a boolean"},
    {JsonValue::Kind::Integer, "an integer"},
    {JsonValue::Kind::Real, "a real number"},
    {JsonValue::Kind::String, "a string"},
    {JsonValue::Kind::Array, "an array"},
    {JsonValue::Kind::Object, "an object"},
}};
// A new kind needs its own row above, a larger count in the table's type and, if it comes last, a
// new last argument here.
static_assert(ringqueue::namesInOrder(kindNames, JsonValue::Kind::Null, JsonValue::Kind::Object));

} // namespace

// The typed accessors call this before they touch a field. Asking a string for asInt gives "JSON:
// wanted an integer, found a string".
void JsonValue::expect(Kind wanted) const
{
    if (type != wanted) {
        throw std::logic_error("JSON: wanted " + std::string(ringqueue::nameOf(kindNames, wanted)) + ", found " +
                               std::string(ringqueue::nameOf(kindNames, type)));
    }
}

bool JsonValue::asBool() const
{
    expect(Kind::Boolean);
    return flag;
}

std::int64_t JsonValue::asInt() const
{
    expect(Kind::Integer);
    return whole;
}

// Integers are accepted too, because the parser makes 2 an Integer and 2.0 a Real, and a caller
// that wants a double should not care how it was written. Integers beyond 2^53 may be rounded. The
// reverse does not hold: asInt refuses 2.0.
double JsonValue::asDouble() const
{
    if (type == Kind::Integer) {
        return static_cast<double>(whole);
    }
    expect(Kind::Real);
    return fraction;
}

const std::string& JsonValue::asString() const
{
    expect(Kind::String);
    return text;
}

const std::vector<JsonValue>& JsonValue::items() const
{
    expect(Kind::Array);
    return elements;
}

const std::vector<JsonValue::Member>& JsonValue::members() const
{
    expect(Kind::Object);
    return fields;
}

// A null pointer means only that the key is absent; on anything but an object, members() throws.
// The search is linear, and the pointer leads into this value, so it must not outlive it.
const JsonValue* JsonValue::find(std::string_view key) const
{
    const auto found =
        std::find_if(members().begin(), members().end(), [key](const Member& member) { return member.first == key; });
    return found == members().end() ? nullptr : &found->second;
}

// For members that must be there: unlike find, it throws std::out_of_range for an absent key,
// naming the key.
const JsonValue& JsonValue::operator[](std::string_view key) const
{
    const JsonValue* const found = find(key);
    if (found == nullptr) {
        throw std::out_of_range("JSON: no member \"" + std::string(key) + "\"");
    }
    return *found;
}

const JsonValue& JsonValue::operator[](std::size_t index) const
{
    // items() also checks the kind, so a value that is not an array throws std::logic_error here,
    // before elements is indexed below.
    if (index >= items().size()) {
        throw std::out_of_range("JSON: no item " + std::to_string(index));
    }
    return elements[index];
}

std::size_t JsonValue::size() const
{
    // Kinds other than object and array end in items() and throw, so the message then says that an
    // array was wanted.
    return type == Kind::Object ? members().size() : items().size();
}

// The kinds must match first, so the Integer 1 and the Real 1.0 are unequal. Arrays and objects
// compare element by element through this same operator. Members are compared in order, so
// {"a":1,"b":2} differs from {"b":2,"a":1}.
bool operator==(const JsonValue& left, const JsonValue& right)
{
    if (left.type != right.type) {
        return false;
    }
    switch (left.type) {
    case JsonValue::Kind::Null:
        return true;
    case JsonValue::Kind::Boolean:
        return left.flag == right.flag;
    case JsonValue::Kind::Integer:
        return left.whole == right.whole;
    case JsonValue::Kind::Real:
        return left.fraction == right.fraction;
    case JsonValue::Kind::String:
        return left.text == right.text;
    case JsonValue::Kind::Array:
        return left.elements == right.elements;
    case JsonValue::Kind::Object:
        return left.fields == right.fields;
    }
    // Reached only if the kind is none of the enumerators above; it gives every path a return
    // value.
    return false;
}

namespace {

// Reads one value at a time from the front of the text; every function
// returns nothing at the first thing that is not JSON.
class Reader {
public:
    // Keeps a view and not a copy, so the text must outlive the Reader.
    explicit Reader(std::string_view input) : rest(input) {}

    std::optional<JsonValue> document()
    {
        std::optional<JsonValue> value = element();
        skipBlanks();
        // A good value is not enough, the text must also be used up: for "[1] x" the array is
        // read, but the x left over refuses the whole document.
        if (!value || !rest.empty()) {
            return std::nullopt;
        }
        return value;
    }

private:
    // Deep enough for any answer, shallow enough that hostile nesting cannot
    // exhaust the stack.
    static constexpr int deepest = 256;

    void skipBlanks()
    {
        const std::size_t blanks = rest.find_first_not_of(" \t\n\r");
        // With nothing but blanks left, or nothing at all, the search gives npos and the whole
        // remainder is dropped.
        rest.remove_prefix(blanks == std::string_view::npos ? rest.size() : blanks);
    }

    // Removes the character only on a match, so callers use it both to test and to advance, as in
    // the loops over commas. At the end of the text it returns false.
    bool take(char wanted)
    {
        if (rest.empty() || rest.front() != wanted) {
            return false;
        }
        rest.remove_prefix(1);
        return true;
    }

    bool takeWord(std::string_view word)
    {
        // substr shortens itself near the end of the text, so a cut-off word simply does not
        // match. What follows the word is not examined: "nullx" yields null here and leaves the x,
        // which the caller then refuses.
        if (rest.substr(0, word.size()) != word) {
            return false;
        }
        rest.remove_prefix(word.size());
        return true;
    }

    // White space, one value, white space.
    std::optional<JsonValue> element()
    {
        skipBlanks();
        std::optional<JsonValue> value = bareValue();
        skipBlanks();
        return value;
    }

    std::optional<JsonValue> bareValue()
    {
        if (rest.empty()) {
            return std::nullopt;
        }
        switch (rest.front()) {
        case '{':
            // The opening bracket is still unread at this point; objectValue and arrayValue take
            // it themselves.
            return nested([this] { return objectValue(); });
        case '[':
            return nested([this] { return arrayValue(); });
        case '"': {
            std::optional<std::string> text = stringText();
            if (!text) {
                return std::nullopt;
            }
            return JsonValue::string(std::move(*text));
        }
        default:
            break;
        }
        if (takeWord("null")) {
            return JsonValue();
        }
        if (takeWord("true")) {
            return JsonValue::boolean(true);
        }
        if (takeWord("false")) {
            return JsonValue::boolean(false);
        }
        // Whatever matched nothing above ends here, and number refuses it if it does not begin
        // like one, so a stray letter or bracket needs no check of its own.
        return number();
    }

    template <typename Read>
    std::optional<JsonValue> nested(Read read)
    {
        // Depth counts the containers open at this moment, not those seen so far: 256 may be open
        // at once and the next one is refused. It goes down again after a failed read too, so it
        // matches the nesting whenever this function returns.
        if (depth == deepest) {
            return std::nullopt;
        }
        ++depth;
        std::optional<JsonValue> value = read();
        --depth;
        return value;
    }

    // [ ] or [ element, ... ] with no comma after the last.
    std::optional<JsonValue> arrayValue()
    {
        take('[');
        std::vector<JsonValue> items;
        skipBlanks();
        if (take(']')) {
            return JsonValue::array(std::move(items));
        }
        do {
            // A value must follow each comma. In "[1,]" the element after the comma begins at the
            // closing bracket, which number refuses, so the array fails.
            std::optional<JsonValue> item = element();
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        } while (take(','));
        if (!take(']')) {
            return std::nullopt;
        }
        return JsonValue::array(std::move(items));
    }

    // { } or { "key": element, ... }, each key once.
    std::optional<JsonValue> objectValue()
    {
        take('{');
        std::vector<JsonValue::Member> members;
        skipBlanks();
        if (take('}')) {
            return JsonValue::object(std::move(members));
        }
        do {
            // Needed on each round, because stringText expects the quote at once and does not skip
            // blanks itself.
            skipBlanks();
            std::optional<std::string> key = stringText();
            skipBlanks();
            if (!key || !take(':')) {
                return std::nullopt;
            }
            std::optional<JsonValue> value = element();
            const bool repeated = std::any_of(members.begin(), members.end(),
                                              [&key](const JsonValue::Member& member) { return member.first == *key; });
            if (!value || repeated) {
                return std::nullopt;
            }
            members.emplace_back(std::move(*key), std::move(*value));
        } while (take(','));
        if (!take('}')) {
            return std::nullopt;
        }
        return JsonValue::object(std::move(members));
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?: an Integer
    // without fraction or exponent when it fits 64 bits, a Real otherwise;
    // a number beyond a double's range is refused, as it cannot be held.
    std::optional<JsonValue> number()
    {
        // Remembered so that the length of the number can be worked out once its end is known.
        const std::string_view start = rest;
        const auto digits = [this] {
            // Counts the leading digits, removes them and returns how many there were. min turns
            // npos, meaning digits up to the end, into the length of the remainder.
            const std::size_t end = std::min(rest.find_first_not_of("0123456789"), rest.size());
            rest.remove_prefix(end);
            return end;
        };
        take('-');
        // A leading 0 must stand alone before any fraction or exponent: "0.5" and "-0" pass, "01"
        // does not.
        if (take('0')) {
            if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
                return std::nullopt; // no leading zeros
            }
        } else if (digits() == 0) {
            return std::nullopt;
        }
        bool whole = true;
        if (take('.')) {
            whole = false;
            if (digits() == 0) {
                return std::nullopt;
            }
        }
        if (take('e') || take('E')) {
            whole = false;
            // At most one sign is taken: in "1e+-5" the minus is left for digits(), which finds
            // none and refuses the number.
            if (!take('+')) {
                take('-');
            }
            if (digits() == 0) {
                return std::nullopt;
            }
        }
        // With "-12.5," at the start and "," left over, this is the first 5 characters. The
        // grammar has been checked by now, which matters because from_chars alone would accept
        // forms that JSON does not, such as "01" or "inf".
        const std::string_view written = start.substr(0, start.size() - rest.size());
        const char* const end = written.data() + written.size();
        if (whole) {
            std::int64_t value = 0;
            const auto [stop, error] = std::from_chars(written.data(), end, value);
            // An integer too large for 64 bits does not fail here but falls through to the double
            // below: 9223372036854775808 becomes a Real.
            if (error == std::errc() && stop == end) {
                return JsonValue::integer(value);
            }
        }
        double value = 0.0;
        // from_chars does not depend on the locale, so the decimal point is a dot even when the
        // program runs with a Czech locale.
        const auto [stop, error] = std::from_chars(written.data(), end, value);
        if (error != std::errc() || stop != end || !std::isfinite(value)) {
            return std::nullopt;
        }
        return JsonValue::real(value);
    }

    // Four hexadecimal digits after \u.
    std::optional<std::uint32_t> hexUnit()
    {
        if (rest.size() < 4) {
            return std::nullopt;
        }
        std::uint32_t unit = 0;
        const char* const end = rest.data() + 4;
        const auto [stop, error] = std::from_chars(rest.data(), end, unit, 16);
        // from_chars stops at the first character that is not a digit without calling it an error,
        // so "12G4" would pass as 0x12 if the stop position were not compared with the end.
        if (error != std::errc() || stop != end || rest.front() == '+' || rest.front() == '-') {
            return std::nullopt;
        }
        rest.remove_prefix(4);
        return unit;
    }

    // The code point of a \u escape (the backslash and u already taken):
    // one unit, or a high surrogate and its low one as the next \u escape.
    std::optional<std::uint32_t> escapedCodePoint()
    {
        const std::optional<std::uint32_t> unit = hexUnit();
        // A low surrogate cannot come first, as it has meaning only after a high one.
        if (!unit || (*unit >= 0xDC00U && *unit <= 0xDFFFU)) {
            return std::nullopt;
        }
        if (*unit < 0xD800U || *unit > 0xDBFFU) {
            return unit;
        }
        if (!takeWord("\\u")) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> low = hexUnit();
        if (!low || *low < 0xDC00U || *low > 0xDFFFU) {
            return std::nullopt;
        }
        // Each half carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600.
        return 0x10000U + ((*unit - 0xD800U) << 10U) + (*low - 0xDC00U);
    }

    // Expects a code point up to 0x10FFFF that is no surrogate, which escapedCodePoint ensures.
    // The lead byte shows the length and each later byte carries six bits: 0x20AC becomes E2 82
    // AC.
    static void addUtf8(std::uint32_t code, std::string& out)
    {
        const auto byte = [&out](std::uint32_t bits) { out += static_cast<char>(bits); };
        if (code < 0x80U) {
            byte(code);
        } else if (code < 0x800U) {
            byte(0xC0U | (code >> 6U));
            byte(0x80U | (code & 0x3FU));
        } else if (code < 0x10000U) {
            byte(0xE0U | (code >> 12U));
            byte(0x80U | ((code >> 6U) & 0x3FU));
            byte(0x80U | (code & 0x3FU));
        } else {
            byte(0xF0U | (code >> 18U));
            byte(0x80U | ((code >> 12U) & 0x3FU));
            byte(0x80U | ((code >> 6U) & 0x3FU));
            byte(0x80U | (code & 0x3FU));
        }
    }

    // How many bytes of well-formed UTF-8 start `rest` (one code point, not
    // ASCII), or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
    std::size_t utf8Length() const
    {
        const auto at = [this](std::size_t index) {
            // Past the end this gives 0, which lies outside every range tested below, so a
            // sequence cut off by the end of the text fails without a length check.
            return index < rest.size() ? static_cast<unsigned char>(rest[index]) : 0U;
        };
        const auto follows = [&at](std::size_t index, unsigned low, unsigned high) {
            return at(index) >= low && at(index) <= high;
        };
        const unsigned lead = at(0);
        // C0 and C1 are left out because they could only begin overlong forms of ASCII.
        if (lead >= 0xC2U && lead <= 0xDFU) {
            return follows(1, 0x80U, 0xBFU) ? 2U : 0U;
        }
        if (lead >= 0xE0U && lead <= 0xEFU) {
            // The second byte's range depends on the lead: after E0 anything below A0 would be
            // overlong, and after ED anything above 9F would be a surrogate.
            const unsigned low = lead == 0xE0U ? 0xA0U : 0x80U;
            const unsigned high = lead == 0xEDU ? 0x9FU : 0xBFU;
            return follows(1, low, high) && follows(2, 0x80U, 0xBFU) ? 3U : 0U;
        }
        if (lead >= 0xF0U && lead <= 0xF4U) {
            // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would
            // pass U+10FFFF.
            const unsigned low = lead == 0xF0U ? 0x90U : 0x80U;
            const unsigned high = lead == 0xF4U ? 0x8FU : 0xBFU;
            return follows(1, low, high) && follows(2, 0x80U, 0xBFU) && follows(3, 0x80U, 0xBFU) ? 4U : 0U;
        }
        return 0;
    }

    // A string's text between its quotes, its escapes undone.
    std::optional<std::string> stringText()
    {
        if (!take('"')) {
            return std::nullopt;
        }
        std::string text;
        // An escaped quote does not end the loop, because the escape handling below removes it
        // together with its backslash.
        while (!take('"')) {
            if (rest.empty()) {
                return std::nullopt;
            }
            const auto byte = static_cast<unsigned char>(rest.front());
            // Control characters, a raw newline among them, may appear in a string only as
            // escapes.
            if (byte < 0x20U) {
                return std::nullopt;
            }
            if (byte >= 0x80U) {
                // Called while the lead byte is still at the front of the remainder, since
                // utf8Length reads it from there.
                const std::size_t length = utf8Length();
                if (length == 0) {
                    return std::nullopt;
                }
                text.append(rest.substr(0, length));
                rest.remove_prefix(length);
                continue;
            }
            rest.remove_prefix(1);
            if (byte != '\\') {
                text += static_cast<char>(byte);
                continue;
            }
            if (rest.empty()) {
                return std::nullopt;
            }
            const char escape = rest.front();
            rest.remove_prefix(1);
            // The two strings are read in parallel: n is at index 5 in the first, and index 5 of
            // the second is the newline. An escape added to one needs its meaning at the same
            // place in the other.
            constexpr std::string_view simple = "\"\\/bfnrt";
            constexpr std::string_view meant = "\"\\/\b\f\n\r\t";
            const std::size_t which = simple.find(escape);
            if (which != std::string_view::npos) {
                text += meant[which];
            } else if (escape == 'u') {
                const std::optional<std::uint32_t> code = escapedCodePoint();
                if (!code) {
                    return std::nullopt;
                }
                addUtf8(*code, text);
            } else {
                return std::nullopt;
            }
        }
        return text;
    }

    // The text not yet read. Nothing is put back after a failure; a function that fails makes its
    // callers fail too, and the parse ends.
    std::string_view rest;
    int depth = 0;
};

} // namespace

std::optional<JsonValue> parseJson(std::string_view text)
{
    // The result holds its own strings, so the text may go away once this returns.
    return Reader(text).document();
}
